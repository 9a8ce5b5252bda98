#include "engine/render/software/CBRRasterizer.h"
#include "tests/engine/render/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <random>

using namespace rendertest;

TEST(TriangleFill, TenPixelTriangleCoversItsCentres)
{
    RecordFrame f;
    SBRDrawContext context{};
    const auto a = f.at(1, 1), b = f.at(5, 1), c = f.at(1, 5);
    context = f.context();
    P1::rasterizeTriangle(context, a, b, c);
    const int expected[5][2] = {{0, 0}, {1, 4}, {1, 3}, {1, 2}, {1, 1}}; // columns per row
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column) {
            const bool in = row >= 1 && row <= 4 && column >= expected[row][0] && column <= expected[row][1];
            EXPECT_EQ(f.pixel(row, column), in ? 1u : 0u) << row << "," << column;
        }
    EXPECT_EQ(f.changed(), 10);
}

TEST(TriangleFill, RowBandSliverAndEdgesThroughCentres)
{
    RecordFrame f;
    const auto a = f.at(2, 10.2f), b = f.at(20, 10.4f), c = f.at(9, 10.45f);
    // The left edge passes exactly through the centres of column 4: not drawn; the right edge
    // through those of column 8: drawn.
    const auto l0 = f.at(4.5f, 20), l1 = f.at(8.5f, 20), l2 = f.at(8.5f, 26), l3 = f.at(4.5f, 26);
    SBRDrawContext context = f.context();
    P1::rasterizeTriangle(context, a, b, c);
    EXPECT_EQ(f.changed(), 0);
    P1::rasterizeTriangle(context, l0, l1, l2);
    P1::rasterizeTriangle(context, l2, l3, l0);
    for (int row = 20; row < 26; ++row) {
        EXPECT_EQ(f.pixel(row, 4), 0u);
        for (int column = 5; column <= 8; ++column)
            EXPECT_EQ(f.pixel(row, column), 1u) << row << "," << column;
        EXPECT_EQ(f.pixel(row, 9), 0u);
    }
    EXPECT_EQ(f.changed(), 6 * 4) << "the quad's diagonal is drawn once";
}

// Differential test: random triangles against the centre-rule oracle, counted with a colour of
// alpha 0 that adds 1 per blend.
TEST(TriangleFill, MatchesTheCentreRuleOracle)
{
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        std::mt19937 random(seed);
        std::uniform_real_distribution<float> coordinate(3.0f, 61.0f);
        for (int i = 0; i < 40; ++i) {
            RecordFrame f(58, 58);
            float p[6];
            for (float& v : p)
                v = coordinate(random);
            const auto a = f.at(p[0], p[1]), b = f.at(p[2], p[3]), c = f.at(p[4], p[5]);
            SBRDrawContext context = f.context();
            P1::rasterizeTriangle(context, a, b, c);
            for (int row = 0; row < 64; ++row)
                for (int column = 0; column < 64; ++column) {
                    const int expected = triangleCovers(p[0], p[1], p[2], p[3], p[4], p[5], row, column);
                    if (expected >= 0)
                        ASSERT_EQ(f.pixel(row, column), std::uint32_t(expected))
                            << "seed " << seed << " triangle " << i << " pixel " << row << "," << column;
                    else
                        ASSERT_LE(f.pixel(row, column), 1u);
                }
        }
    }
}

TEST(TriangleFill, MeshesNeverBlendAPixelTwice)
{
    for (unsigned seed : {11u, 12u, 13u}) {
        std::mt19937 random(seed);
        std::uniform_real_distribution<float> jitter(-1.5f, 1.5f);
        RecordFrame f(64, 64);
        std::uint32_t grid[9][9];
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x)
                grid[y][x] = f.at(3 + 8 * x + (x % 8 ? jitter(random) : 0), 3 + 8 * y + (y % 8 ? jitter(random) : 0));
        SBRDrawContext context = f.context();
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                P1::rasterizeTriangle(context, grid[y][x], grid[y][x + 1], grid[y + 1][x + 1]);
                P1::rasterizeTriangle(context, grid[y + 1][x + 1], grid[y + 1][x], grid[y][x]);
            }
        // The mesh covers the square 3..67 exactly once.
        for (int row = 0; row < 70; ++row)
            for (int column = 0; column < 70; ++column) {
                const bool in = row >= 3 && row < 67 && column >= 3 && column < 67;
                ASSERT_EQ(f.pixel(row, column), in ? 1u : 0u) << "seed " << seed << " " << row << "," << column;
            }
    }
}

