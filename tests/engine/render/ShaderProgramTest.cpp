#include "engine/render/CBufferCache.h"
#include "engine/render/CShaderProgram.h"
#include "engine/render/CStateCache.h"
#include "engine/render/IVertexAttribArray.h"
#include "engine/render/ShaderProgramCatalogue.h"
#include "tests/engine/support/RecordingGL.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace rendertest;
using namespace tme::tmrender;
using namespace tme::tmrender::glesv2;

namespace {

const char* const attributes[] = {"g_position", "g_missing", "g_far"};
const char* const uniforms[] = {"g_matrix", "g_mcolor"};

} // namespace

TEST(ShaderProgram, FailedStagesDeleteWhatTheyMade)
{
    RecordingGL gl;
    CStateCache cache;
    CShaderProgram program(&cache);
    gl.failingShader = 1; // the vertex shader
    EXPECT_FALSE(program.build("v", "f", attributes, 3, uniforms, 2));
    EXPECT_EQ(gl.take(), "createShader 35633; shaderSource 1 1; compileShader 1; getShaderiv 1; deleteShader 1");
    gl.failingShader = 3; // the fragment shader of the next attempt
    EXPECT_FALSE(program.build("v", "f", attributes, 3, uniforms, 2));
    EXPECT_EQ(gl.take(), "createShader 35633; shaderSource 2 1; compileShader 2; getShaderiv 2; createShader 35632; "
                         "shaderSource 3 1; compileShader 3; getShaderiv 3; deleteShader 3; deleteShader 2");
    gl.failingShader = 0;
    gl.failLink = true;
    EXPECT_FALSE(program.build("v", "f", attributes, 3, uniforms, 2));
    const std::string calls = gl.take();
    EXPECT_NE(calls.find("linkProgram 6; getProgramiv 6; deleteProgram 6; deleteShader 5; deleteShader 4"),
              std::string::npos)
        << calls;
    EXPECT_EQ(program.program(), 0u);
    EXPECT_EQ(program.attributeCount(), 0u);
}

TEST(ShaderProgram, LocationsBySlotAndRebuildReleasesFirst)
{
    RecordingGL gl;
    gl.locations = {{"g_position", 2}, {"g_far", 40}, {"g_matrix", 0}, {"g_mcolor", 1}};
    CStateCache cache;
    CShaderProgram program(&cache);
    ASSERT_TRUE(program.build("v", "f", attributes, 3, uniforms, 2));
    EXPECT_EQ(program.attributeLocation(0), 2);
    EXPECT_EQ(program.attributeLocation(1), -1);
    EXPECT_EQ(program.uniformLocation(1), 1);
    const GLuint first = program.program();
    gl.take();
    ASSERT_TRUE(program.build("v", "f", attributes, 3, uniforms, 2));
    EXPECT_EQ(gl.take().rfind("useProgram 0; deleteProgram " + std::to_string(first), 0), 0u);

    // Arrays at slots 0 and 2: location 2 is enabled, 40 is bound but outside the mask.
    CBufferCache buffers(GL_ARRAY_BUFFER);
    const float data[4] = {};
    CVertexAttribArray array(data, 0, 2, 8, g_vertex_data_type, 1, &buffers);
    const IVertexAttribArray* arrays[3] = {&array, nullptr, &array};
    cache.setEnabledAttributeArrays(0x9); // locations 0 and 3 from an earlier program
    gl.take();
    program.bindAttributeArrays(arrays, nullptr);
    EXPECT_EQ(gl.take(), "attrib 2 2 5126 0 8; attrib 40 2 5126 0 8; disableVertexAttribArray 0; "
                         "enableVertexAttribArray 2; disableVertexAttribArray 3");
    EXPECT_EQ(cache.enabledAttributeArrays(), 0x4u);
    // A constant attribute disables its array; every array null disables everything.
    const float one[4] = {1, 1, 1, 1};
    program.setConstantAttribute1f(one, 0);
    EXPECT_EQ(gl.take(), "vertexAttrib1f 2 1.000000; disableVertexAttribArray 2");
    program.bindAttributeArray(array, 0, 4);
    gl.take();
    const IVertexAttribArray* none[3] = {};
    program.bindAttributeArrays(none, nullptr);
    EXPECT_EQ(gl.take(), "disableVertexAttribArray 2");
    EXPECT_EQ(cache.enabledAttributeArrays(), 0u);
}

TEST(ShaderProgramCatalogue, NamesAndTexts)
{
    const unsigned attributeCounts[8] = {1, 2, 3, 2, 2, 3, 1, 5};
    const unsigned uniformCounts[8] = {2, 3, 6, 6, 3, 6, 4, 3};
    for (int kind = 0; kind < ShaderProgramKind::Count; ++kind) {
        const SShaderProgramSource& source = shaderProgramSource(kind);
        EXPECT_EQ(source.attributeCount, attributeCounts[kind]) << kind;
        EXPECT_EQ(source.uniformCount, uniformCounts[kind]) << kind;
        EXPECT_STREQ(source.uniforms[0], "g_matrix");
        EXPECT_STREQ(source.attributes[0], "g_position");
        EXPECT_NE(std::strstr(source.vertex, "USE_INTEGER_ATTRIBUTES"), nullptr);
        EXPECT_NE(std::strstr(source.fragment, "precision mediump float;"), nullptr);
    }
    // The alpha-texture programs share the vertex texts of 1 and 2, with one more newline.
    EXPECT_EQ(std::string(shaderProgramSource(4).vertex), std::string(shaderProgramSource(1).vertex) + "\n");
    EXPECT_EQ(std::string(shaderProgramSource(5).vertex), std::string(shaderProgramSource(2).vertex) + "\n");
    EXPECT_STREQ(shaderProgramSource(7).uniforms[1], "g_color_stream");
    EXPECT_STREQ(shaderProgramSource(3).attributes[1], "g_offset");
}
