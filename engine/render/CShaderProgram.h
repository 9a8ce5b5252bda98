#pragma once

#include <qopengl.h>

#include <cstdint>

namespace tme {
namespace tmrender {
namespace glesv2 {

class CStateCache;
class IVertexAttribArray;

// One linked GL program whose attributes and uniforms are addressed by their position in the
// name lists it was built with (attribute slot, uniform slot). Reports the attribute arrays it
// enables or disables to its owner, the state cache. Needs the GL context for everything but
// construction; GL thread only.
class CShaderProgram
{
public:
    explicit CShaderProgram(CStateCache* owner);
    CShaderProgram(const CShaderProgram&) = delete;
    CShaderProgram& operator=(const CShaderProgram&) = delete;
    ~CShaderProgram();

    // Compiles and links the sources and looks up the names' locations (-1 for a name the
    // program does not have). False, with every GL object of the attempt deleted and the
    // program empty, when a stage does not compile or the program does not link. A built
    // program is released first.
    bool build(const char* vertexSource, const char* fragmentSource, const char* const* attributeNames,
               unsigned attributeCount, const char* const* uniformNames, unsigned uniformCount);
    // Deletes the location tables and the GL program (leaving no program in use).
    void release();

    GLuint program() const { return program_; }
    unsigned attributeCount() const { return attributeCount_; }
    unsigned uniformCount() const { return uniformCount_; }
    GLint attributeLocation(unsigned slot) const { return attributes_[slot]; }
    GLint uniformLocation(unsigned slot) const { return uniforms_[slot]; }

    void bind() const;
    static void unbind();

    // A constant value for the attribute of `slot`; its array is disabled, since GL reads the
    // constant only then.
    void setConstantAttribute4f(const float* values, unsigned slot);
    void setConstantAttribute3f(const float* values, unsigned slot);
    void setConstantAttribute2f(const float* values, unsigned slot);
    void setConstantAttribute1f(const float* values, unsigned slot);

    // Binds `array` at the location of `slot`, `offset` bytes in, and enables it.
    void bindAttributeArray(const IVertexAttribArray& array, unsigned slot, std::uintptr_t offset);
    // Binds arrays[slot] for every slot whose entry is not null (offsets may be null: 0); then
    // exactly the locations just bound are enabled.
    void bindAttributeArrays(const IVertexAttribArray* const* arrays, const std::uintptr_t* offsets);
    // bind, then bindAttributeArrays.
    void bindWithArrays(const IVertexAttribArray* const* arrays, const std::uintptr_t* offsets);

    // Uniform writes at the location of `slot` (below uniformCount, unchecked) on the program
    // GL has in use.
    void setUniform1f(unsigned slot, float value) const;
    void setUniform1i(unsigned slot, int value) const;
    void setUniform2iv(unsigned slot, const int* values, int count) const;
    void setUniform4iv(unsigned slot, const int* values, int count) const;
    void setUniform2fv(unsigned slot, const float* values, int count) const;
    void setUniform4fv(unsigned slot, const float* values, int count) const;
    void setUniformMatrix4fv(unsigned slot, const float* values, int count, bool transpose) const;

private:
    GLuint program_ = 0;
    GLint* attributes_ = nullptr;
    unsigned attributeCount_ = 0;
    GLint* uniforms_ = nullptr;
    unsigned uniformCount_ = 0;
    CStateCache* owner_;
};

} // namespace glesv2
} // namespace tmrender
} // namespace tme
