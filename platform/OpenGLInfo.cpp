#include "platform/OpenGLInfo.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLShader>

namespace Platform {

namespace {

QByteArray GLString(GLenum name)
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context)
        return QByteArray();
    const GLubyte* text = context->functions()->glGetString(name);
    return text ? QByteArray(reinterpret_cast<const char*>(text)) : QByteArray();
}

} // namespace

QByteArray OpenGLInfoQt::RendererString()
{
    return GLString(GL_RENDERER);
}

QByteArray OpenGLInfoQt::VersionString()
{
    return GLString(GL_VERSION);
}

int OpenGLInfoQt::VersionFlags()
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context)
        return 0;
    const QPair<int, int> version = context->format().version();
    if (context->isOpenGLES())
        return version.first >= 2 ? 0x800 : 0;
    return version >= qMakePair(2, 1) ? 0x40 : 0;
}

bool OpenGLInfoQt::HasShaders()
{
    return QOpenGLContext::currentContext()
        && QOpenGLShader::hasOpenGLShaders(QOpenGLShader::Vertex)
        && QOpenGLShader::hasOpenGLShaders(QOpenGLShader::Fragment);
}

} // namespace Platform
