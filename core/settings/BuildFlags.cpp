#include "core/settings/BuildFlags.h"

#include <QOpenGLShader>

#include <atomic>

namespace Core {

namespace {
std::atomic<bool> g_openGLDisabled{false};      // atomic
std::atomic<bool> g_openGLMapDisabled{false};   // atomic
} // namespace

bool IsOpenGLBuild()
{
    return false;
}

bool IsOpenGLSupported()
{
    return true;
}

QString OpenGLSwitchOffFile()
{
    return QString();
}

QString OpenGLBlacklistOffFile()
{
    return QString();
}

bool IsLabelCachingEnabled()
{
    return false;
}

bool HasOpenGLShaders()
{
    return QOpenGLShader::hasOpenGLShaders(QOpenGLShader::Vertex)
        && QOpenGLShader::hasOpenGLShaders(QOpenGLShader::Fragment);
}

void DisableOpenGL(bool disable)
{
    g_openGLDisabled = disable;
}

bool IsOpenGLDisabled()
{
    return g_openGLDisabled;
}

void DisableOpenGLMap(bool disable)
{
    g_openGLMapDisabled = disable;
}

bool IsOpenGLMapDisabled()
{
    return g_openGLMapDisabled;
}

} // namespace Core
