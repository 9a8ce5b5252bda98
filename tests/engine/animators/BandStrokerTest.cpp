#include "engine/animators/BandStroker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using tmmath::vector2r;

std::vector<vector2r> bandVertices(const tme::BandStrokeResult& r)
{
    return std::vector<vector2r>(r.vertices.get(), r.vertices.get() + r.count);
}

std::vector<std::uint16_t> bandOutline(const tme::BandStrokeResult& r)
{
    return std::vector<std::uint16_t>(r.outline.get(), r.outline.get() + r.outlineCount);
}

void expectNear(const vector2r& actual, float x, float y, const char* what)
{
    EXPECT_NEAR(actual.x, x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, y, 1e-4f) << what;
}

tme::BandStrokeResult strokeFlat(const std::vector<vector2r>& points, int startType = 0, int endType = 0,
                                 std::uint16_t base = 0)
{
    return tme::strokeBand(points.data(), 1.0f, 0, static_cast<std::uint32_t>(points.size()), 0.5f, startType, endType,
                           base, true);
}

TEST(BandStroker, StraightLineIsFourVerticesWithClosedOutline)
{
    const tme::BandStrokeResult r = strokeFlat({{0, 0}, {10, 0}});
    ASSERT_EQ(r.count, 4u);
    expectNear(r.vertices[0], 0, -0.5f, "B+");
    expectNear(r.vertices[1], 0, 0.5f, "B-");
    expectNear(r.vertices[2], 10, -0.5f, "A+");
    expectNear(r.vertices[3], 10, 0.5f, "A-");
    EXPECT_EQ(std::vector<std::uint16_t>(r.sourceIndex.get(), r.sourceIndex.get() + 4),
              (std::vector<std::uint16_t>{0, 0, 1, 1}));
    EXPECT_EQ(bandOutline(r), (std::vector<std::uint16_t>{0, 2, 3, 1, 0}));
}

TEST(BandStroker, WithoutOutlineLeavesItNull)
{
    const std::vector<vector2r> points{{0, 0}, {10, 0}};
    const tme::BandStrokeResult r = tme::strokeBand(points.data(), 1.0f, 0, 2, 0.5f, 0, 0, 0, false);
    EXPECT_EQ(r.count, 4u);
    EXPECT_EQ(r.outline, nullptr);
    EXPECT_EQ(r.outlineCount, 0u);
}

TEST(BandStroker, SingleVertexYieldsOnlyItsEndCap)
{
    const std::vector<vector2r> one{{3, 4}};
    EXPECT_EQ(strokeFlat(one).count, 0u);
    EXPECT_EQ(strokeFlat(one).outline, nullptr);
    EXPECT_EQ(strokeFlat(one, 0, 1).count, 4u);
    EXPECT_EQ(strokeFlat(std::vector<vector2r>{}, 1, 1).count, 0u);
}

TEST(BandStroker, RepeatedPointsAreSkipped)
{
    const tme::BandStrokeResult repeated = strokeFlat({{0, 0}, {1, 0}, {1, 0}, {2, 0}});
    const tme::BandStrokeResult plain = strokeFlat({{0, 0}, {1, 0}, {2, 0}});
    EXPECT_EQ(bandVertices(repeated), bandVertices(plain));
    EXPECT_EQ(bandOutline(repeated), bandOutline(plain));
}

