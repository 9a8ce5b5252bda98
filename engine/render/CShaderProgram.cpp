#include "engine/render/CShaderProgram.h"

#include "engine/render/CStateCache.h"
#include "engine/render/GLFunctions.h"
#include "engine/render/IVertexAttribArray.h"

namespace tme {
namespace tmrender {
namespace glesv2 {

namespace {

// A compiled shader of `type`, or 0 (with the shader deleted) when it does not compile.
GLuint compile(GLenum type, const char* source)
{
    const GLuint shader = gl().createShader(type);
    gl().shaderSource(shader, 1, &source, nullptr);
    gl().compileShader(shader);
    GLint status = 0;
    gl().getShaderiv(shader, GL_COMPILE_STATUS, &status);
    if (status == 0) {
        gl().deleteShader(shader);
        return 0;
    }
    return shader;
}

GLint* locations(GLuint program, const char* const* names, unsigned count, GLint (GLFunctions::*look)(GLuint, const GLchar*))
{
    if (count == 0)
        return nullptr;
    auto* table = new GLint[count];
    for (unsigned i = 0; i < count; ++i)
        table[i] = (gl().*look)(program, names[i]);
    return table;
}

} // namespace

CShaderProgram::CShaderProgram(CStateCache* owner) : owner_(owner)
{
}

CShaderProgram::~CShaderProgram()
{
    release();
}

bool CShaderProgram::build(const char* vertexSource, const char* fragmentSource, const char* const* attributeNames,
                           unsigned attributeCount, const char* const* uniformNames, unsigned uniformCount)
{
    release();
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource);
    if (!vertex)
        return false;
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource);
    if (!fragment) {
        gl().deleteShader(vertex);
        return false;
    }
    program_ = gl().createProgram();
    gl().attachShader(program_, vertex);
    gl().attachShader(program_, fragment);
    gl().linkProgram(program_);
    GLint status = 0;
    gl().getProgramiv(program_, GL_LINK_STATUS, &status);
    if (status == 0) {
        gl().deleteProgram(program_);
        program_ = 0;
        gl().deleteShader(fragment);
        gl().deleteShader(vertex);
        return false;
    }
    attributes_ = locations(program_, attributeNames, attributeCount, &GLFunctions::getAttribLocation);
    attributeCount_ = attributeCount;
    uniforms_ = locations(program_, uniformNames, uniformCount, &GLFunctions::getUniformLocation);
    uniformCount_ = uniformCount;
    gl().deleteShader(fragment);
    gl().deleteShader(vertex);
    return true;
}

void CShaderProgram::release()
{
    delete[] uniforms_;
    uniforms_ = nullptr;
    uniformCount_ = 0;
    delete[] attributes_;
    attributes_ = nullptr;
    attributeCount_ = 0;
    if (program_) {
        gl().useProgram(0);
        gl().deleteProgram(program_);
        program_ = 0;
    }
}

void CShaderProgram::bind() const
{
    gl().useProgram(program_);
}

void CShaderProgram::unbind()
{
    gl().useProgram(0);
}

void CShaderProgram::setConstantAttribute4f(const float* values, unsigned slot)
{
    gl().vertexAttrib4f(GLuint(attributes_[slot]), values[0], values[1], values[2], values[3]);
    owner_->setAttributeArrayEnabled(false, attributes_[slot]);
}

void CShaderProgram::setConstantAttribute3f(const float* values, unsigned slot)
{
    gl().vertexAttrib3f(GLuint(attributes_[slot]), values[0], values[1], values[2]);
    owner_->setAttributeArrayEnabled(false, attributes_[slot]);
}

void CShaderProgram::setConstantAttribute2f(const float* values, unsigned slot)
{
    gl().vertexAttrib2f(GLuint(attributes_[slot]), values[0], values[1]);
    owner_->setAttributeArrayEnabled(false, attributes_[slot]);
}

void CShaderProgram::setConstantAttribute1f(const float* values, unsigned slot)
{
    gl().vertexAttrib1f(GLuint(attributes_[slot]), values[0]);
    owner_->setAttributeArrayEnabled(false, attributes_[slot]);
}

void CShaderProgram::bindAttributeArray(const IVertexAttribArray& array, unsigned slot, std::uintptr_t offset)
{
    array.bind(GLuint(attributes_[slot]), offset);
    owner_->setAttributeArrayEnabled(true, attributes_[slot]);
}

void CShaderProgram::bindAttributeArrays(const IVertexAttribArray* const* arrays, const std::uintptr_t* offsets)
{
    std::uint32_t mask = 0;
    for (unsigned slot = 0; slot < attributeCount_; ++slot) {
        if (!arrays[slot])
            continue;
        const GLint location = attributes_[slot];
        if (location >= 0 && location < 32)
            mask |= 1u << location;
        arrays[slot]->bind(GLuint(location), offsets ? offsets[slot] : 0);
    }
    owner_->setEnabledAttributeArrays(mask);
}

void CShaderProgram::bindWithArrays(const IVertexAttribArray* const* arrays, const std::uintptr_t* offsets)
{
    bind();
    bindAttributeArrays(arrays, offsets);
}

void CShaderProgram::setUniform1f(unsigned slot, float value) const
{
    gl().uniform1f(uniforms_[slot], value);
}

void CShaderProgram::setUniform1i(unsigned slot, int value) const
{
    gl().uniform1i(uniforms_[slot], value);
}

void CShaderProgram::setUniform2iv(unsigned slot, const int* values, int count) const
{
    gl().uniform2iv(uniforms_[slot], count, values);
}

void CShaderProgram::setUniform4iv(unsigned slot, const int* values, int count) const
{
    gl().uniform4iv(uniforms_[slot], count, values);
}

void CShaderProgram::setUniform2fv(unsigned slot, const float* values, int count) const
{
    gl().uniform2fv(uniforms_[slot], count, values);
}

void CShaderProgram::setUniform4fv(unsigned slot, const float* values, int count) const
{
    gl().uniform4fv(uniforms_[slot], count, values);
}

void CShaderProgram::setUniformMatrix4fv(unsigned slot, const float* values, int count, bool transpose) const
{
    gl().uniformMatrix4fv(uniforms_[slot], count, transpose ? GL_TRUE : GL_FALSE, values);
}

} // namespace glesv2
} // namespace tmrender
} // namespace tme
