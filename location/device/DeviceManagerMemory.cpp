// The device manager's release of memory in levels.
#include "location/device/DeviceManager.h"

#include "location/device/DeviceManagerPlatform.h"

namespace Mobility {

namespace {

constexpr qint64 kLowMemoryPauseMs = 15000;   // one low-memory release per 15 s at most
constexpr qint64 kEnoughFree = 16777216;      // 16 MiB
constexpr qint64 kEnoughHeadroom = 8388608;   // 8 MiB
constexpr qint64 kHighUsage = 50331648;       // 48 MiB
constexpr qint64 kLowFreeAndCapacity = 33554432;   // 32 MiB

} // namespace

void DeviceManager::EnterHandler()
{
    GetLowMemoryHandlers()[4].insert(this);
}

void DeviceManager::LeaveHandler()
{
    GetLowMemoryHandlers()[4].erase(this);
}

void DeviceManager::ReadMemoryStatus(MemoryStatus& status) const
{
    if (platform_)
        platform_->GetMemoryStatus(status);
    else
        status = MemoryStatus();
}

bool DeviceManager::RunLevel(int level, const HandlerRegistry& handlers, MemoryStatus& status)
{
    if (quitting_ || level < 0 || level >= static_cast<int>(handlers.size()))
        return false;
    bool freed = false;
    for (System::IMemoryManagment::LowMemoryHandler* handler : handlers[level])
        freed = handler->OnLowMemory(level) || freed;
    if (freed)
        ReadMemoryStatus(status);
    return freed;
}

void DeviceManager::ForceFreeMemory(int maxLevel)
{
    if (quitting_)
        return;
    const HandlerRegistry handlers = GetLowMemoryHandlers();
    MemoryStatus status;
    ReadMemoryStatus(status);
    for (int level = 1; level <= maxLevel; ++level)
        RunLevel(level, handlers, status);
}

void DeviceManager::MemoryMonitorMinimization()
{
    ForceFreeMemory(6);
}

bool DeviceManager::CheckAvailableMemory()
{
    if (quitting_)
        return false;
    MemoryStatus status;
    ReadMemoryStatus(status);
    if (status.lowMemory) {
        const qint64 now = clock_();
        if (lowMemoryReleased_ && now - lowMemoryReleaseMs_ < kLowMemoryPauseMs)
            return true;
        const HandlerRegistry handlers = GetLowMemoryHandlers();
        RunLevel(1, handlers, status);
        for (int level = 2; level <= 6 && status.lowMemory; ++level)
            RunLevel(level, handlers, status);
        lowMemoryReleased_ = true;
        lowMemoryReleaseMs_ = clock_();
        return true;
    }
    if (status.usageBytes == 0 || status.capacityBytes == 0)
        return false;
    if (status.freeBytes >= kEnoughFree)
        return true;
    if (qint64(status.capacityBytes) - status.usageBytes >= kEnoughHeadroom)
        return true;
    const HandlerRegistry handlers = GetLowMemoryHandlers();
    int level = 1;
    for (; status.usageBytes > kHighUsage && level <= 3; ++level)
        RunLevel(level, handlers, status);
    for (; status.freeBytes + status.capacityBytes < kLowFreeAndCapacity && level <= 6; ++level)
        RunLevel(level, handlers, status);
    return true;
}

} // namespace Mobility
