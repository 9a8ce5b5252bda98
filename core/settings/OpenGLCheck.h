#pragma once

#include <QString>

class QPainter;

// Whether OpenGL may be used for the user interface and for the map, decided once per process
// from the build flags, the GL driver's renderer and version strings, a renderer blacklist and
// the paint engine in use. State is guarded by one recursive mutex; the two disabling flags
// (core/BuildFlags.h) are read without it. GL queries need the caller's context to be current.
namespace Core {

// Runs the renderer and paint-engine checks with the painter of the first paint, while its
// GL context is current; may disable GL or the GL map (with a warning). Returns at once
// without the OpenGL build flag. A null painter skips the paint-engine checks.
void VerifyQtOpenGLRenderEngineInitialization(QPainter* painter);

// Whether the map may be drawn with OpenGL. `version` (optional) receives the GL version
// string, except when the driver gave none. The decision is cached once it could be made.
bool IsOpenGLCartoUsable(QString* version = nullptr);

// The GL renderer string; empty until the verification has run or when the driver gives none.
QString OpenGLRendererString();

// Whether the switch-off (blacklist-off) marker file of this build is set and exists.
bool IsOpenGLSwitchedOff();
bool AreOpenGLBlacklistsOff();

// Tests only.
namespace OpenGLCheckTesting {
// Replaces the OpenGL build flag (null restores Core::IsOpenGLBuild).
void SetOpenGLBuildProbe(bool (*probe)());
// Forgets the renderer, version and decision and clears both disabling flags.
void Reset();
} // namespace OpenGLCheckTesting

} // namespace Core
