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

    GLuint createShader(GLenum type) override
    {
        auto* f = functions();
        return f ? f->glCreateShader(type) : GLuint(0);
    }
    void shaderSource(GLuint shader, GLsizei count, const GLchar* const* strings, const GLint* lengths) override
    {
        if (auto* f = functions())
            f->glShaderSource(shader, count, const_cast<const char**>(strings), lengths);
    }
    void compileShader(GLuint shader) override
    {
        if (auto* f = functions())
            f->glCompileShader(shader);
    }
    void getShaderiv(GLuint shader, GLenum name, GLint* value) override
    {
        if (auto* f = functions())
            f->glGetShaderiv(shader, name, value);
    }
    void deleteShader(GLuint shader) override
    {
        if (auto* f = functions())
            f->glDeleteShader(shader);
    }
    GLuint createProgram() override
    {
        auto* f = functions();
        return f ? f->glCreateProgram() : GLuint(0);
    }
    void attachShader(GLuint program, GLuint shader) override
    {
        if (auto* f = functions())
            f->glAttachShader(program, shader);
    }
    void linkProgram(GLuint program) override
    {
        if (auto* f = functions())
            f->glLinkProgram(program);
    }
    void getProgramiv(GLuint program, GLenum name, GLint* value) override
    {
        if (auto* f = functions())
            f->glGetProgramiv(program, name, value);
    }
    void deleteProgram(GLuint program) override
    {
        if (auto* f = functions())
            f->glDeleteProgram(program);
    }
    GLint getAttribLocation(GLuint program, const GLchar* name) override
    {
        auto* f = functions();
        return f ? f->glGetAttribLocation(program, name) : GLint(-1);
    }
    GLint getUniformLocation(GLuint program, const GLchar* name) override
    {
        auto* f = functions();
        return f ? f->glGetUniformLocation(program, name) : GLint(-1);
    }
    void useProgram(GLuint program) override
    {
        if (auto* f = functions())
            f->glUseProgram(program);
    }
    void enableVertexAttribArray(GLuint index) override
    {
        if (auto* f = functions())
            f->glEnableVertexAttribArray(index);
    }
    void disableVertexAttribArray(GLuint index) override
    {
        if (auto* f = functions())
            f->glDisableVertexAttribArray(index);
    }
    void vertexAttrib1f(GLuint index, GLfloat x) override
    {
        if (auto* f = functions())
            f->glVertexAttrib1f(index, x);
    }
    void vertexAttrib2f(GLuint index, GLfloat x, GLfloat y) override
    {
        if (auto* f = functions())
            f->glVertexAttrib2f(index, x, y);
    }
    void vertexAttrib3f(GLuint index, GLfloat x, GLfloat y, GLfloat z) override
    {
        if (auto* f = functions())
            f->glVertexAttrib3f(index, x, y, z);
    }
    void vertexAttrib4f(GLuint index, GLfloat x, GLfloat y, GLfloat z, GLfloat w) override
    {
        if (auto* f = functions())
            f->glVertexAttrib4f(index, x, y, z, w);
    }
    void uniform1f(GLint location, GLfloat x) override
    {
        if (auto* f = functions())
            f->glUniform1f(location, x);
    }
    void uniform1i(GLint location, GLint x) override
    {
        if (auto* f = functions())
            f->glUniform1i(location, x);
    }
    void uniform2iv(GLint location, GLsizei count, const GLint* v) override
    {
        if (auto* f = functions())
            f->glUniform2iv(location, count, v);
    }
    void uniform4iv(GLint location, GLsizei count, const GLint* v) override
    {
        if (auto* f = functions())
            f->glUniform4iv(location, count, v);
    }
    void uniform2fv(GLint location, GLsizei count, const GLfloat* v) override
    {
        if (auto* f = functions())
            f->glUniform2fv(location, count, v);
    }
    void uniform4fv(GLint location, GLsizei count, const GLfloat* v) override
    {
        if (auto* f = functions())
            f->glUniform4fv(location, count, v);
    }
    void uniformMatrix4fv(GLint location, GLsizei count, GLboolean transpose, const GLfloat* v) override
    {
        if (auto* f = functions())
            f->glUniformMatrix4fv(location, count, transpose, v);
    }
    void activeTexture(GLenum unit) override
    {
        if (auto* f = functions())
            f->glActiveTexture(unit);
    }
    void bindTexture(GLenum target, GLuint texture) override
    {
        if (auto* f = functions())
            f->glBindTexture(target, texture);
    }
    void deleteTextures(GLsizei n, const GLuint* textures) override
    {
        if (auto* f = functions())
            f->glDeleteTextures(n, textures);
    }
    void clearColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a) override
    {
        if (auto* f = functions())
            f->glClearColor(r, g, b, a);
    }
    void clear(GLbitfield mask) override
    {
        if (auto* f = functions())
            f->glClear(mask);
    }
    void depthMask(GLboolean flag) override
    {
        if (auto* f = functions())
            f->glDepthMask(flag);
    }
    void lineWidth(GLfloat width) override
    {
        if (auto* f = functions())
            f->glLineWidth(width);
    }
    void blendFunc(GLenum source, GLenum destination) override
    {
        if (auto* f = functions())
            f->glBlendFunc(source, destination);
    }
    void enable(GLenum capability) override
    {
        if (auto* f = functions())
            f->glEnable(capability);
    }
    void disable(GLenum capability) override
    {
        if (auto* f = functions())
            f->glDisable(capability);
    }
    void depthFunc(GLenum function) override
    {
        if (auto* f = functions())
            f->glDepthFunc(function);
    }
    void frontFace(GLenum mode) override
    {
        if (auto* f = functions())
            f->glFrontFace(mode);
    }
    void polygonOffset(GLfloat factor, GLfloat units) override
    {
        if (auto* f = functions())
            f->glPolygonOffset(factor, units);
    }
    void genTextures(GLsizei n, GLuint* textures) override
    {
        if (auto* f = functions())
            f->glGenTextures(n, textures);
        else
            for (GLsizei i = 0; i < n; ++i)
                textures[i] = 0;
    }
    void texParameteri(GLenum target, GLenum name, GLint value) override
    {
        if (auto* f = functions())
            f->glTexParameteri(target, name, value);
    }
    void texImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLint border,
                    GLenum format, GLenum type, const void* pixels) override
    {
        if (auto* f = functions())
            f->glTexImage2D(target, level, internalFormat, width, height, border, format, type, pixels);
    }
    void pixelStorei(GLenum name, GLint value) override
    {
        if (auto* f = functions())
            f->glPixelStorei(name, value);
    }
    void drawArrays(GLenum mode, GLint first, GLsizei count) override
    {
        if (auto* f = functions())
            f->glDrawArrays(mode, first, count);
    }
    void flush() override
    {
        if (auto* f = functions())
            f->glFlush();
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
