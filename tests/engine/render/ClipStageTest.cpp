#include "engine/render/software/CBRRasterizer.h"
#include "tests/engine/render/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace rendertest;

TEST(ClipStage, TriangleAcrossOnePlaneIsTwoFanTrianglesWithoutADoubledEdge)
{
    // Homogeneous, then affine: one vertex beyond y = -w.
    RecordFrame f(40, 40);
    const auto a = f.clip(-0.6f, -1.8f, 0, 1), b = f.clip(0.7f, 0.2f, 0, 1), c = f.clip(-0.5f, 0.8f, 0, 1);
    ASSERT_FALSE(f.records[a].inside);
    SBRDrawContext context = f.context();
    SBRVertex polygon[16];
    EXPECT_EQ(P1::Clip::clipTriangle(f.stage, f.records[a], f.records[b], f.records[c], polygon), 4);
    P1::rasterizeTriangle(context, a, b, c);
    int drawn = 0;
    for (int row = 0; row < 46; ++row)
        for (int column = 0; column < 46; ++column) {
            ASSERT_LE(f.pixel(row, column), 1u);
            drawn += f.pixel(row, column) != 0;
            if (row < 3)
                ASSERT_EQ(f.pixel(row, column), 0u) << "nothing beyond the plane";
        }
    EXPECT_GT(drawn, 200);
    RecordFrame g(40, 40);
    const auto a2 = g.clip(-0.6f, -1.8f), b2 = g.clip(0.7f, 0.2f), c2 = g.clip(-0.5f, 0.8f);
    SBRDrawContext affine = g.context();
    P5::rasterizeTriangle(affine, a2, b2, c2);
    for (int row = 0; row < 46; ++row)
        for (int column = 0; column < 46; ++column)
            ASSERT_EQ(g.pixel(row, column), f.pixel(row, column)) << "w = 1 clips alike";
}

TEST(ClipStage, NearPlaneMakesAQuadrilateral)
{
    RecordFrame f(40, 40);
    // z beyond -w for one vertex; the three-component member clips it.
    const auto a = f.clip(-0.5f, -0.5f, -2.0f, 1), b = f.clip(0.5f, -0.5f, 0, 1), c = f.clip(0, 0.5f, 0, 1);
    SBRVertex polygon[16];
    EXPECT_EQ(P2::Clip::clipTriangle(f.stage, f.records[a], f.records[b], f.records[c], polygon), 4);
    SBRDrawContext context = f.context();
    P2::rasterizeTriangle(context, a, b, c);
    for (int row = 0; row < 46; ++row)
        for (int column = 0; column < 46; ++column)
            ASSERT_LE(f.pixel(row, column), 1u);
    EXPECT_GT(f.changed(), 50);
}

TEST(ClipStage, DropsWhatLiesBeyondAPlane)
{
    RecordFrame f(40, 40);
    const auto a = f.clip(1.2f, 0, 0, 1), b = f.clip(1.5f, 0.5f, 0, 1), c = f.clip(1.1f, -0.9f, 0, 1);
    const auto onPlane = f.clip(1.0f, 0.2f, 0, 1);
    f.records[onPlane].inside = 0; // exactly on x = +w, not marked inside
    const auto inside = f.clip(0, 0, 0, 1);
    SBRDrawContext context = f.context();
    P1::rasterizeTriangle(context, a, b, c);
    P1::rasterizeLine(context, a, b);
    P1::rasterizeLine(context, onPlane, b);
    P1::rasterizeLine(context, b, onPlane);
    EXPECT_EQ(f.changed(), 0);
    P1::rasterizeLine(context, inside, b);
    EXPECT_GT(f.changed(), 0);
}

TEST(ClipStage, ClippedEndpointLiesExactlyOnThePlaneAndInsideRecordsStay)
{
    RecordFrame f(40, 40);
    const auto a = f.clip(0.1f, 0.2f, 0, 1.3f), b = f.clip(2.7f, 0.4f, 0, 0.9f);
    SBRVertex first = f.records[a], second = f.records[b];
    // An inside record a rounding error beyond the plane is not moved.
    first.clipX = 1.3000001f;
    ASSERT_TRUE(P1::Clip::clipLine(f.stage, first, second));
    EXPECT_EQ(first.clipX, 1.3000001f);
    EXPECT_EQ(first.screenX, f.records[a].screenX);
    EXPECT_EQ(second.clipX, second.clipW) << "bit for bit on x = +w";
    EXPECT_FALSE(second.inside);
    EXPECT_TRUE(std::isfinite(second.screenX));
}

