#include "engine/scene/CTransformState.h"

#include <gtest/gtest.h>

using tme::tmrender::CTransformState;
using tmmath::matrix4r;

namespace {

// The clip position of (x, y, z) under `m`, divided by w.
tmmath::vector3r project(const matrix4r& m, float x, float y, float z = 0)
{
    const float w = m[3] * x + m[7] * y + m[11] * z + m[15];
    const tmmath::vector3r p = m.transformPoint({x, y, z});
    return {p.x / w, p.y / w, p.z / w};
}

matrix4r translation(float x, float y, float z)
{
    matrix4r m = tmmath::IdentityMatrix;
    m[12] = x;
    m[13] = y;
    m[14] = z;
    return m;
}

matrix4r scale(float s)
{
    matrix4r m = tmmath::IdentityMatrix;
    m[0] = m[5] = m[10] = s;
    return m;
}

TEST(TransformStateTest, DefaultPixelAndCentimetreProjections)
{
    const CTransformState pixels(2);
    EXPECT_EQ(project(pixels.getModelViewProjection(), 100, 100), (tmmath::vector3r{1, 1, 0}));
    EXPECT_EQ(project(pixels.getModelViewProjection(), 0, 0), (tmmath::vector3r{-1, -1, 0}));
    EXPECT_FLOAT_EQ(pixels.getPixelProjection()[0], 0.02f);
    EXPECT_FLOAT_EQ(pixels.getPixelProjection()[12], -1.0f);
    EXPECT_FLOAT_EQ(pixels.getCentimetreProjection()[0], 2.0f / (0.026458332f * 100.0f));
    EXPECT_EQ(pixels.getProjectionKind(), 2);
    const float st[4] = {50, 50, 50, 50};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(pixels.getScreenTransform()[k], st[k]);

    const float viewport[4] = {0.5f, 0.5f, 100.7f, 50.2f};
    const float dpi = 0.0f;
    const CTransformState odd(3, viewport, &dpi, tmmath::IdentityMatrix, 0, tmmath::IdentityMatrix,
                              tmmath::IdentityMatrix);
    const float expected[4] = {50, 50, 25, 25};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(odd.getScreenTransform()[k], expected[k]);
    EXPECT_EQ(odd.getCentimetreProjection()[0], 0.0f) << "zero density: zero scale, not infinity";
    const CTransformState copy(0, odd);
    EXPECT_EQ(copy.getScreenTransform()[2], 25.0f);
    EXPECT_EQ(CTransformState::ortho(1, 1, 0, 2)[0], 0.0f);
    EXPECT_EQ(CTransformState::ortho(1, 1, 0, 2)[12], 0.0f);
}

TEST(TransformStateTest, StacksRestoreWhatWasPushed)
{
    CTransformState state(0);
    const matrix4r p1 = scale(2), p2 = scale(3);
    state.setProjection(p1, 0, true); // saves the default (identity, kind 2)
    state.setProjection(p2, 1, true); // saves (p1, kind 0)
    state.setProjection(p2, 2, false);
    state.popProjection();
    EXPECT_EQ(state.getProjection(), p1);
    EXPECT_EQ(state.getProjectionKind(), 0);
    state.popProjection();
    EXPECT_EQ(state.getProjection(), tmmath::IdentityMatrix);
    EXPECT_EQ(state.getProjectionKind(), 2);
    state.popProjection();
    EXPECT_EQ(state.getProjectionKind(), 2) << "an empty stack pops nothing";

    state.setView(translation(1, 0, 0), true);
    state.multiplyModel(scale(2), true);
    state.multiplyModel(translation(1, 0, 0), false);
    EXPECT_EQ(project(state.getModelViewProjection(), 1, 0), (tmmath::vector3r{5, 0, 0}))
        << "model × m: the translation applies first, then the scale, then the view";
    state.popModel();
    state.popView();
    EXPECT_EQ(state.getModelViewProjection(), tmmath::IdentityMatrix);
    state.popModel();
    state.popView();
}

TEST(TransformStateTest, ModesCombineTheirOwnProjection)
{
    const float viewport[4] = {0, 0, 200, 100};
    const float dpi = 254.0f;
    const matrix4r projection = scale(0.5f);
    const CTransformState world(0, viewport, &dpi, projection, 0, translation(0, 0, 0), tmmath::IdentityMatrix);
    EXPECT_EQ(project(world.getModelViewProjection(), 2, 2), (tmmath::vector3r{1, 1, 0}));
    const CTransformState pixels(2, world);
    EXPECT_EQ(project(pixels.getModelViewProjection(), 200, 100), (tmmath::vector3r{1, 1, 0}));
    EXPECT_EQ(pixels.getProjection(), projection) << "kept though not used";
    EXPECT_EQ(pixels.getViewProjection(), world.getViewProjection());
    const CTransformState centimetres(3, world);
    EXPECT_EQ(project(centimetres.getModelViewProjection(), 2, 1), (tmmath::vector3r{1, 1, 0})) << "1 cm = 100 dots";
    const CTransformState device(4, world);
    EXPECT_EQ(device.getModelViewProjection(), tmmath::IdentityMatrix);
    const CTransformState high(8 + 2, world);
    EXPECT_EQ(high.getModelViewProjection(), pixels.getModelViewProjection()) << "only the low three bits count";
    const CTransformState five(5, world);
    EXPECT_EQ(five.getModelViewProjection(), world.getModelViewProjection());
}

TEST(TransformStateTest, PivotModeActsAboutTheTranslation)
{
    CTransformState state(1);
    state.setModel(translation(3, 4, 5), false);
    EXPECT_EQ(state.getModelViewProjection(), tmmath::IdentityMatrix) << "a pure translation has no effect";

    state.setProjection(tmmath::IdentityMatrix, 0, false);
    matrix4r model = translation(1, 1, 0);
    model[15] = 2;
    state.setModel(model, false);
    // Under projection kind 0 the linear part is doubled (model[15]) about (1, 1): (2, 1) → (3, 1).
    const tmmath::vector3r p = state.getModelViewProjection().transformPoint({2, 1, 0});
    EXPECT_EQ(p, (tmmath::vector3r{3, 1, 0}));
    state.setProjection(tmmath::IdentityMatrix, 2, false);
    EXPECT_EQ(state.getModelViewProjection().transformPoint({2, 1, 0}), (tmmath::vector3r{2, 1, 0}))
        << "other projection kinds do not scale";
}

} // namespace
