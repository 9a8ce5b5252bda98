// The catalogue's programs and the renderer on a real OpenGL ES 2 context (Mesa's llvmpipe under a virtual X
// display). Fails when no context can be made.
#include "engine/render/COpenGLRender.h"
#include "engine/render/CPrimitiveRenderNode.h"
#include "engine/render/CShaderProgram.h"
#include "engine/render/CStateCache.h"
#include "engine/render/CVertexRenderNode.h"
#include "engine/render/ShaderProgramCatalogue.h"
#include "engine/scene/SColorStream.h"

#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>

#include <gtest/gtest.h>

#include <memory>

using namespace tme::tmrender;
using namespace tme::tmrender::glesv2;

namespace {

class GLProgramsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QSurfaceFormat format;
        format.setRenderableType(QSurfaceFormat::OpenGLES);
        format.setVersion(2, 0);
        context_.setFormat(format);
        ASSERT_TRUE(context_.create()) << "no OpenGL ES 2 context";
        surface_.setFormat(context_.format());
        surface_.create();
        ASSERT_TRUE(context_.makeCurrent(&surface_)) << "the context cannot be made current";
    }
    void TearDown() override { context_.doneCurrent(); }

    QOpenGLContext context_;
    QOffscreenSurface surface_;
};

TEST_F(GLProgramsTest, EveryProgramOfTheCatalogueBuildsWithItsNames)
{
    CStateCache cache;
    for (int kind = 0; kind < ShaderProgramKind::Count; ++kind) {
        const SShaderProgramSource& s = shaderProgramSource(kind);
        CShaderProgram program(&cache);
        ASSERT_TRUE(program.build(s.vertex, s.fragment, s.attributes, s.attributeCount, s.uniforms, s.uniformCount))
            << "program " << kind;
        for (unsigned slot = 0; slot < s.attributeCount; ++slot)
            EXPECT_GE(program.attributeLocation(slot), 0) << "program " << kind << " " << s.attributes[slot];
        for (unsigned slot = 0; slot < s.uniformCount; ++slot) {
            // The tiled texture's material colour is declared but never read.
            if (kind == ShaderProgramKind::TiledTexture && slot == 1)
                continue;
            EXPECT_GE(program.uniformLocation(slot), 0) << "program " << kind << " " << s.uniforms[slot];
        }
    }
    CShaderProgram broken(&cache);
    EXPECT_FALSE(broken.build("void main() { gl_Position = undeclared; }", shaderProgramSource(0).fragment,
                              nullptr, 0, nullptr, 0));
    EXPECT_EQ(broken.program(), 0u);
}

TEST_F(GLProgramsTest, SolidColourDrawsItsMaterialColour)
{
    CStateCache cache;
    const SShaderProgramSource& s = shaderProgramSource(ShaderProgramKind::SolidColor);
    CShaderProgram program(&cache);
    ASSERT_TRUE(program.build(s.vertex, s.fragment, s.attributes, s.attributeCount, s.uniforms, s.uniformCount));
    QOpenGLFramebufferObject target(8, 8);
    ASSERT_TRUE(target.bind());
    QOpenGLFunctions* f = context_.functions();
    f->glViewport(0, 0, 8, 8);
    f->glClearColor(0, 0, 0, 1);
    f->glClear(GL_COLOR_BUFFER_BIT);
    program.bind();
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const float colour[4] = {0.0f, 1.0f, 0.0f, 1.0f};
    program.setUniformMatrix4fv(0, identity, 1, false);
    program.setUniform4fv(1, colour, 1);
    const float quad[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
    f->glBindBuffer(GL_ARRAY_BUFFER, 0);
    f->glVertexAttribPointer(GLuint(program.attributeLocation(0)), 2, GL_FLOAT, GL_FALSE, 8, quad);
    cache.setAttributeArrayEnabled(true, program.attributeLocation(0));
    f->glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    cache.setEnabledAttributeArrays(0);
    CShaderProgram::unbind();
    const QImage image = target.toImage();
    EXPECT_EQ(image.pixel(4, 4), 0xFF00FF00u);
    target.release();
}

TEST_F(GLProgramsTest, TheRendererDrawsAVertexRenderNode)
{
    QOpenGLFramebufferObject target(32, 32);
    ASSERT_TRUE(target.bind());
    context_.functions()->glViewport(0, 0, 32, 32);
    {
        COpenGLRender render;
        SRenderSetup setup{32, 32, 0, 0};
        ASSERT_TRUE(render.initialize(&setup));
        const tmmath::matrix4r identity{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
        const float density = 300.0f;
        render.resetTransforms(0, &density, &identity, 0, &identity, &identity);
        render.clear(true, false, 0xFF000080, 0);
        // A quad over the left half in red, then the same quad in green through an index list.
        const float positions[8] = {-1, -1, 0, -1, -1, 1, 0, 1};
        CVertexRenderNode node(reinterpret_cast<std::uint8_t*>(const_cast<float*>(positions)), 4, 0, true);
        SColorStream colours(std::vector<std::uint32_t>{0xFFFF0000, 0xFF00FF00});
        auto* strip = new CPrimitiveRenderNode(TriangleStrip, 0, 4);
        node.pushBack(strip);
        render.setColorStream(&colours);
        render.useProgram(ShaderProgramKind::SolidColor);
        node.render(render);
        CVertexRenderNode lower(reinterpret_cast<std::uint8_t*>(const_cast<float*>(positions)), 4, 0, true);
        auto* indexed = new CPrimitiveRenderNode(Triangles, std::vector<std::uint16_t>{0, 1, 3, 0, 3, 2});
        indexed->colorIndex = 1;
        lower.pushBack(indexed);
        render.renderState();
        lower.render(render);
        render.resetState();
        render.flush();
        const QImage image = target.toImage();
        EXPECT_EQ(image.pixel(8, 16), 0xFF00FF00u) << "the indexed draw comes last";
        EXPECT_EQ(image.pixel(24, 16), 0xFF000080u) << "the clear colour on the right";
        render.setColorStream(nullptr);
    }
    target.release();
}

} // namespace
