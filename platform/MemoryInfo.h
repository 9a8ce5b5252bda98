#pragma once

#include "platform/Service.h"

#include <QMutex>
#include <QtGlobal>

namespace Platform {

// The platform's memory figures; all zero when it reports none.
struct MemoryFigures
{
    bool lowMemory = false;
    qint64 freeBytes = 0;
    qint32 capacityBytes = 0;
    qint32 usageBytes = 0;
};

// The platform's memory status. Safe from any thread.
class IMemoryInfo
{
public:
    virtual ~IMemoryInfo() = default;
    virtual MemoryFigures Figures() const = 0;
};

// The phone reports no memory figures: all zero.
class MemoryInfoNone : public IMemoryInfo
{
public:
    MemoryFigures Figures() const override { return {}; }
};

// Test stand-in answering what the test set.
class FakeMemoryInfo : public IMemoryInfo
{
public:
    MemoryFigures Figures() const override { QMutexLocker lock(&mutex_); return figures_; }
    void Set(const MemoryFigures& figures) { QMutexLocker lock(&mutex_); figures_ = figures; }

private:
    mutable QMutex mutex_;   // guards figures_
    MemoryFigures figures_;
};

using MemoryInfo = Service<IMemoryInfo, MemoryInfoNone>;

} // namespace Platform
