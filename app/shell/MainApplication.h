#pragma once

#include <QStringList>

#include <functional>

// Runs the process: the start-up stages, the event loop and the shut-down stages, and returns
// the exit code: 1 when a platform start-up hook fails, -1 when an exception escapes a stage
// (logged raw with the stage name), else the event loop's result. `arguments` are the command
// line without the program name; they become the application object's whole argument vector.
// Main thread only; the Qt application object must not exist yet.
int main_application(const QStringList& arguments);

namespace App {

// Called with each stage's name as the application main enters it (tests and tracing).
// None by default; set it before main_application runs.
using StageObserver = std::function<void(const char* stage)>;
void SetStageObserver(StageObserver observer);

// The arguments main_application hands to Qt: each one's local 8-bit bytes, in order.
// Kept alive until the application object is destroyed.
class QtArguments
{
public:
    explicit QtArguments(const QStringList& arguments);
    QtArguments(const QtArguments&) = delete;
    QtArguments& operator=(const QtArguments&) = delete;

    int& Count() { return count_; }
    // Null when there are no arguments.
    char** Vector() { return pointers_.empty() ? nullptr : pointers_.data(); }

private:
    std::vector<QByteArray> bytes_;
    std::vector<char*> pointers_;
    int count_ = 0;
};

} // namespace App
