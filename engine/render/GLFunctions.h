#pragma once

#include <qopengl.h>

namespace tme {
namespace tmrender {
namespace glesv2 {

// The OpenGL ES 2 calls of the renderer, through one replaceable table: the default table calls
// the current Qt GL context; tests install a recording one. Used on the thread that holds the
// GL context only.
class GLFunctions
{
public:
    virtual ~GLFunctions() = default;

    virtual void genBuffers(GLsizei n, GLuint* buffers) = 0;
    virtual void deleteBuffers(GLsizei n, const GLuint* buffers) = 0;
    virtual void bindBuffer(GLenum target, GLuint buffer) = 0;
    virtual void bufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage) = 0;
    virtual void vertexAttribPointer(GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride,
                                     const void* pointer) = 0;
    virtual void drawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) = 0;
    virtual const GLubyte* getString(GLenum name) = 0;
};

// The table in use; the Qt one unless a test replaced it.
GLFunctions& gl();
// Installs `functions` (not owned; null restores the Qt table) and answers the previous table.
GLFunctions* setGLFunctions(GLFunctions* functions);

} // namespace glesv2
} // namespace tmrender
} // namespace tme
