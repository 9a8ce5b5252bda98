#pragma once

#include <QObject>

class QSocketNotifier;

namespace App {

// While it lives, SIGTERM and SIGINT (the system closing the application, Ctrl+C in a terminal)
// end the event loop the way the menu's exit does, so the shut-down stages run and the exit
// status is 0. The handler only writes to a pipe; the GUI thread logs the signal ("Quit requested
// by signal %1", category "main_application") and quits. One instance at a time, made and
// destroyed on the GUI thread; the previous handlers come back when it is destroyed.
class QuitOnSignal : public QObject
{
    Q_OBJECT
public:
    QuitOnSignal();
    ~QuitOnSignal() override;
    // Whether the handlers are installed (false when the pipe could not be made).
    bool IsInstalled() const { return notifier_ != nullptr; }

private slots:
    void OnSignal();

private:
    QSocketNotifier* notifier_ = nullptr;   // child object
};

} // namespace App
