#include "system/registry/IMemoryManagment.h"

namespace System {

IMemoryManagment::HandlerRegistry& IMemoryManagment::GetLowMemoryHandlers()
{
    // Never destroyed: components leave it while modules are released at process exit.
    static HandlerRegistry* const handlers = new HandlerRegistry(10);
    return *handlers;
}

} // namespace System
