#include "engine/render/software/CBRFrameBuffer.h"
#include "engine/scene/CBRRenderContext.h"
#include "engine/scene/CBRTexture.h"
#include "engine/scene/CSysMemSurface.h"
#include "tests/engine/support/SceneDoubles.h"

#include <gtest/gtest.h>

using namespace tme::tmrender;
using tmmath::matrix4r;

namespace {

matrix4r translation(float x, float y)
{
    matrix4r m = tmmath::IdentityMatrix;
    m[12] = x;
    m[13] = y;
    return m;
}

matrix4r scale(float s)
{
    matrix4r m = tmmath::IdentityMatrix;
    m[0] = m[5] = s;
    return m;
}

TEST(SoftwareTargetTest, FrameOfA128SquareTarget)
{
    CBRFrameBufferARGBD frame(128, 128);
    EXPECT_EQ(frame.planeWidth, 134);
    EXPECT_EQ(frame.planeHeight, 134);
    EXPECT_EQ(frame.scaleX, 64.0f);
    EXPECT_EQ(frame.offsetX, 67.0f);
    EXPECT_NE(frame.depthPlane, nullptr);

    CBRRenderContext context(true);
    EXPECT_EQ(context.lineWidth, 1);
    EXPECT_EQ(context.blend, 1);
    EXPECT_EQ(context.depthTest, 0);
    const matrix4r projection = scale(0.5f);
    context.beginFrame(&frame, projection, translation(2, 0), 1);
    EXPECT_EQ(context.frameBuffer, &frame);
    EXPECT_EQ(context.pixelShader->frameBuffer, &frame);
    EXPECT_EQ(context.affine, 1) << "orthographic: no division by w";
    EXPECT_EQ(context.viewProjection, projection * translation(2, 0));
    EXPECT_EQ(context.modelViewProjection, context.viewProjection);
    EXPECT_EQ(context.vertexStage.scaleX, 64.0f);
    // The stage's x row: 0.5 for x, then the translation 0.5 × 2 as constant term.
    EXPECT_EQ(context.vertexStage.matrix[4], 0.5f);
    EXPECT_EQ(context.vertexStage.matrix[7], 1.0f);
    EXPECT_EQ(context.vertexStage.matrix[3], 1.0f) << "the w row's constant";
}

TEST(SoftwareTargetTest, ModelMatricesCompose)
{
    CBRFrameBufferARGB frame(16, 8);
    CBRRenderContext context(false);
    context.beginFrame(&frame, tmmath::IdentityMatrix, tmmath::IdentityMatrix, 0);
    EXPECT_EQ(context.affine, 0);
    const matrix4r a = translation(1, 0), b = scale(3);
    context.multiplyModelMatrix(a);
    context.multiplyModelMatrix(b);
    EXPECT_EQ(context.model, a * b) << "b applies to the points first";
    EXPECT_EQ(context.modelViewProjection.transformPoint({1, 0, 0}).x, 4.0f);
    EXPECT_EQ(context.vertexStage.matrix[7], 1.0f);
    const matrix4r saved = context.model;
    context.setModelMatrix(tmmath::IdentityMatrix);
    EXPECT_EQ(context.vertexStage.matrix[7], 0.0f);
    context.setModelMatrix(saved);
    EXPECT_EQ(context.modelViewProjection, a * b);
}

TEST(SoftwareTargetTest, TexturesHoldTheirImage)
{
    tme::TInterface<ISurface> image(new CSysMemSurface(SF_ARGB8888, {5, 3}, 0u));
    {
        tme::TInterface<CBRTexture> texture(new CBRTexture(image.get(), 1));
        EXPECT_EQ(image->referenceCount(), 2);
        EXPECT_EQ(texture->rendererType(), 0);
        EXPECT_EQ(texture->flags(), 1);
        EXPECT_EQ(texture->levelCount(), 1);
        EXPECT_EQ(texture->textureSize()[0], 5);
        EXPECT_EQ(texture->size()[1], 3);
        EXPECT_EQ(texture->getLevel(0), image.get());
        tme::TInterface<CBRRaster> raster(new CBRRaster(nullptr, {0.5f, 1.0f}));
        EXPECT_EQ(raster->textureSize()[0], 0);
        EXPECT_EQ(raster->hotspot()[1], 1.0f);
        EXPECT_EQ(static_cast<IRaster&>(*raster).hotspot(), raster->hotspot());
    }
    EXPECT_EQ(image->referenceCount(), 1);
}

} // namespace

TEST(SoftwareTargetTest, FrameBufferGeometryAndColourSurface)
{
    const struct
    {
        int w, h;
        tmmath::rect2i drawRect;
        float inverseWidth;
        std::uint32_t pixelCount;
    } cases[] = {
        {128, 128, {3, 3, 131, 131}, 0.0078125f, 17956},
        {0, 2, {3, 3, 3, 5}, tmmath::hardfloat::real32_t::Max, 48},
    };
    for (const auto& c : cases) {
        CBRFrameBufferARGBD frame(c.w, c.h);
        EXPECT_EQ(frame.drawRect, c.drawRect);
        EXPECT_EQ(frame.halfPixelX, c.inverseWidth);
        EXPECT_EQ(frame.pixelCount, c.pixelCount);
        ASSERT_NE(frame.lockedSurface, nullptr);
        EXPECT_EQ(frame.lockedSurface, frame.surfaces[0]);
        EXPECT_EQ(frame.lockedSurface->getFormat(), unsigned(SF_ARGB8888));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(frame.colourPlane) % 16, 0u);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(frame.depthPlane) % 16, 0u);
        EXPECT_EQ(frame.surfaces[1], nullptr);
    }
    CBRFrameBufferARGB colourOnly(4, 4);
    EXPECT_FALSE(colourOnly.hasDepthBuffer());
    EXPECT_EQ(colourOnly.depthPlane, nullptr);
    EXPECT_THROW(CBRFrameBufferARGB(-1, 4), std::invalid_argument);
}

TEST(SoftwareTargetTest, BindingATargetRedirectsDrawingUntilItIsUnbound)
{
    scenetest::RecordingPresenter presenter;
    CBRFrameBufferARGB frame(16, 8);
    CBRRenderContext context(true);
    context.beginFrame(&frame, tmmath::IdentityMatrix, tmmath::IdentityMatrix, 0);
    context.bindTarget(&presenter, {4, 2});
    ASSERT_NE(context.ownFrameBuffer, nullptr);
    CBRFrameBuffer* own = context.ownFrameBuffer.get();
    EXPECT_TRUE(own->hasDepthBuffer()) << "the context's depth setting";
    EXPECT_EQ(own->presenter, &presenter);
    EXPECT_EQ(context.currentTarget(), own);
    EXPECT_EQ(context.pixelShader->frameBuffer, own);
    EXPECT_EQ(context.vertexStage.scaleX, 2.0f);
    context.setModelMatrix(scale(2)); // matrix changes keep the bound target
    EXPECT_EQ(context.pixelShader->frameBuffer, own);
    EXPECT_EQ(context.frameBuffer, &frame);

    context.bindTarget(nullptr, {0, 0});
    EXPECT_EQ(context.ownFrameBuffer, nullptr);
    EXPECT_EQ(context.currentTarget(), &frame);
    EXPECT_EQ(context.pixelShader->frameBuffer, &frame);
    EXPECT_EQ(context.vertexStage.scaleX, 8.0f);
}
