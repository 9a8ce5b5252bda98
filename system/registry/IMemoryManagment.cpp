#include "system/registry/IMemoryManagment.h"

namespace System {

IMemoryManagment::HandlerRegistry& IMemoryManagment::GetLowMemoryHandlers()
{
    static HandlerRegistry handlers(10);
    return handlers;
}

} // namespace System
