#include "engine/models/CameraProjection.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace tme::tmrender;

namespace {

// A camera at (0, −10, 10) looking along +y, level: right +x, up +z.
CameraProjection Level(int kind)
{
    return CameraProjection(kind, {0, -10, 10}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1});
}

} // namespace

TEST(CameraProjections, KindsRotationAndPseudoAngles)
{
    for (int kind : {3, -1}) {
        try {
            Level(kind);
            ADD_FAILURE() << kind;
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()), "CameraProjection: unknown projection type");
        }
    }
    EXPECT_EQ(Level(1).orthographic, 1);
    EXPECT_EQ(Level(2).orthographic, 1);
    const CameraProjection down(0, {0, 0, 10}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0});
    EXPECT_EQ(std::vector<float>(down.rotation, down.rotation + 4), (std::vector<float>{1, 0, 0, 1}));

    const CameraProjection perspective = Level(0);
    const std::pair<tmmath::vector2r, float> angles[] = {
        {{1, 0}, 0.0f}, {{0, -1}, 1.0f}, {{-1, 0}, 2.0f}, {{0, 1}, 3.0f}, {{0, 0}, 1.0f}, {{1, 1}, 3.5f}};
    for (const auto& c : angles)
        EXPECT_EQ(perspective.pseudoAngle(c.first), c.second) << c.first.x << " " << c.first.y;
}

TEST(CameraProjections, ProjectionInFrontAndBehind)
{
    const CameraProjection perspective = Level(0);
    const tmmath::vector2r ahead = perspective.project({2, 0, 10});
    EXPECT_FLOAT_EQ(ahead.x, 0.2f);
    EXPECT_FLOAT_EQ(ahead.y, 0.0f);
    const tmmath::vector2r behind = perspective.project({2, -20, 5});
    EXPECT_EQ(behind.x, tmmath::hardfloat::real32_t::Max);
    EXPECT_EQ(behind.y, -tmmath::hardfloat::real32_t::Max);
    const tmmath::vector2r flat = Level(1).project({2, 0, 12});
    EXPECT_EQ(flat.x, 2.0f);
    EXPECT_EQ(flat.y, 2.0f);

    Prism box;
    box.footprint = {{-1, 0}, {1, 0}, {1, 2}, {-1, 2}};
    box.height = 10;
    const tmmath::rect2r bounds = Level(1).projectedBounds(box);
    EXPECT_EQ(bounds.minX, -1.0f);
    EXPECT_EQ(bounds.maxX, 1.0f);
    EXPECT_EQ(bounds.minY, -10.0f);
    EXPECT_EQ(bounds.maxY, 0.0f);
    tmmath::rect2r target{0, 0, 0, 0};
    CameraProjection::uniteRects(bounds, target);
    EXPECT_EQ(target.minY, -10.0f);
}

TEST(CameraProjections, SilhouettesAndTheirOrder)
{
    const CameraProjection perspective = Level(0);
    Prism near;
    near.footprint = {{-1, 0}, {1, 0}, {1, 2}, {-1, 2}};
    Prism far = near;
    for (auto& point : far.footprint)
        point.y += 10;
    const Silhouette a = perspective.silhouette(near);
    const Silhouette b = perspective.silhouette(far);
    ASSERT_EQ(a.degenerate, 0);
    EXPECT_LT(a.lo, a.hi);
    // The ends are the extreme corners pulled 1% towards the middle of their neighbours: the
    // corner (−1, 0), seen from the eye as (−1, 10), with neighbours (−1, 12) and (1, 10).
    EXPECT_FLOAT_EQ(a.x1, -0.99f);
    EXPECT_FLOAT_EQ(a.y1, 10.01f);
    EXPECT_NE(perspective.compareSilhouettes(a, b), 0);
    EXPECT_EQ(perspective.compareSilhouettes(a, a), 0);
    EXPECT_EQ(perspective.compareSilhouettes(a, b), -perspective.compareSilhouettes(b, a));
    EXPECT_EQ(perspective.silhouette(Prism()).degenerate, 1);

    // Intervals across the wrap of the pseudo-angle meet only in perspective.
    Silhouette wrapA;
    wrapA.degenerate = 0;
    wrapA.lo = 3.9f;
    wrapA.hi = 4.1f;
    wrapA.x2 = 1;
    Silhouette wrapB = wrapA;
    wrapB.lo = 0.0f;
    wrapB.hi = 0.05f;
    wrapB.y1 = 1;
    EXPECT_NE(perspective.compareSilhouettes(wrapA, wrapB), 0);
    EXPECT_EQ(Level(1).compareSilhouettes(wrapA, wrapB), 0);
    wrapA.hi = 3.95f;
    EXPECT_EQ(perspective.compareSilhouettes(wrapA, wrapB), 0);
}