TEST(TriangleFill, StoreBlendAndDrawingOrder)
{
    struct Case
    {
        const char* name;
        void (*draw)(SBRDrawContext&, std::uint32_t, std::uint32_t, std::uint32_t);
        std::uint32_t colour, once, twice;
    } cases[] = {
        {"store alpha 0", P3::rasterizeTriangle, 0x00102030, 0x00102030, 0x00102030},
        {"blend zero", P1::rasterizeTriangle, 0x00000000, 0xFF808080, 0xFF808080},
        {"blend opaque", P1::rasterizeTriangle, 0xFF102030, 0xFF102030, 0xFF102030},
        {"blend half", P1::rasterizeTriangle, 0x80000000, 0xFF404040, 0xFF202020},
        {"depth-tested blend half", G1::rasterizeTriangle, 0x80000000, 0xFF404040, 0xFF202020},
        {"depth-tested store class blends", G3::rasterizeTriangle, 0x80000000, 0xFF404040, 0xFF202020},
    };
    for (const Case& c : cases) {
        RecordFrame f(16, 16, c.colour);
        f.frame.clearColour(0xFF808080);
        const auto a = f.at(4, 4), b = f.at(12, 4), d = f.at(4, 12);
        SBRDrawContext context = f.context();
        c.draw(context, a, b, d);
        EXPECT_EQ(f.pixel(5, 5), c.once) << c.name;
        c.draw(context, a, b, d);
        EXPECT_EQ(f.pixel(5, 5), c.twice) << c.name;
        EXPECT_EQ(f.pixel(2, 2), 0xFF808080u) << c.name;
    }
    // A later triangle covers an earlier one whatever their depth.
    RecordFrame f(16, 16, 0xFF0000FF);
    const auto a = f.at(4, 4, 0.5f), b = f.at(12, 4, 0.5f), c = f.at(4, 12, 0.5f);
    const auto a2 = f.at(4, 4, 0.9f), b2 = f.at(12, 4, 0.9f), c2 = f.at(4, 12, 0.9f);
    SBRDrawContext context = f.context();
    P2::rasterizeTriangle(context, a, b, c);
    f.program.colour = 0xFF00FF00;
    P2::rasterizeTriangle(context, a2, b2, c2);
    EXPECT_EQ(f.pixel(5, 5), 0xFF00FF00u);
}

TEST(TriangleFill, DepthTestAndBias)
{
    RecordFrame f(16, 16, 0xFF00FF00);
    // A sloped triangle written into the depth plane by another path: drawing it again fails
    // everywhere because of its bias; a nearer copy passes.
    const float depth[3] = {-0.5f, 0.25f, 0.75f};
    const auto a = f.at(3, 3, depth[0]), b = f.at(18, 3, depth[1]), c = f.at(3, 18, depth[2]);
    for (int row = 0; row < f.frame.planeHeight; ++row)
        for (int column = 0; column < f.frame.planeWidth; ++column) {
            // The plane through the three vertices, at the pixel centre.
            const double x = column + 0.5 - 3, y = row + 0.5 - 3;
            const double z = depth[0] + (depth[1] - depth[0]) * x / 15 + (depth[2] - depth[0]) * y / 15;
            f.frame.depthAt(row, column) = std::int32_t(z * 67108864.0);
        }
    SBRDrawContext context = f.context();
    G2::rasterizeTriangle(context, a, b, c);
    EXPECT_EQ(f.changed(), 0);
    const auto a2 = f.at(3, 3, depth[0] - 0.2f), b2 = f.at(18, 3, depth[1] - 0.2f), c2 = f.at(3, 18, depth[2] - 0.2f);
    context = f.context();
    G2::rasterizeTriangle(context, a2, b2, c2);
    EXPECT_GT(f.changed(), 100);
    // Two-component members carry depth 0 whatever the records hold.
    RecordFrame g(16, 16, 0xFF00FF00);
    const auto p = g.at(3, 3, 5.0f), q = g.at(18, 3, -7.0f), r = g.at(3, 18, 1e9f);
    SBRDrawContext gContext = g.context();
    g.frame.clearDepth();
    G1::rasterizeTriangle(gContext, p, q, r);
    const int drawn = g.changed();
    EXPECT_GT(drawn, 100);
    RecordFrame h(16, 16, 0xFF00FF00);
    const auto p2 = h.at(3, 3), q2 = h.at(18, 3), r2 = h.at(3, 18);
    SBRDrawContext hContext = h.context();
    G1::rasterizeTriangle(hContext, p2, q2, r2);
    EXPECT_EQ(h.changed(), drawn);
}

