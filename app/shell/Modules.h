#pragma once

#include "system/registry/Module.h"

namespace Modules {

// The module of that name in the global module list; null when there is none.
System::Module* FindModule(const std::string& name);

} // namespace Modules
