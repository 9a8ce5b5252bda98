#pragma once

#include <QString>

namespace System {
class UIString;
}

// Constants fixed when the application is built. Plain functions, safe from any thread.
namespace BuildInfo {

inline const char* ApplicationName() { return "tuvoMobile"; }
inline const char* Version() { return "3.19.4"; }
inline int VersionMajor() { return 3; }
inline int VersionMinor() { return 19; }
inline int VersionPatch() { return 4; }

// Edition switches; either one skips the user agreement and changes some screens.
inline bool IsEditionA() { return false; }
inline bool IsEditionB() { return false; }

// City data older than this date is reported too old.
inline int OldestDataYear() { return 2013; }
inline int OldestDataMonth() { return 3; }
inline int OldestDataDay() { return 15; }
// City data newer than this date is reported too new for this application.
inline int NewestDataYear() { return 2014; }
inline int NewestDataMonth() { return 12; }
inline int NewestDataDay() { return 15; }

inline QString PlatformName() { return QStringLiteral("meego"); }

// The application's display name: context "AppVersion", source text "Tuvo".
System::UIString DisplayName();

} // namespace BuildInfo