TEST(TriangleFill, FaceCulling)
{
    struct Case
    {
        std::int32_t cullMode;
        bool forward, reversed;
    } cases[] = {{0, true, true}, {1, true, false}, {2, false, true}, {3, true, true}};
    for (const Case& c : cases) {
        RecordFrame f(16, 16);
        const auto a = f.at(4, 4), b = f.at(12, 4), d = f.at(4, 12);
        SBRDrawContext context = f.context();
        f.stage.cullMode = c.cullMode;
        // cross(a, b, d) = (4-12)(4-12) - (4-4)(4-4) = 64 > 0
        P2::rasterizeTriangle(context, a, b, d);
        EXPECT_EQ(f.changed() > 0, c.forward) << "mode " << c.cullMode;
        f.frame.clearColour(0);
        P2::rasterizeTriangle(context, b, a, d);
        EXPECT_EQ(f.changed() > 0, c.reversed) << "mode " << c.cullMode;
        f.frame.clearColour(0);
        P1::rasterizeTriangle(context, b, a, d);
        EXPECT_GT(f.changed(), 0) << "two-component members never cull";
    }
}

TEST(TriangleFill, SpansLeftOfThePlaneStoreNothing)
{
    // Records given as inside although their positions lie beyond the planes: the fill clamps
    // every row and span to the planes (AddressSanitizer watches the stores).
    RecordFrame f(8, 8, 0xFF00FF00);
    const auto a = f.at(-40, 2), b = f.at(-20, 2), c = f.at(-30, 12);
    const auto d = f.at(30, -50), e = f.at(60, 40), g = f.at(-70, 90);
    SBRDrawContext context = f.context();
    P3::rasterizeTriangle(context, a, b, c);
    EXPECT_EQ(f.changed(), 0);
    P3::rasterizeTriangle(context, d, e, g);
    P1::rasterizeTriangle(context, d, e, g);
    G2::rasterizeTriangle(context, d, e, g);
    EXPECT_GT(f.changed(), 0);
}

// Slivers thinner than a row whose edges run almost level: their slopes need more than 32 bits,
// and a slope cut short would send spans across the row.
TEST(TriangleFill, SteepSlopesAcrossOneRowMatchTheOracle)
{
    const float slivers[][6] = {
        {3.2f, 4.49f, 60.7f, 4.51f, 3.2f, 4.51f},
        {60.7f, 4.49f, 3.2f, 4.495f, 30.1f, 4.505f},
        {3.1f, 6.4999f, 65.0f, 6.5001f, 40.0f, 6.5002f},
        {65.0f, 6.4999f, 3.1f, 6.5001f, 9.0f, 6.5002f},
        {10.0f, 3.2f, 12.0f, 12.7f, 60.0f, 12.71f},
    };
    for (const auto& p : slivers) {
        RecordFrame f(64, 10);
        const auto a = f.at(p[0], p[1]), b = f.at(p[2], p[3]), c = f.at(p[4], p[5]);
        SBRDrawContext context = f.context();
        P1::rasterizeTriangle(context, a, b, c);
        int drawn = 0;
        for (int row = 0; row < 16; ++row)
            for (int column = 0; column < 70; ++column) {
                const int expected = triangleCovers(p[0], p[1], p[2], p[3], p[4], p[5], row, column);
                drawn += f.pixel(row, column) != 0;
                if (expected >= 0)
                    ASSERT_EQ(f.pixel(row, column), std::uint32_t(expected))
                        << "sliver " << p[0] << "," << p[1] << " pixel " << row << "," << column;
                else
                    ASSERT_LE(f.pixel(row, column), 1u);
            }
        EXPECT_GT(drawn, 0);
    }
}
