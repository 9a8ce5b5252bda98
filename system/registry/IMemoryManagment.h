#pragma once

#include <set>
#include <vector>

namespace System {

// Memory release in levels. Components that can give memory back enter a LowMemoryHandler into
// the levels they serve (GetLowMemoryHandlers) in their Initialize and remove it in their
// Uninitialize; the device manager runs the levels. GUI thread only.
class IMemoryManagment
{
public:
    // Frees memory of one level; answers whether anything was freed.
    class LowMemoryHandler
    {
    public:
        virtual ~LowMemoryHandler() = default;
        virtual bool OnLowMemory(int level) = 0;
    };

    // The handlers of each level 0..9 (exactly ten sets; level 0 is never run). Created empty
    // on first use, never resized and never destroyed, never locked: GUI thread only.
    using HandlerRegistry = std::vector<std::set<LowMemoryHandler*>>;
    static HandlerRegistry& GetLowMemoryHandlers();

    virtual ~IMemoryManagment() = default;
    // Decides from the platform's memory figures which levels to run; false when quitting or
    // when the platform reports no figures.
    virtual bool CheckAvailableMemory() = 0;
    // Runs CheckAvailableMemory later, from the event loop.
    virtual void ScheduleCheckAvailableMemory() = 0;
    // Runs levels 1 to maxLevel, in order.
    virtual void ForceFreeMemory(int maxLevel) = 0;
};

} // namespace System
