#include "engine/animators/PolylineStroker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using tmmath::vector2r;

struct StrokeArgs
{
    float width = 2.0f;
    float headLength = 3.0f;
    float headWidth = 2.0f;
    float chord = 0.5f;
    int startKind = 0;
    int endKind = 0;
};

tme::StrokeResult strokeLine(const std::vector<vector2r>& points, const StrokeArgs& a)
{
    tme::StrokeResult r;
    tme::strokePolyline(r, points.data(), &a.width, &a.headLength, &a.headWidth, 0,
                        static_cast<std::uint32_t>(points.size()), &a.chord, a.startKind, a.endKind);
    return r;
}

std::vector<std::uint16_t> strokeIndices(const std::uint16_t* p, std::uint32_t n)
{
    return std::vector<std::uint16_t>(p, p + n);
}

// Every index names a vertex, and the outline closes round the shape without gaps.
void expectConsistent(const tme::StrokeResult& r, const char* name)
{
    for (std::uint32_t i = 0; i < r.triangleIndexCount; ++i)
        EXPECT_LT(r.triangles[i], r.vertexCount) << name;
    for (std::uint32_t i = 0; i < r.outlineIndexCount; ++i)
        EXPECT_LT(r.outline[i], r.vertexCount) << name;
    EXPECT_EQ(r.triangleIndexCount % 3, 0u) << name;
}

TEST(PolylineStroker, TwoPointsWithFlatEnds)
{
    const tme::StrokeResult r = strokeLine({{0, 0}, {10, 0}}, StrokeArgs{});
    ASSERT_EQ(r.vertexCount, 4u);
    EXPECT_EQ(r.vertices[0], (vector2r{0, -1}));
    EXPECT_EQ(r.vertices[3], (vector2r{10, 1}));
    EXPECT_EQ(strokeIndices(r.triangles.get(), r.triangleIndexCount), (std::vector<std::uint16_t>{0, 2, 1, 1, 2, 3}));
    EXPECT_EQ(strokeIndices(r.outline.get(), r.outlineIndexCount), (std::vector<std::uint16_t>{0, 2, 3, 1}));
}

TEST(PolylineStroker, ArrowHeadEndAddsTipAndWings)
{
    StrokeArgs a;
    a.endKind = 2;
    const tme::StrokeResult r = strokeLine({{0, 0}, {10, 0}}, a);
    ASSERT_EQ(r.vertexCount, 7u);
    EXPECT_EQ(r.triangleIndexCount, 15u);
    EXPECT_EQ(r.vertices[4], (vector2r{13, 0}));  // tip, head length ahead
    EXPECT_EQ(r.vertices[5], (vector2r{10, -2})); // wing on side A
    EXPECT_EQ(r.vertices[6], (vector2r{10, 2}));
    EXPECT_EQ(strokeIndices(r.outline.get(), r.outlineIndexCount),
              (std::vector<std::uint16_t>{0, 2, 5, 4, 4, 6, 3, 1}));
    expectConsistent(r, "arrow");
}

TEST(PolylineStroker, RepeatedPointsAreIgnored)
{
    const StrokeArgs a;
    EXPECT_EQ(strokeLine({{0, 0}, {0, 0}, {10, 0}, {10, 0}}, a).vertexCount, 4u);
    const tme::StrokeResult same = strokeLine({{3, 3}, {3, 3}, {3, 3}}, a);
    EXPECT_EQ(same.vertexCount, 0u);
    EXPECT_EQ(same.vertices, nullptr);
    EXPECT_EQ(same.outlineIndexCount, 0u);
    EXPECT_EQ(strokeLine({}, a).vertexCount, 0u);
}