TEST(ClipStage, NonFiniteAndNonPositiveWNeverReachTheFill)
{
    const float nan = std::nanf(""), inf = INFINITY;
    struct Case
    {
        float x, y, z, w;
    } cases[] = {{nan, 0, 0, 1}, {0, inf, 0, 1}, {0, 0, 0, nan}, {0, 0, 0, 0}, {0.5f, 0.5f, 0, -1e-30f},
                 {1e30f, 1e30f, 0, 1e-30f}, {0, 0, nan, 1}, {-inf, inf, 0, inf}};
    for (const Case& c : cases) {
        RecordFrame f(40, 40);
        const auto bad = f.clip(c.x, c.y, c.z, c.w);
        f.records[bad].inside = 0;
        const auto b = f.clip(0.5f, -0.5f, 0, 1), d = f.clip(-0.5f, 0.5f, 0, 1);
        SBRDrawContext context = f.context();
        for (auto draw : {P1::rasterizeTriangle, P2::rasterizeTriangle, P3::rasterizeTriangle, G1::rasterizeTriangle,
                          G2::rasterizeTriangle, P5::rasterizeTriangle, P6::rasterizeTriangle})
            draw(context, bad, b, d);
        for (auto line : {P1::rasterizeLine, P2::rasterizeLine, G2::rasterizeLine, P6::rasterizeLine})
            line(context, bad, b);
        // Whatever was drawn stays in the planes (AddressSanitizer watches) and is finite work.
        SUCCEED();
    }
}

// Huge and random clip coordinates: every write lands in the planes.
TEST(ClipStage, RandomExtremeRecordsStayInThePlanes)
{
    std::mt19937 random(99);
    std::uniform_real_distribution<float> unit(-1, 1);
    std::uniform_int_distribution<int> exponent(-40, 40);
    for (int i = 0; i < 3000; ++i) {
        RecordFrame f(8, 8, 0xFFFFFFFF);
        std::uint32_t v[3];
        for (auto& n : v) {
            n = f.clip(unit(random) * std::ldexp(1.0f, exponent(random)), unit(random) * std::ldexp(1.0f, exponent(random)),
                       unit(random), unit(random) * std::ldexp(1.0f, exponent(random)));
        }
        SBRDrawContext context = f.context();
        P1::rasterizeTriangle(context, v[0], v[1], v[2]);
        G2::rasterizeTriangle(context, v[0], v[1], v[2]);
        P7::rasterizeTriangle(context, v[0], v[1], v[2]);
        P1::rasterizeLine(context, v[0], v[1]);
        G2::rasterizeLine(context, v[1], v[2]);
        P8::rasterizeLine(context, v[2], v[0]);
    }
}

TEST(ClipStage, RecordsMadeExactlyOnAPlaneKeepThePolygon)
{
    // The edges of this triangle cross the plane y = -w exactly at the corners (-1, -1) and
    // (1, -1) of the clip square: those records lie on x = -w and x = +w. The clipped polygon
    // still covers the whole square.
    RecordFrame f(64, 64);
    const auto a = f.clip(-2, -2), b = f.clip(2.5f, -0.5f), c = f.clip(-0.5f, 2.5f);
    SBRDrawContext context = f.context();
    SBRVertex polygon[16];
    EXPECT_GE(P1::Clip::clipTriangle(f.stage, f.records[a], f.records[b], f.records[c], polygon), 4);
    P1::rasterizeTriangle(context, a, b, c);
    EXPECT_EQ(f.pixel(35, 35), 1u);
    int drawn = 0;
    for (int row = 3; row < 67; ++row)
        for (int column = 3; column < 67; ++column)
            drawn += f.pixel(row, column) == 1;
    EXPECT_GE(drawn, 64 * 64 - 64) << "all but a corner sliver";
    EXPECT_EQ(f.changed(), drawn);
}

TEST(ClipStage, ACornerOnAPlaneBeforeAnOutsideOneStays)
{
    // a lies on y = -1 (and beyond x = +1), b beyond y = -1, c inside: the plane y = -1 keeps
    // c, a and the crossing on b → c; a is not dropped, so the polygon is c, (1, -0.25),
    // (1, -1), (0, -1) after the plane x = +1.
    for (bool homogeneous : {true, false}) {
        RecordFrame f(40, 40);
        const auto a = f.clip(2, -1), b = f.clip(0, -2), c = f.clip(0, 0.5f);
        SBRDrawContext context = f.context();
        SBRVertex polygon[16];
        const int n = homogeneous
                          ? P1::Clip::clipTriangle(f.stage, f.records[a], f.records[b], f.records[c], polygon)
                          : P5::Clip::clipTriangle(f.stage, f.records[a], f.records[b], f.records[c], polygon);
        ASSERT_EQ(n, 4);
        EXPECT_EQ(polygon[2].clipX, 1.0f);
        EXPECT_EQ(polygon[2].clipY, -1.0f);
        if (homogeneous)
            P1::rasterizeTriangle(context, a, b, c);
        else
            P5::rasterizeTriangle(context, a, b, c);
        // Screen x 23 … 43, y 3 … 33: half the width, three eighths of the height.
        EXPECT_GT(f.changed(), 250);
        EXPECT_EQ(f.pixel(10, 30), 1u);
    }
}
