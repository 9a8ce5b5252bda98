#pragma once

#include "platform/Service.h"

#include <QMutex>

#include <vector>

namespace Platform {

// The platform's screen saver: whether it may start. Safe from any thread.
class IScreenSaver
{
public:
    virtual ~IScreenSaver() = default;
    // True keeps the screen lit; false lets the screen saver start again.
    virtual void SetScreenSaverInhibited(bool inhibited) = 0;
};

// This machine has no screen-saver service the application may drive: the request is kept
// and answered by IsInhibited only.
class ScreenSaverLocal : public IScreenSaver
{
public:
    void SetScreenSaverInhibited(bool inhibited) override { QMutexLocker lock(&mutex_); inhibited_ = inhibited; }
    bool IsInhibited() const { QMutexLocker lock(&mutex_); return inhibited_; }

private:
    mutable QMutex mutex_;   // guards inhibited_
    bool inhibited_ = false;
};

// Test stand-in recording every request.
class FakeScreenSaver : public IScreenSaver
{
public:
    void SetScreenSaverInhibited(bool inhibited) override { QMutexLocker lock(&mutex_); calls_.push_back(inhibited); }
    std::vector<bool> Calls() const { QMutexLocker lock(&mutex_); return calls_; }

private:
    mutable QMutex mutex_;   // guards calls_
    std::vector<bool> calls_;
};

using ScreenSaver = Service<IScreenSaver, ScreenSaverLocal>;

} // namespace Platform
