#include "engine/render/software/CBRFrameBuffer.h"
#include "engine/scene/CBRRenderContext.h"
#include "engine/scene/CBRTexture.h"
#include "engine/scene/CSysMemSurface.h"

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
