#include "engine/animators/EntranceArrowGeometry.h"

#include "engine/data/SharedStream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using tmmath::vector2r;

tme::EntranceArrowParameters arrowParameters(float width, float border)
{
    tme::EntranceArrowParameters p;
    p.width = width;
    p.borderWidth = border;
    p.tipHeightMultiplier = 1.0f;
    p.wingWidthMultiplier = 1.0f;
    p.wingHeightMultiplier = 0.0f;
    return p;
}

void expectOffset(const vector2r& actual, float x, float y, const std::string& what)
{
    EXPECT_NEAR(actual.x, x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, y, 1e-5f) << what;
}

TEST(EntranceArrowGeometry, RoundJoinArcIsNineEvenlySpacedUnitVectors)
{
    std::vector<vector2r> arc{{7, 7}};
    tme::roundJoinArc({1, 0}, {0, 1}, arc);
    ASSERT_EQ(arc.size(), 10u);
    for (int k = 0; k < 9; ++k) {
        const float a = 3.14159265f / 2 * k / 8;
        expectOffset(arc[1 + k], std::cos(a), std::sin(a), "arc " + std::to_string(k));
    }
}

TEST(EntranceArrowGeometry, TwoPointArrowWithoutBorder)
{
    tme::WideArrowGeometry g;
    tme::buildArrow({{0, 0}, {10, 0}}, arrowParameters(2, 0), false, g);
    // Shaft from one half-width behind the start to the base at −2d; tip on the end point; wings
    // at −3d ± 2L.
    const std::vector<vector2r> expected{{-1, -1}, {-1, 1}, {-2, -1}, {-2, 1}, {0, 0},
                                         {-3, 2},  {0, 0},  {0, 0},   {-2, -1}, {-3, -2}};
    ASSERT_EQ(g.offsets.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        expectOffset(g.offsets[i], expected[i].x, expected[i].y, "offset " + std::to_string(i));
    EXPECT_EQ(g.pointIndex, (std::vector<std::uint16_t>{0, 0, 1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(g.outline, (std::vector<std::uint16_t>{1, 3, 5, 6, 6, 9, 2, 0, 1}));
}

TEST(EntranceArrowGeometry, JoinsOfThePath)
{
    struct { const char* name; std::vector<vector2r> path; std::size_t offsets; } cases[] = {
        {"straight: the middle point adds nothing", {{0, 0}, {5, 0}, {10, 0}}, 4},
        {"doubling back adds nothing", {{0, 0}, {10, 0}, {0, 0}}, 4},
        {"a turn adds nine pairs", {{0, 0}, {10, 0}, {10, 10}}, 4 + 18},
        {"one point", {{0, 0}}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tme::strokePath(c.path).offsets.size(), c.offsets) << c.name;
}

TEST(EntranceArrowGeometry, LeftTurnHasMitreLeftAndArcRight)
{
    const tme::ArrowStroke s = tme::strokePath({{0, 0}, {10, 0}, {10, 10}});
    ASSERT_EQ(s.right.size(), 1u + 9u + 1u);
    ASSERT_EQ(s.left.size(), 1u + 9u + 1u);
    for (std::size_t k = 1; k <= 9; ++k) {
        // the right normals of (1, 0) and (0, 1) are (0, −1) and (1, 0)
        const float a = -3.14159265f / 2 + 3.14159265f / 2 * (k - 1) / 8;
        expectOffset(s.offsets[s.right[k]], std::cos(a), std::sin(a), "arc " + std::to_string(k));
        expectOffset(s.offsets[s.left[k]], -1, 1, "mitre");
        EXPECT_EQ(s.pointIndex[s.right[k]], 1);
    }
}

TEST(EntranceArrowGeometry, BorderedArrowIsOneClosedLoopAroundShaftAndFannedHead)
{
    const tme::EntranceArrowParameters p = arrowParameters(3, 1); // c = 0.5
    tme::WideArrowGeometry g;
    tme::buildArrow({{0, 0}, {10, 0}}, p, true, g);
    ASSERT_GT(g.offsets.size(), 4u);
    EXPECT_EQ(g.pointIndex.size(), g.offsets.size());
    ASSERT_GE(g.outline.size(), 3u);
    EXPECT_EQ(g.outline.front(), g.outline.back());
    for (std::uint16_t i : g.outline)
        EXPECT_LT(i, g.offsets.size());
    // The head is a fan from its base B = −2.5d.
    std::size_t atBase = 0;
    for (std::size_t i = 4; i < g.offsets.size(); ++i) {
        EXPECT_EQ(g.pointIndex[i], 1);
        if (std::fabs(g.offsets[i].x + 2.5f) < 1e-5f && std::fabs(g.offsets[i].y) < 1e-5f)
            ++atBase;
    }
    EXPECT_GT(atBase, 0u);
    // The border reaches one ratio beyond the tip, and the head's border stays out of the shaft:
    // no vertex of the outline lies behind the shaft's end within the shaft's width.
    float maxX = -1e9f;
    for (const vector2r& v : g.offsets)
        maxX = std::max(maxX, v.x);
    EXPECT_NEAR(maxX, 0.0f, 0.5f + 1e-4f);
    const float shaftEnd = std::max(g.offsets[2].x, g.offsets[3].x);
    for (std::size_t i = 4; i < g.offsets.size(); ++i)
        if (std::fabs(g.offsets[i].y) < 1.5f - 1e-4f && !(std::fabs(g.offsets[i].x + 2.5f) < 1e-5f))
            EXPECT_GE(g.offsets[i].x, shaftEnd - 1e-4f) << "vertex " << i;
}

TEST(EntranceArrowGeometry, StreamFormsReadPositionsAtTheStride)
{
    // Format 1: x, y, z per vertex, 12 bytes.
    const float xyz[] = {100, 100, 9, 0, 0, 9, 10, 0, 9, 55, 55, 9};
    tme::tmrender::SVertexStream stream;
    stream.assign(reinterpret_cast<std::uint8_t*>(const_cast<float*>(xyz)), 4, 1, true);
    tme::WideArrowGeometry range, indexed, plain;
    tme::buildArrowFromRange(range, stream, 1, 2, arrowParameters(2, 0), false);
    const std::uint16_t indices[] = {1, 2};
    tme::buildArrowFromIndices(indexed, stream, indices, 2, arrowParameters(2, 0), false);
    tme::buildArrow({{0, 0}, {10, 0}}, arrowParameters(2, 0), false, plain);
    EXPECT_EQ(range.sourceIndices, (std::vector<std::uint16_t>{1, 2}));
    EXPECT_EQ(indexed.sourceIndices, (std::vector<std::uint16_t>{1, 2}));
    EXPECT_EQ(range.offsets, plain.offsets);
    EXPECT_EQ(indexed.offsets, plain.offsets);

    tme::WideArrowGeometry one;
    tme::buildArrowFromRange(one, stream, 3, 1, arrowParameters(2, 0), false);
    EXPECT_TRUE(one.offsets.empty());
    EXPECT_EQ(one.sourceIndices, (std::vector<std::uint16_t>{3}));
}

TEST(EntranceArrowGeometry, PointsPastTheStreamGiveNothing)
{
    const float xy[] = {0, 0, 10, 0};
    tme::tmrender::SVertexStream stream;
    stream.assign(reinterpret_cast<std::uint8_t*>(const_cast<float*>(xy)), 2, 0, true);
    tme::WideArrowGeometry g;
    tme::buildArrowFromRange(g, stream, 1, 2, arrowParameters(2, 0), false);
    EXPECT_TRUE(g.offsets.empty());
    EXPECT_TRUE(g.sourceIndices.empty());
    const std::uint16_t indices[] = {0, 7};
    tme::buildArrowFromIndices(g, stream, indices, 2, arrowParameters(2, 0), false);
    EXPECT_TRUE(g.offsets.empty());
    tme::buildArrowFromRange(g, stream, 0xFFFFFFFFu, 2, arrowParameters(2, 0), false);
    EXPECT_TRUE(g.offsets.empty());
}

} // namespace
