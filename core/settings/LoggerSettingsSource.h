#pragma once

#include "system/logging/Logger.h"

namespace Core {

// The logger's configuration: "HomeDir" of group "Core" from the settings file (scope 1; the
// default home directory when empty), and group "Logger" with its "Subsystems" from
// "Additional.conf" when that file exists, else from the settings file. Absent keys take the
// logger's defaults. Core installs it as the logger's settings source at static initialisation,
// together with IsTestability as the testability probe. Never throws.
System::LoggerSettings ReadLoggerSettings();

} // namespace Core
