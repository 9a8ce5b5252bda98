#include "engine/animators/DirectionalGeometryAnimator.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(DirectionalShape, ArrowOfMoveRadius300)
{
    const tme::DirectionalShape a = tme::directionalArrowShape(300);
    ASSERT_EQ(a.vertices.size(), 6u);
    EXPECT_EQ(a.vertices[0], (tmmath::vector2r{0, 0.0507965087890625f}));
    EXPECT_EQ(a.vertices[1], (tmmath::vector2r{0, -0.013916015625f}));
    EXPECT_EQ(a.vertices[2], (tmmath::vector2r{-0.036865234375f, -0.0507965087890625f}));
    EXPECT_EQ(a.vertices[5], (tmmath::vector2r{0.036865234375f, -0.0507965087890625f}));
    ASSERT_EQ(a.primitives.size(), 2u);
    EXPECT_EQ(a.primitives[0].type, 4);
    EXPECT_EQ(a.primitives[0].count, 6u);
    EXPECT_EQ(a.primitives[1].indices, (std::vector<std::uint16_t>{0, 2, 1, 5, 0}));
    EXPECT_EQ(a.primitives[1].colorIndex, 1);
}

TEST(DirectionalShape, RoundMarkerRingsAndPrimitives)
{
    const tme::DirectionalShape full = tme::directionalMarkerShape(100, 100, 100);
    ASSERT_EQ(full.vertices.size(), 48u);
    for (int k = 0; k < 16; ++k) {
        EXPECT_NEAR(std::hypot(full.vertices[3 * k].x, full.vertices[3 * k].y), 0.0152587890625f, 1e-7f);
        EXPECT_EQ(full.vertices[3 * k], full.vertices[3 * k + 2]); // 100 %: the rings coincide
    }
    const tme::DirectionalShape collapsed = tme::directionalMarkerShape(100, 50, 0);
    EXPECT_EQ(collapsed.vertices[5], (tmmath::vector2r{0, 0}));
    EXPECT_NEAR(collapsed.vertices[1].x, 0.0152587890625f / 2, 1e-7f);

    struct { int type; std::uint32_t count; int colour; } expected[] = {
        {5, 34, 2}, {3, 17, 2}, {3, 17, 2}, {5, 34, 3}, {6, 16, 4}, {3, 17, 4}};
    ASSERT_EQ(full.primitives.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(full.primitives[i].type, expected[i].type) << i;
        EXPECT_EQ(full.primitives[i].count, expected[i].count) << i;
        EXPECT_EQ(full.primitives[i].colorIndex, expected[i].colour) << i;
    }
    EXPECT_EQ(full.primitives[0].indices.back(), 1);
    EXPECT_EQ(full.primitives[3].indices.front(), 1);
    EXPECT_EQ(full.primitives[3].indices.back(), 2);
    EXPECT_EQ(full.primitives[5].indices.back(), 2);
}

} // namespace
