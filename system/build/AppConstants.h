#pragma once

#include "system/build/BuildInfo.h"

#include <QString>

// The application's fixed identity and switches. Plain functions, safe from any thread.
namespace AppConstants {

inline QString GetOrganizationName() { return QStringLiteral("Vellumark"); }
inline QString GetOrganizationDomain() { return QStringLiteral("vellumark.example"); }
// Whether the build offers a choice of interface language.
inline bool IsLanguageChoiceEnabled() { return true; }
// The program version as one number.
inline int GetVersionNumber() { return 201476; }
inline int GetDeviceCodePrefix() { return 4; }
inline const char* GetDefaultLanguage() { return "en"; }
// The platform name of the build, the same as BuildInfo::PlatformName.
inline QString GetPlatformName() { return BuildInfo::PlatformName(); }

} // namespace AppConstants
