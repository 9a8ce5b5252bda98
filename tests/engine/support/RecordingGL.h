#pragma once

#include "engine/render/GLFunctions.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace rendertest {

// A GL function table that records the calls as text and keeps each buffer's store, installed
// for the lifetime of the object.
class RecordingGL : public tme::tmrender::glesv2::GLFunctions
{
public:
    RecordingGL() { previous_ = tme::tmrender::glesv2::setGLFunctions(this); }
    ~RecordingGL() override { tme::tmrender::glesv2::setGLFunctions(previous_); }

    void genBuffers(GLsizei n, GLuint* buffers) override
    {
        for (GLsizei i = 0; i < n; ++i) {
            buffers[i] = ++lastName;
            log("gen " + std::to_string(buffers[i]));
        }
    }
    void deleteBuffers(GLsizei n, const GLuint* buffers) override
    {
        for (GLsizei i = 0; i < n; ++i) {
            stores.erase(buffers[i]);
            log("delete " + std::to_string(buffers[i]));
        }
    }
    void bindBuffer(GLenum target, GLuint buffer) override
    {
        bound[target] = buffer;
        log("bind " + std::to_string(target) + " " + std::to_string(buffer));
    }
    void bufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage) override
    {
        auto& store = stores[bound[target]];
        store.assign(static_cast<const std::uint8_t*>(data), static_cast<const std::uint8_t*>(data) + size);
        log("data " + std::to_string(target) + " " + std::to_string(size) +
            (usage == GL_DYNAMIC_DRAW ? " dynamic" : ""));
    }
    void vertexAttribPointer(GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride,
                             const void* pointer) override
    {
        lastPointer = pointer;
        log("attrib " + std::to_string(index) + " " + std::to_string(size) + " " + std::to_string(type) + " " +
            std::to_string(int(normalized)) + " " + std::to_string(stride));
    }
    void drawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) override
    {
        lastPointer = indices;
        log("draw " + std::to_string(mode) + " " + std::to_string(count) + " " + std::to_string(type));
    }
    const GLubyte* getString(GLenum name) override
    {
        log("string " + std::to_string(name));
        return reinterpret_cast<const GLubyte*>(renderer);
    }

    GLuint createShader(GLenum type) override
    {
        log("createShader " + std::to_string(type));
        return ++lastName;
    }
    void shaderSource(GLuint shader, GLsizei count, const GLchar* const* strings, const GLint* lengths) override
    {
        log("shaderSource" + std::string(" ") + std::to_string(shader) + " " + std::to_string(count));
    }
    void compileShader(GLuint shader) override { log("compileShader" + std::string(" ") + std::to_string(shader)); }
    void getShaderiv(GLuint shader, GLenum name, GLint* value) override
    {
        log("getShaderiv " + std::to_string(shader));
        *value = shader == failingShader ? 0 : 1;
    }
    void deleteShader(GLuint shader) override { log("deleteShader" + std::string(" ") + std::to_string(shader)); }
    GLuint createProgram() override
    {
        log("createProgram");
        return ++lastName;
    }
    void attachShader(GLuint program, GLuint shader) override
    {
        log("attachShader" + std::string(" ") + std::to_string(program) + " " + std::to_string(shader));
    }
    void linkProgram(GLuint program) override { log("linkProgram" + std::string(" ") + std::to_string(program)); }
    void getProgramiv(GLuint program, GLenum name, GLint* value) override
    {
        log("getProgramiv " + std::to_string(program));
        *value = failLink ? 0 : 1;
    }
    void deleteProgram(GLuint program) override { log("deleteProgram" + std::string(" ") + std::to_string(program)); }
    GLint getAttribLocation(GLuint program, const GLchar* name) override
    {
        log("getAttribLocation " + std::string(name));
        auto it = locations.find(name);
        return it == locations.end() ? -1 : it->second;
    }
    GLint getUniformLocation(GLuint program, const GLchar* name) override
    {
        log("getUniformLocation " + std::string(name));
        auto it = locations.find(name);
        return it == locations.end() ? -1 : it->second;
    }
    void useProgram(GLuint program) override { log("useProgram" + std::string(" ") + std::to_string(program)); }
    void enableVertexAttribArray(GLuint index) override
    {
        log("enableVertexAttribArray" + std::string(" ") + std::to_string(index));
    }
    void disableVertexAttribArray(GLuint index) override
    {
        log("disableVertexAttribArray" + std::string(" ") + std::to_string(index));
    }
    void vertexAttrib1f(GLuint index, GLfloat x) override
    {
        log("vertexAttrib1f" + std::string(" ") + std::to_string(index) + " " + std::to_string(x));
    }
    void vertexAttrib2f(GLuint index, GLfloat x, GLfloat y) override
    {
        log("vertexAttrib2f" + std::string(" ") + std::to_string(index) + " " + std::to_string(x) + " " +
            std::to_string(y));
    }
    void vertexAttrib3f(GLuint index, GLfloat x, GLfloat y, GLfloat z) override
    {
        log("vertexAttrib3f" + std::string(" ") + std::to_string(index) + " " + std::to_string(x) + " " +
            std::to_string(y) + " " + std::to_string(z));
    }
    void vertexAttrib4f(GLuint index, GLfloat x, GLfloat y, GLfloat z, GLfloat w) override
    {
        log("vertexAttrib4f" + std::string(" ") + std::to_string(index) + " " + std::to_string(x) + " " +
            std::to_string(y) + " " + std::to_string(z) + " " + std::to_string(w));
    }
    void uniform1f(GLint location, GLfloat x) override
    {
        log("uniform1f" + std::string(" ") + std::to_string(location) + " " + std::to_string(x));
    }
    void uniform1i(GLint location, GLint x) override
    {
        log("uniform1i" + std::string(" ") + std::to_string(location) + " " + std::to_string(x));
    }
    void uniform2iv(GLint location, GLsizei count, const GLint* v) override
    {
        log("uniform2iv" + std::string(" ") + std::to_string(location) + " " + std::to_string(count));
    }
    void uniform4iv(GLint location, GLsizei count, const GLint* v) override
    {
        log("uniform4iv" + std::string(" ") + std::to_string(location) + " " + std::to_string(count));
    }
    void uniform2fv(GLint location, GLsizei count, const GLfloat* v) override
    {
        log("uniform2fv" + std::string(" ") + std::to_string(location) + " " + std::to_string(count));
    }
    void uniform4fv(GLint location, GLsizei count, const GLfloat* v) override
    {
        log("uniform4fv" + std::string(" ") + std::to_string(location) + " " + std::to_string(count));
    }
    void uniformMatrix4fv(GLint location, GLsizei count, GLboolean transpose, const GLfloat* v) override
    {
        log("uniformMatrix4fv" + std::string(" ") + std::to_string(location) + " " + std::to_string(count) + " " +
            std::to_string(transpose));
    }

    void activeTexture(GLenum unit) override { log("activeTexture " + std::to_string(unit)); }
    void bindTexture(GLenum target, GLuint texture) override
    {
        log("bindTexture " + std::to_string(target) + " " + std::to_string(texture));
    }
    void deleteTextures(GLsizei n, const GLuint* textures) override
    {
        for (GLsizei i = 0; i < n; ++i)
            log("deleteTextures " + std::to_string(textures[i]));
    }
    void clearColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a) override
    {
        log("clearColor " + std::to_string(r) + " " + std::to_string(g) + " " + std::to_string(b) + " " +
            std::to_string(a));
    }
    void clear(GLbitfield mask) override { log("clear " + std::to_string(mask)); }
    void depthMask(GLboolean flag) override { log("depthMask " + std::to_string(flag)); }
    void lineWidth(GLfloat width) override { log("lineWidth " + std::to_string(width)); }
    void blendFunc(GLenum source, GLenum destination) override
    {
        log("blendFunc " + std::to_string(source) + " " + std::to_string(destination));
    }
    void enable(GLenum capability) override { log("enable " + std::to_string(capability)); }
    void disable(GLenum capability) override { log("disable " + std::to_string(capability)); }
    void depthFunc(GLenum function) override { log("depthFunc " + std::to_string(function)); }
    void frontFace(GLenum mode) override { log("frontFace " + std::to_string(mode)); }
    void polygonOffset(GLfloat factor, GLfloat units) override
    {
        log("polygonOffset " + std::to_string(factor) + " " + std::to_string(units));
    }

    void genTextures(GLsizei n, GLuint* textures) override
    {
        for (GLsizei i = 0; i < n; ++i) {
            textures[i] = ++lastName;
            log("genTextures " + std::to_string(textures[i]));
        }
    }
    void texParameteri(GLenum target, GLenum name, GLint value) override
    {
        log("texParameteri " + std::to_string(target) + " " + std::to_string(name) + " " + std::to_string(value));
    }
    void texImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLint border,
                    GLenum format, GLenum type, const void* pixels) override
    {
        const std::size_t bytesPer = format == GL_RGBA ? 4 : format == GL_RGB ? 3 : 1;
        const auto* bytes = static_cast<const std::uint8_t*>(pixels);
        lastImage.assign(bytes, bytes + std::size_t(width) * std::size_t(height) * bytesPer);
        log("texImage2D " + std::to_string(target) + " " + std::to_string(level) + " " +
            std::to_string(internalFormat) + " " + std::to_string(width) + " " + std::to_string(height) + " " +
            std::to_string(border) + " " + std::to_string(format) + " " + std::to_string(type));
    }
    void pixelStorei(GLenum name, GLint value) override
    {
        log("pixelStorei " + std::to_string(name) + " " + std::to_string(value));
    }
    void drawArrays(GLenum mode, GLint first, GLsizei count) override
    {
        log("drawArrays " + std::to_string(mode) + " " + std::to_string(first) + " " + std::to_string(count));
    }

    void flush() override { log("flush"); }

    // The calls since the last take, separated by "; ".
    std::string take()
    {
        std::string out;
        out.swap(calls);
        return out;
    }

    std::map<GLuint, std::vector<std::uint8_t>> stores;
    std::map<GLenum, GLuint> bound;
    GLuint lastName = 0;
    const void* lastPointer = nullptr;
    std::vector<std::uint8_t> lastImage; // the pixels of the last texImage2D
    const char* renderer = nullptr;
    std::map<std::string, GLint> locations; // answered by getAttribLocation, getUniformLocation
    GLuint failingShader = 0;               // compiles with status 0
    bool failLink = false;

private:
    void log(const std::string& call) { calls += (calls.empty() ? "" : "; ") + call; }
    std::string calls;
    tme::tmrender::glesv2::GLFunctions* previous_;
};

} // namespace rendertest
