#include "engine/render/CBufferCache.h"
#include "engine/render/COpenGLTexture.h"
#include "engine/render/CShaderProgram.h"
#include "engine/render/CStateCache.h"
#include "engine/render/ShaderProgramCatalogue.h"
#include "engine/scene/SColorStream.h"
#include "tests/engine/support/RecordingGL.h"

#include <boost/intrusive_ptr.hpp>
#include <gtest/gtest.h>

using namespace rendertest;
using namespace tme::tmrender;
using namespace tme::tmrender::glesv2;

namespace {

// A state cache whose programs were built through the recording table; every name has the
// location of its slot in the last program that declares it.
class StateCacheTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (int kind = 0; kind < ShaderProgramKind::Count; ++kind) {
            const SShaderProgramSource& s = shaderProgramSource(kind);
            for (unsigned i = 0; i < s.attributeCount; ++i)
                gl.locations[s.attributes[i]] = GLint(i);
            for (unsigned i = 0; i < s.uniformCount; ++i)
                gl.locations[s.uniforms[i]] = GLint(i);
        }
        ASSERT_TRUE(cache.buildPrograms(&arrays));
        gl.take();
    }

    RecordingGL gl;
    CBufferCache arrays{GL_ARRAY_BUFFER};
    CStateCache cache;
};

class TestTexture : public COpenGLTexture
{
public:
    TestTexture(GLuint name, int width) { setImage(name, width, width, width, width); }
};

TEST_F(StateCacheTest, SelectingAProgramSendsItsUniforms)
{
    cache.useProgram(-1);
    EXPECT_EQ(gl.take(), "") << "nothing current, nothing to do";
    EXPECT_EQ(cache.maxAttributeCount(), 5u);
    const GLuint first = cache.program(0)->program();
    cache.useProgram(0);
    EXPECT_EQ(gl.take(), "useProgram " + std::to_string(first) + "; uniformMatrix4fv 0 1 0; uniform4fv 1 1");
    cache.useProgram(0);
    EXPECT_EQ(gl.take(), "");
    cache.useProgram(ShaderProgramKind::TextureWithEffect);
    const std::string calls = gl.take();
    EXPECT_EQ(calls.rfind("useProgram 0; useProgram", 0), 0u) << calls;
    EXPECT_NE(calls.find("uniform1f 5 0.000000"), std::string::npos) << "the effect pass first";
    cache.useProgram(42);
    EXPECT_EQ(cache.currentProgram(), -1) << "a number without a program selects none";
    EXPECT_EQ(gl.take(), "useProgram 0");
    cache.releasePrograms();
    EXPECT_EQ(cache.maxAttributeCount(), 0u);
}

TEST_F(StateCacheTest, ColoursAndStreams)
{
    cache.useProgram(0);
    gl.take();
    cache.setColor(0xFF00FF00);
    cache.setColor(0xFF00FF00);
    EXPECT_EQ(gl.take(), "uniform4fv 1 1");
    SColorStream stream(std::vector<std::uint32_t>{0xFF00FF00, 0xFFFF0000, 0x80000000});
    cache.setColorStream(&stream);
    cache.selectStreamColor(1);
    cache.selectStreamColor(1);
    EXPECT_EQ(gl.take(), "uniform4fv 1 1");
    cache.setColor(0xFFFF0000); // the stream's colour: nothing to send, the index is forgotten
    EXPECT_EQ(gl.take(), "");
    cache.selectStreamColor(1);
    EXPECT_EQ(gl.take(), "uniform4fv 1 1");
    cache.selectStreamColor(3);
    cache.selectStreamColor(-2);
    EXPECT_EQ(gl.take(), "") << "indices outside the stream change nothing";

    cache.useProgram(ShaderProgramKind::PolygonalLine);
    EXPECT_NE(gl.take().find("uniform4fv 1 3"), std::string::npos) << "three colours of the stream";
    cache.selectStreamColor(0);
    EXPECT_EQ(gl.take(), "");
    std::vector<std::uint32_t> many(12, 0xFF102030);
    SColorStream large(many);
    cache.setColorStream(&large);
    EXPECT_EQ(gl.take(), "uniform4fv 1 8") << "the program's array holds eight";
}

