#pragma once

#include <QString>

namespace Core {

// Build constants of this build.
bool IsOpenGLBuild();            // false: no "opengl" graphics system, no OpenGL map
bool IsOpenGLSupported();        // true
QString OpenGLSwitchOffFile();   // empty: no switch-off file
QString OpenGLBlacklistOffFile();// empty: no blacklist-off file
bool IsLabelCachingEnabled();    // false

// Whether the current OpenGL context has vertex and fragment shaders.
bool HasOpenGLShaders();

// Process-wide GL switches, both false at start; thread-safe.
void DisableOpenGL(bool disable = true);
bool IsOpenGLDisabled();
void DisableOpenGLMap(bool disable = true);
bool IsOpenGLMapDisabled();

} // namespace Core
