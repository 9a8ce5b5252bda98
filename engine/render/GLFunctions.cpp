#include "engine/render/GLFunctions.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>

namespace tme {
namespace tmrender {
namespace glesv2 {

namespace {

// The current context's functions; without a current context every call does nothing and
// strings are null.
class QtGLFunctions : public GLFunctions
{
public:
    void genBuffers(GLsizei n, GLuint* buffers) override
    {
        if (auto* f = functions())
            f->glGenBuffers(n, buffers);
        else
            for (GLsizei i = 0; i < n; ++i)
                buffers[i] = 0;
    }
    void deleteBuffers(GLsizei n, const GLuint* buffers) override
    {
        if (auto* f = functions())
            f->glDeleteBuffers(n, buffers);
    }
    void bindBuffer(GLenum target, GLuint buffer) override
    {
        if (auto* f = functions())
            f->glBindBuffer(target, buffer);
    }
    void bufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage) override
    {
        if (auto* f = functions())
            f->glBufferData(target, size, data, usage);
    }
    void vertexAttribPointer(GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride,
                             const void* pointer) override
    {
        if (auto* f = functions())
            f->glVertexAttribPointer(index, size, type, normalized, stride, pointer);
    }
    void drawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) override
    {
        if (auto* f = functions())
            f->glDrawElements(mode, count, type, indices);
    }
    const GLubyte* getString(GLenum name) override
    {
        auto* f = functions();
        return f ? f->glGetString(name) : nullptr;
    }

private:
    static QOpenGLFunctions* functions()
    {
        QOpenGLContext* context = QOpenGLContext::currentContext();
        return context ? context->functions() : nullptr;
    }
};

QtGLFunctions g_qtFunctions;
GLFunctions* g_functions = &g_qtFunctions; // used by the GL thread only

} // namespace

GLFunctions& gl()
{
    return *g_functions;
}

GLFunctions* setGLFunctions(GLFunctions* functions)
{
    GLFunctions* previous = g_functions;
    g_functions = functions ? functions : &g_qtFunctions;
    return previous;
}

} // namespace glesv2
} // namespace tmrender
} // namespace tme