TEST_F(StateCacheTest, ViewportReachesSpritesAndLinesWhenSelected)
{
    const int rect[4] = {0, 0, 480, 800};
    cache.setViewportRect(rect);
    EXPECT_EQ(gl.take(), "");
    cache.useProgram(ShaderProgramKind::PointSprite);
    const std::string viewport = "uniform2fv " + std::to_string(gl.locations["g_viewport_size"]) + " 1";
    EXPECT_NE(gl.take().find(viewport), std::string::npos);
    const float scale[2] = {2, 2};
    cache.setTextureScale(scale);
    EXPECT_EQ(gl.take(), "");
    cache.useProgram(ShaderProgramKind::TiledTexture);
    gl.take();
    cache.setTextureScale(scale);
    EXPECT_EQ(gl.take(), "uniform2fv 3 1");
}

TEST_F(StateCacheTest, TexturesOnUnits)
{
    TestTexture a(7, 64), b(9, 32), none(0, 0);
    const float hotspot[2] = {0.5f, 0.25f};
    cache.bindTexture(&b, 1);
    EXPECT_EQ(gl.take(), "activeTexture 33985; bindTexture 3553 9; activeTexture 33984");
    cache.bindTexture(&b, 1);
    cache.bindTexture(&b, 2);
    EXPECT_EQ(gl.take(), "");
    cache.useProgram(ShaderProgramKind::PointSprite);
    gl.take();
    cache.setTexture(&a, hotspot, nullptr);
    EXPECT_EQ(gl.take(), "activeTexture 33985; bindTexture 3553 0; activeTexture 33984; bindTexture 3553 7; "
                         "uniform1i 2 0; uniform1f 3 64.000000; uniform2fv 4 1");
    cache.bindTexture(&b, 1);
    gl.take();
    cache.setTexture(&a, hotspot, nullptr);
    EXPECT_EQ(gl.take(), "activeTexture 33985; bindTexture 3553 0; activeTexture 33984")
        << "unit 1 is emptied, the same unit-0 texture sends nothing";
    none.bind();
    EXPECT_EQ(gl.take(), "") << "a texture without a GL name binds nothing";
}

TEST_F(StateCacheTest, FixedFunctionSettings)
{
    cache.clear(0xFF000000, false, false);
    EXPECT_EQ(gl.take(), "clear 0");
    cache.clearAndReset(0xFFFF0000, true, true);
    EXPECT_EQ(gl.take(), "clearColor 1.000000 0.000000 0.000000 1.000000; depthMask 1; clear 16640");
    cache.setLineWidth(3);
    EXPECT_EQ(gl.take(), "lineWidth 3.000000");
    cache.setBlendFunc(8, 3);
    cache.setBlendFunc(10, 3);
    EXPECT_EQ(gl.take(), "blendFunc 1 771");
    cache.setDepthMode(1);
    cache.setDepthMode(7);
    EXPECT_EQ(gl.take(), "depthMask 0; enable 2929");
    cache.setDepthFunc(4);
    cache.setDepthFunc(0);
    EXPECT_EQ(gl.take(), "depthFunc 513; depthFunc 512");
    cache.setCullMode(1);
    cache.setCullMode(5);
    EXPECT_EQ(gl.take(), "frontFace 2304; enable 2884; disable 2884");
}

TEST(OpenGLTexture, AnEmptyTextureRecordsNothingAndTouchesNoGL)
{
    RecordingGL gl;
    {
        boost::intrusive_ptr<COpenGLTexture> empty(new COpenGLTexture);
        EXPECT_EQ(empty->rendererType(), 1);
        EXPECT_EQ(empty->name(), 0u);
        EXPECT_EQ(empty->flags(), 0);
        EXPECT_EQ(empty->levelCount(), 0);
        EXPECT_EQ(empty->size()[0], 0);
        EXPECT_EQ(empty->textureSize()[1], 0);
        EXPECT_EQ(empty->extent()[0], 0.0f);
        empty->bind();
    }
    EXPECT_EQ(gl.take(), "");
    {
        TestTexture named(5, 16);
        EXPECT_EQ(named.inverseSize()[0], 1.0f / 16);
        EXPECT_EQ(named.extent()[1], 1.0f);
    }
    EXPECT_EQ(gl.take(), "deleteTextures 5");
}

} // namespace
