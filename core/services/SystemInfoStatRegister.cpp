#include "core/services/SystemInfoStatRegister.h"

#include "system/registry/ComponentRegistry.h"

namespace Core {

SystemInfoStatRegister::SystemInfoStatRegister() : System::QZComponentBase("SystemInfoStatRegister") {}

void SystemInfoStatRegister::Register()
{
    RegisterComponent();
    System::RegisterComponentNames(this, "start_up");
}

void SystemInfoStatRegister::Initialize()
{
    // Device facts, statistics values and statistics names: none are registered.
    ++initializeCount_;
}

} // namespace Core
