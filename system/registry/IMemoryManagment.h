#pragma once

namespace System {

// Memory management of the device. Components that can give memory back under pressure
// implement LowMemoryHandler.
class IMemoryManagment
{
public:
    virtual ~IMemoryManagment() = default;

    // Frees memory on request; `level` is the handler group's level. Answers whether
    // anything was freed.
    class LowMemoryHandler
    {
    public:
        virtual ~LowMemoryHandler() = default;
        virtual bool OnLowMemory(int level) = 0;
    };
};

} // namespace System