TEST(BandStroker, JoinsAddArcsOnlyWhereTheOuterGapExceedsTheTolerance)
{
    struct
    {
        const char* name;
        std::vector<vector2r> points;
        std::uint32_t count;
    } cases[] = {
        // left turn of 90°: gap 0.71 > 0.5, k = 2, one arc point plus the inner corner
        {"left 90", {{0, 0}, {10, 0}, {10, 10}}, 4 + 2 + 4},
        // left turn of 50°: gap 0.42, a bevel only
        {"left 50", {{0, 0}, {10, 0}, {10 + 10 * std::cos(0.8726646f), 10 * std::sin(0.8726646f)}}, 8},
        // right turn of 50°: a bevel that repeats the minus-side start once
        {"right 50", {{0, 0}, {10, 0}, {10 + 10 * std::cos(0.8726646f), -10 * std::sin(0.8726646f)}}, 9},
        // right turn of 90°: R twice (first step), the inner corner, then R twice more
        {"right 90", {{0, 0}, {10, 0}, {10, -10}}, 4 + 5 + 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(strokeFlat(c.points).count, c.count) << c.name;

    const tme::BandStrokeResult left = strokeFlat({{0, 0}, {10, 0}, {10, 10}});
    const float h = 0.5f * std::sqrt(0.5f);
    expectNear(left.vertices[4], 10 + h, -h, "arc point at 45°");
    expectNear(left.vertices[5], 10, 0.5f, "inner corner");
    EXPECT_EQ(bandOutline(left), (std::vector<std::uint16_t>{0, 2, 4, 6, 8, 9, 7, 3, 1, 0}));
}

TEST(BandStroker, RoundEndsFollowTheAlternatingAngles)
{
    const tme::BandStrokeResult r = strokeFlat({{0, 0}, {10, 0}}, 1, 1);
    ASSERT_EQ(r.count, 4u + 4u + 4u);
    // The normal is (0, −1); angles counter-clockwise from it, radius 0.5.
    auto at = [](float cx, float degrees) {
        const float a = degrees * 3.14159265f / 180.0f;
        return vector2r{cx + 0.5f * std::sin(a), -0.5f * std::cos(a)};
    };
    const float start[] = {-72, -108, -36, -144};
    for (int i = 0; i < 4; ++i)
        expectNear(r.vertices[i], at(0, start[i]).x, at(0, start[i]).y, "start cap");
    const float end[] = {36, 144, 72, 108};
    for (int i = 0; i < 4; ++i)
        expectNear(r.vertices[8 + i], at(10, end[i]).x, at(10, end[i]).y, "end cap");
    // The outline runs round the back cap, along one side, round the front and back.
    EXPECT_EQ(bandOutline(r), (std::vector<std::uint16_t>{0, 2, 4, 6, 8, 10, 11, 9, 7, 5, 3, 1, 0}));
}

TEST(BandStroker, ArrowEndIsTwiceTheBandWide)
{
    const std::vector<vector2r> points{{0, 0}, {10, 0}};
    const tme::BandStrokeResult r = tme::strokeBand(points.data(), 2.0f, 0, 2, 0.5f, 0, 2, 0, true);
    ASSERT_EQ(r.count, 7u);
    expectNear(r.vertices[4], 10, -2, "right wing");
    expectNear(r.vertices[5], 14, 0, "tip");
    expectNear(r.vertices[6], 10, 2, "left wing");
    EXPECT_EQ(bandOutline(r), (std::vector<std::uint16_t>{0, 2, 4, 5, 6, 3, 1, 0}));
}

TEST(BandStroker, IndexedAndPerVertexWidthForms)
{
    const std::vector<vector2r> points{{5, 5}, {0, 0}, {9, 9}, {10, 0}};
    const std::uint16_t indices[] = {1, 3};
    const tme::BandStrokeResult indexed = tme::strokeIndexedBand(points.data(), indices, 1.0f, 2, 0.5f, 0, 0, 0, true);
    EXPECT_EQ(bandVertices(indexed), bandVertices(strokeFlat({{0, 0}, {10, 0}})));
    EXPECT_EQ(std::vector<std::uint16_t>(indexed.sourceIndex.get(), indexed.sourceIndex.get() + 4),
              (std::vector<std::uint16_t>{1, 1, 3, 3}));

    const std::vector<vector2r> line{{0, 0}, {10, 0}};
    const float widths[] = {2.0f, 4.0f};
    const tme::BandStrokeResult wide = tme::strokeBandWithWidths(line.data(), widths, 0, 2, 0.5f, 0, 0, 0, false);
    expectNear(wide.vertices[0], 0, -1, "start half width 1");
    expectNear(wide.vertices[3], 10, 2, "end half width 2");
}

TEST(BandStroker, IndicesAreOffsetByTheBaseAndWrap)
{
    const tme::BandStrokeResult r = strokeFlat({{0, 0}, {10, 0}}, 0, 0, 65534);
    EXPECT_EQ(bandOutline(r), (std::vector<std::uint16_t>{65534, 0, 1, 65535, 65534}));
}

TEST(BandStroker, ResultOwnershipCanBeTaken)
{
    tme::BandStrokeResult r = strokeFlat({{0, 0}, {10, 0}});
    std::unique_ptr<std::uint16_t[]> taken(r.outline.release());
    r.release();
    EXPECT_EQ(r.count, 0u);
    EXPECT_EQ(r.vertices, nullptr);
    EXPECT_EQ(taken[4], 0);
}

TEST(BandStroker, SignedTurnAngleIsCounterClockwisePositive)
{
    EXPECT_NEAR(tme::signedTurnAngle({1, 0}, {0, 3}), 1.5707964f, 1e-6f);
    EXPECT_NEAR(tme::signedTurnAngle({2, 0}, {0, -1}), -1.5707964f, 1e-6f);
    EXPECT_EQ(tme::signedTurnAngle({0, 0}, {1, 0}), 0.0f);
}

} // namespace

namespace {

TEST(BandStroker, DegenerateWidthsAndTolerancesGiveBoundedBands)
{
    // Joins and round ends are split by the tolerance against the width: a zero, tiny or NaN
    // value must end with at most 65,535 steps to each of the two joins and two ends, and the
    // band's points come from the line's.
    const float nan = std::nanf("");
    const struct
    {
        const char* name;
        float width, tolerance;
    } cases[] = {{"zero width", 0.0f, 0.5f},      {"zero tolerance", 1.0f, 0.0f},  {"tiny tolerance", 1.0f, 1e-30f},
                 {"huge width", 1e30f, 0.5f},     {"NaN width", nan, 0.5f},        {"NaN tolerance", 1.0f, nan},
                 {"negative width", -1.0f, 0.5f}, {"negative tolerance", 1.0f, -1}};
    const std::vector<vector2r> zigzag = {{0, 0}, {10, 0}, {10, 10}, {20, 0}};
    for (const auto& c : cases) {
        tme::BandStrokeResult r = tme::strokeBand(zigzag.data(), c.width, 0, std::uint32_t(zigzag.size()), c.tolerance,
                                                  1, 1, 0, true);
        EXPECT_LE(r.count, 4u * 2u * 65536u) << c.name;
        for (std::uint32_t i = 0; i < r.count; ++i)
            EXPECT_LT(r.sourceIndex[i], zigzag.size()) << c.name;
        r.release();
    }
}

} // namespace
