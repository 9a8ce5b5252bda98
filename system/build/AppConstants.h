#pragma once

#include "system/build/BuildInfo.h"

#include <QString>

namespace System {
class UIString;
}

// The values fixed when the application is built that describe this release. Plain functions
// without state: safe from any thread, also before the application object exists. C strings
// point to static text that lives as long as the program.
namespace AppConstants {

// The version as one number: major in bits 16-23, minor in bits 8-15, patch in bits 0-7
// (3.19.4 is 0x31304); its hexadecimal text is what the settings keep.
constexpr int MakeVersionNumber(int major, int minor, int patch) { return (major << 16) | (minor << 8) | patch; }
inline int GetVersionNumber()
{
    return MakeVersionNumber(BuildInfo::VersionMajor(), BuildInfo::VersionMinor(), BuildInfo::VersionPatch());
}
inline const char* GetReleaseCodeName() { return "Harbour"; }
inline bool IsBeta() { return false; }
// Shown in parentheses after the version of a beta.
inline const char* GetBetaSuffix() { return ""; }
// The build tags the usage statistics report; both empty in this build.
inline QString GetBuildTag() { return QString(); }
inline QString GetOriginalBuildTag() { return GetBuildTag(); }
// The first digit of the device serial number.
inline int GetDeviceCodePrefix() { return 4; }
inline const char* GetSupportEmail() { return "support@vellumark.example"; }
inline const char* GetDefaultLanguage() { return "en"; }
// Whether the build offers a choice of interface language.
inline bool IsLanguageChoiceEnabled() { return true; }
// Language codes the language choice leaves out (unless hidden features are on), ended by a
// null pointer; null: none is left out.
inline const char* const* GetExcludedLanguages() { return nullptr; }
// Whether `code` is listed in a null-terminated `excluded` list (a null list lists nothing).
bool IsListedLanguage(const char* const* excluded, const QString& code);
// The build's fixed date ("Mmm dd yyyy") and time ("hh:mm:ss").
inline const char* GetBuildDate() { return "Jan 20 2015"; }
inline const char* GetBuildTime() { return "18:13:09"; }
// The maker's copyright line, translated in the context "ProgramVersion".
System::UIString GetCopyright();
// The platform name of the build, the same as BuildInfo::PlatformName.
inline QString GetPlatformName() { return BuildInfo::PlatformName(); }
inline QString GetOrganizationDomain() { return QStringLiteral("vellumark.example"); }
inline QString GetOrganizationName() { return QStringLiteral("Vellumark"); }

} // namespace AppConstants
