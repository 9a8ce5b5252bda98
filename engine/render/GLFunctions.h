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
    virtual void flush() = 0;
    virtual void genTextures(GLsizei n, GLuint* textures) = 0;
    virtual void texParameteri(GLenum target, GLenum name, GLint value) = 0;
    virtual void texImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                            GLint border, GLenum format, GLenum type, const void* pixels) = 0;
    virtual void pixelStorei(GLenum name, GLint value) = 0;
    virtual void drawArrays(GLenum mode, GLint first, GLsizei count) = 0;
    virtual void activeTexture(GLenum unit) = 0;
    virtual void bindTexture(GLenum target, GLuint texture) = 0;
    virtual void deleteTextures(GLsizei n, const GLuint* textures) = 0;
    virtual void clearColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a) = 0;
    virtual void clear(GLbitfield mask) = 0;
    virtual void depthMask(GLboolean flag) = 0;
    virtual void lineWidth(GLfloat width) = 0;
    virtual void blendFunc(GLenum source, GLenum destination) = 0;
    virtual void enable(GLenum capability) = 0;
    virtual void disable(GLenum capability) = 0;
    virtual void depthFunc(GLenum function) = 0;
    virtual void frontFace(GLenum mode) = 0;
    virtual void polygonOffset(GLfloat factor, GLfloat units) = 0;
    virtual GLuint createShader(GLenum type) = 0;
    virtual void shaderSource(GLuint shader, GLsizei count, const GLchar* const* strings, const GLint* lengths) = 0;
    virtual void compileShader(GLuint shader) = 0;
    virtual void getShaderiv(GLuint shader, GLenum name, GLint* value) = 0;
    virtual void deleteShader(GLuint shader) = 0;
    virtual GLuint createProgram() = 0;
    virtual void attachShader(GLuint program, GLuint shader) = 0;
    virtual void linkProgram(GLuint program) = 0;
    virtual void getProgramiv(GLuint program, GLenum name, GLint* value) = 0;
    virtual void deleteProgram(GLuint program) = 0;
    virtual GLint getAttribLocation(GLuint program, const GLchar* name) = 0;
    virtual GLint getUniformLocation(GLuint program, const GLchar* name) = 0;
    virtual void useProgram(GLuint program) = 0;
    virtual void enableVertexAttribArray(GLuint index) = 0;
    virtual void disableVertexAttribArray(GLuint index) = 0;
    virtual void vertexAttrib1f(GLuint index, GLfloat x) = 0;
    virtual void vertexAttrib2f(GLuint index, GLfloat x, GLfloat y) = 0;
    virtual void vertexAttrib3f(GLuint index, GLfloat x, GLfloat y, GLfloat z) = 0;
    virtual void vertexAttrib4f(GLuint index, GLfloat x, GLfloat y, GLfloat z, GLfloat w) = 0;
    virtual void uniform1f(GLint location, GLfloat x) = 0;
    virtual void uniform1i(GLint location, GLint x) = 0;
    virtual void uniform2iv(GLint location, GLsizei count, const GLint* v) = 0;
    virtual void uniform4iv(GLint location, GLsizei count, const GLint* v) = 0;
    virtual void uniform2fv(GLint location, GLsizei count, const GLfloat* v) = 0;
    virtual void uniform4fv(GLint location, GLsizei count, const GLfloat* v) = 0;
    virtual void uniformMatrix4fv(GLint location, GLsizei count, GLboolean transpose, const GLfloat* v) = 0;
};

// The table in use; the Qt one unless a test replaced it.
GLFunctions& gl();
// Installs `functions` (not owned; null restores the Qt table) and answers the previous table.
GLFunctions* setGLFunctions(GLFunctions* functions);

} // namespace glesv2
} // namespace tmrender
} // namespace tme
