#include "engine/data/SharedStream.h"
#include "engine/render/CGraphicsPrimitive.h"
#include "engine/render/COpenGLRender.h"
#include "engine/render/COpenGLTexture.h"
#include "engine/render/CStateCache.h"
#include "engine/render/IVertexAttribArray.h"
#include "engine/scene/CSysMemSurface.h"
#include "tests/engine/support/RecordingGL.h"

#include <boost/intrusive_ptr.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace rendertest;
using namespace tme::tmrender;

namespace {

const tmmath::matrix4r identity{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};

class OpenGLRenderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SRenderSetup setup{480, 800, 0, 0};
        ASSERT_TRUE(render.initialize(&setup));
        const float density = 300.0f;
        render.resetTransforms(0, &density, &identity, 0, &identity, &identity);
        gl.take();
    }

    boost::intrusive_ptr<ITexture2d> raster(int side, float hx, float hy)
    {
        boost::intrusive_ptr<CSysMemSurface> image(new CSysMemSurface(SF_RGBA8888, {side, side}, 0u));
        image->fill(0);
        const tmmath::vector2r hotspot{hx, hy};
        return render.createRaster(image.get(), &hotspot);
    }

    // The positions last uploaded to the quad position array.
    std::vector<float> quadPositions()
    {
        const auto& store = gl.stores[render.stateCache().quadArrays()[0]->bufferName()];
        std::vector<float> out(store.size() / 4);
        std::memcpy(out.data(), store.data(), out.size() * 4);
        return out;
    }

    RecordingGL gl;
    COpenGLRender render;
};

TEST(OpenGLRender, RenderStateRecordFiltersAndHashes)
{
    RecordingGL gl;
    COpenGLRender render;
    EXPECT_EQ(render.renderStateHash(), 0xC9E7B24Au);
    render.setCullMode(1);
    EXPECT_EQ(render.renderStateHash(), 0xC9E7B24Au) << "until renderState brings it up to date";
    EXPECT_NE(render.renderState()->hash, 0xC9E7B24Au);
    gl.take();
    render.setBlendFunc(8, 9);
    render.setBlendFunc(8, 9);
    EXPECT_EQ(gl.take(), "blendFunc 1 0");
    render.setBlendFunc(8, 3);
    EXPECT_EQ(gl.take(), "blendFunc 1 771");
    render.setCullMode(1);
    render.setLineWidth(1);
    EXPECT_EQ(gl.take(), "");
    EXPECT_EQ(gl.take(), "") << "no GL call at construction either";
}

TEST_F(OpenGLRenderTest, FrameOperations)
{
    render.clear(false, true, 0, 0);
    EXPECT_EQ(gl.take(), "clear 0") << "no depth buffer was set up";
    const tmmath::matrix4r& pixels = render.pixelProjection();
    EXPECT_FLOAT_EQ(pixels.m[0], 2.0f / 480);
    EXPECT_FLOAT_EQ(pixels.m[5], 2.0f / 800);
    EXPECT_FLOAT_EQ(pixels.m[12], -1.0f);
    EXPECT_FLOAT_EQ(pixels.m[13], -1.0f);
    EXPECT_FLOAT_EQ(pixels.m[0] * 240 + pixels.m[12], 0.0f);
    const tmmath::matrix4r before = *render.combinedMatrix();
    render.popMatrixStack();
    EXPECT_EQ(*render.combinedMatrix(), before);
    render.pushMatrixStack(1, false);
    render.popMatrixStack();
    render.resetState();
    const std::string reset = gl.take();
    EXPECT_NE(reset.find("depthFunc 513"), std::string::npos) << reset;
    EXPECT_NE(reset.find("attrib 4 4 5126 0 0"), std::string::npos) << "pointers of the five attribute locations";
}

TEST_F(OpenGLRenderTest, ThirtyTwoBitIndicesAreNarrowedAndTextureStreamsBindTwoUnits)
{
    CGraphicsPrimitive range;
    const std::uint32_t indices[3] = {0, 65537, 2};
    range.indexKind = Indices32;
    range.mode = Triangles;
    range.data = reinterpret_cast<std::uintptr_t>(indices);
    range.count = 3;
    render.drawPrimitive(&range);
    EXPECT_EQ(gl.take(), "draw 4 3 5123");
    EXPECT_EQ(static_cast<const std::uint16_t*>(gl.lastPointer)[1], 1);
    range.indexKind = 5;
    render.drawPrimitive(&range);
    EXPECT_EQ(gl.take(), "") << "an unknown index kind draws nothing";

    auto texture = raster(4, 0.5f, 0.5f);
    STextureStream stream;
    ITexture2d* textures[] = {texture.get()};
    stream.assign(textures, 1);
    render.bindTexture(texture.get(), 1);
    gl.take();
    render.setTextureStream(&stream);
    const std::string name = std::to_string(static_cast<COpenGLTexture*>(texture.get())->name());
    EXPECT_EQ(gl.take(), "bindTexture 3553 " + name + "; activeTexture 33985; bindTexture 3553 0; activeTexture 33984");
    render.setTextureStream(nullptr);
    EXPECT_EQ(gl.take(), "bindTexture 3553 0");
}

TEST_F(OpenGLRenderTest, RastersAreAnchoredByTheirHotspotInWholePixels)
{
    auto icon = raster(16, 0.5f, 1.0f);
    render.bindRaster(icon.get(), nullptr);
    const tmmath::vector2i at{100, 50};
    render.drawRasterAtPixel(&at);
    // left 92, bottom 50, right 108, top 66
    EXPECT_EQ(quadPositions(), (std::vector<float>{92, 50, 108, 50, 92, 66, 108, 66}));

    // A point projected to the window: the viewport transform of 480 × 800 is (240, 240, 400, 400).
    const tmmath::vector2r point{-0.5f, 0.25f};
    render.drawRasterAtPoint(&point); // window (120, 500), hotspot offset (8, 16)
    EXPECT_EQ(quadPositions(), (std::vector<float>{112, 500, 128, 500, 112, 516, 128, 516}));
    gl.take();
    const tmmath::vector2r nowhere{std::nanf(""), 0.0f};
    render.drawRasterAtPoint(&nowhere);
    const float points[4] = {INFINITY, 0, 1e30f, 0};
    render.drawRasterAtPoints(points, 2);
    EXPECT_EQ(gl.take(), "") << "positions that are not finite or beyond int range draw nothing";

    const float twice[4] = {0, 0, 0.5f, 0.5f};
    render.drawRasterAtPoints(twice, 2);
    EXPECT_NE(gl.take().find("drawArrays 4 0 12"), std::string::npos);

    // A software texture cannot be bound: nothing is drawn after it.
    class SoftwareTexture : public ITexture2d
    {
    public:
        std::int32_t rendererType() const override { return 0; }
        std::int32_t flags() const override { return 0; }
        std::int32_t levelCount() const override { return 1; }
        const std::int32_t* textureSize() const override { return size_; }
        const std::int32_t* size() const override { return size_; }

    private:
        std::int32_t size_[2] = {4, 4};
    } software;
    render.bindRaster(&software, nullptr);
    render.drawRasterAtPixel(&at);
    EXPECT_EQ(gl.take(), "");
}

} // namespace