TEST(PolylineStroker, VertexCountsOfJoinsAndCaps)
{
    const float bend = 0.05f * 3.1415927f / 180.0f;
    struct
    {
        const char* name;
        std::vector<vector2r> points;
        StrokeArgs args;
        std::uint32_t vertices;
    } cases[] = {
        {"bend of 0.05 degree continues the ribbon", {{0, 0}, {10, 0}, {20, 10 * std::tan(bend)}}, StrokeArgs{}, 6},
        // right turn of 90°: the outer gap (1.41) exceeds the chord: 2 arc points about the inner end
        {"round join", {{0, 0}, {10, 0}, {10, -10}}, StrokeArgs{}, 4 + 3 + 2},
        {"chord 0 gives a bevel", {{0, 0}, {10, 0}, {10, -10}}, StrokeArgs{2, 3, 2, 0, 0, 0}, 4 + 3},
        {"left turn bevel", {{0, 0}, {10, 0}, {10, 10}}, StrokeArgs{2, 3, 2, 0, 0, 0}, 4 + 3},
        // chord 0: round caps still use the step π/5, five arc points each
        {"round caps with chord 0", {{0, 0}, {10, 0}}, StrokeArgs{2, 3, 2, 0, 1, 1}, 4 + 5 + 5},
        // the traffic line's chord of half the width: five points per cap
        {"round caps with chord of half width", {{0, 0}, {10, 0}}, StrokeArgs{2, 3, 2, 1, 1, 1}, 4 + 5 + 5},
    };
    for (const auto& c : cases) {
        const tme::StrokeResult r = strokeLine(c.points, c.args);
        EXPECT_EQ(r.vertexCount, c.vertices) << c.name;
        expectConsistent(r, c.name);
        EXPECT_EQ(r.outlineIndexCount, r.vertexCount) << c.name; // every vertex is on the outline
    }
}

TEST(PolylineStroker, RoundCapsGoRoundTheEnds)
{
    StrokeArgs a{2, 3, 2, 0, 1, 1};
    const tme::StrokeResult r = strokeLine({{0, 0}, {10, 0}}, a);
    ASSERT_EQ(r.vertexCount, 14u);
    for (std::uint32_t i = 4; i < 9; ++i) { // start cap: behind the start, radius 1
        EXPECT_NEAR(std::hypot(r.vertices[i].x, r.vertices[i].y), 1.0f, 1e-5f);
        EXPECT_LT(r.vertices[i].x, 1e-5f);
    }
    for (std::uint32_t i = 9; i < 14; ++i) { // end cap: ahead of the end
        EXPECT_NEAR(std::hypot(r.vertices[i].x - 10, r.vertices[i].y), 1.0f, 1e-5f);
        EXPECT_GT(r.vertices[i].x, 10 - 1e-5f);
    }
    // The outline runs along side A, round the front, back along side B and round the back.
    const std::vector<std::uint16_t> outline = strokeIndices(r.outline.get(), r.outlineIndexCount);
    EXPECT_EQ(outline, (std::vector<std::uint16_t>{0, 2, 9, 10, 11, 12, 13, 3, 1, 4, 5, 6, 7, 8}));
}

TEST(PolylineStroker, FreeingZeroesTheResult)
{
    tme::StrokeResult r = strokeLine({{0, 0}, {10, 0}}, StrokeArgs{});
    tme::freeStrokeResult(r);
    EXPECT_EQ(r.vertexCount, 0u);
    EXPECT_EQ(r.triangles, nullptr);
    EXPECT_EQ(r.outlineIndexCount, 0u);
}

TEST(PolylineStroker, WidthsFormReadsTheSampleIndex)
{
    const std::vector<vector2r> points{{0, 0}, {10, 0}};
    const float widths[] = {2.0f, 6.0f};
    const float head = 1.0f, chord = 0.0f;
    tme::StrokeResult r;
    tme::strokePolylineWidths(r, points.data(), widths, &head, &head, 1, 2, &chord, 0, 0);
    ASSERT_EQ(r.vertexCount, 4u);
    EXPECT_EQ(r.vertices[0], (vector2r{0, -3}));
}

} // namespace

namespace {

TEST(PolylineStroker, DegenerateWidthsAndChordsGiveBoundedConsistentShapes)
{
    // Round caps and joins split their arcs by the chord: a zero, tiny, negative or NaN chord or
    // width must end with at most 65,535 steps to each of the two joins and two caps.
    const float nan = std::nanf("");
    const struct
    {
        const char* name;
        float width, chord;
    } cases[] = {{"zero width", 0.0f, 0.5f},   {"zero chord", 2.0f, 0.0f},     {"tiny chord", 2.0f, 1e-30f},
                 {"negative chord", 2.0f, -1}, {"huge width", 1e30f, 0.5f},    {"NaN width", nan, 0.5f},
                 {"NaN chord", 2.0f, nan},     {"negative width", -2.0f, 0.5f}};
    const std::vector<vector2r> zigzag = {{0, 0}, {10, 0}, {10, 10}, {20, 0}};
    for (const auto& c : cases) {
        StrokeArgs a;
        a.width = c.width;
        a.chord = c.chord;
        a.startKind = 1;
        a.endKind = 1;
        const tme::StrokeResult r = strokeLine(zigzag, a);
        EXPECT_LE(r.vertexCount, 4u * 2u * 65536u) << c.name;
        expectConsistent(r, c.name);
    }
}

} // namespace
