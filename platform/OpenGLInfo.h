#pragma once

#include "platform/Service.h"

#include <QByteArray>

namespace Platform {

// The GL driver's answers for the current context. Every call needs the caller's GL context
// to be current; without one, the strings are null and the flags 0.
class IOpenGLInfo
{
public:
    virtual ~IOpenGLInfo() = default;
    // glGetString(GL_RENDERER) / glGetString(GL_VERSION); a null array when the driver gives none.
    virtual QByteArray RendererString() = 0;
    virtual QByteArray VersionString() = 0;
    // The QGLFormat::OpenGLVersionFlags of the context (0x40 OpenGL 2.1, 0x800 OpenGL ES 2.0).
    virtual int VersionFlags() = 0;
    // Whether vertex and fragment shaders are both supported.
    virtual bool HasShaders() = 0;
};

// The answers of the current QOpenGLContext.
class OpenGLInfoQt : public IOpenGLInfo
{
public:
    QByteArray RendererString() override;
    QByteArray VersionString() override;
    int VersionFlags() override;
    bool HasShaders() override;
};

// Fixed answers for tests; counts the string queries so a test can tell that GL was not asked.
class FakeOpenGLInfo : public IOpenGLInfo
{
public:
    QByteArray RendererString() override { ++stringQueries; return renderer; }
    QByteArray VersionString() override { ++stringQueries; return version; }
    int VersionFlags() override { return versionFlags; }
    bool HasShaders() override { return shaders; }

    QByteArray renderer;
    QByteArray version;
    int versionFlags = 0;
    bool shaders = true;
    int stringQueries = 0;
};

using OpenGLInfo = Service<IOpenGLInfo, OpenGLInfoQt>;

} // namespace Platform
