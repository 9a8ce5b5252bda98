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
        log("data " + std::to_string(target) + " " + std::to_string(size) + (usage == GL_DYNAMIC_DRAW ? " dynamic" : ""));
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
    const char* renderer = nullptr;

private:
    void log(const std::string& call) { calls += (calls.empty() ? "" : "; ") + call; }
    std::string calls;
    tme::tmrender::glesv2::GLFunctions* previous_;
};

} // namespace rendertest
