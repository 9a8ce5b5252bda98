#include "engine/render/software/WideLine.h"
#include "engine/render/software/CBRRasterizer.h"
#include "engine/render/software/CBRPSP.h"
#include "tests/engine/render/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace rendertest;

namespace {

std::string indicesOf(const CGraphicsPrimitive& p)
{
    std::string out;
    for (std::uint32_t i = 0; i < p.count; ++i) {
        const std::uint32_t v = p.indexKind == Indices32 ? p.indices32()[i] : p.indices16()[i];
        out += (out.empty() ? "" : ",") + std::to_string(v);
    }
    return out;
}

} // namespace

TEST(WideLine, BandAndOutlineOfEachType)
{
    struct Case
    {
        PrimitiveType type;
        std::uint32_t count;
        std::uint32_t n;
        std::int32_t bandType;
        std::vector<std::string> edges;
        std::int32_t edgeType;
    } cases[] = {
        {LineStrip, 3, 6, QuadStrip, {"0,2,4,5,3,1"}, LineLoop},
        {LineLoop, 4, 10, QuadStrip, {"0,2,4,6,8", "1,3,5,7,9"}, LineStrip},
        {Lines, 2, 4, Quads, {"0,1,1,2,2,3,3,0"}, Lines},
        {Lines, 5, 8, Quads, {"0,1,1,2,2,3,3,0,4,5,5,6,6,7,7,4"}, Lines},
    };
    RecordFrame f(32, 32);
    for (int i = 0; i < 6; ++i)
        f.at(5.0f + 3 * i, 6.0f + (i % 2) * 7);
    f.context();
    for (const Case& c : cases) {
        CPrimitiveRenderNode primitive(c.type, 0, c.count);
        SBRLineExpander expander;
        expander.setUp(primitive, f.stage, f.program, 6);
        EXPECT_EQ(expander.capacity, c.n);
        EXPECT_EQ(expander.band.count, c.n);
        EXPECT_EQ(expander.band.mode, c.bandType);
        EXPECT_EQ(expander.band.indexKind, NoIndices);
        ASSERT_EQ(expander.edgeCount, int(c.edges.size()));
        for (std::size_t e = 0; e < c.edges.size(); ++e) {
            EXPECT_EQ(expander.edges[e].mode, c.edgeType);
            EXPECT_EQ(expander.edges[e].indexKind, Indices16);
            EXPECT_EQ(indicesOf(expander.edges[e]), c.edges[e]) << "type " << c.type;
        }
        expandLines<true>(primitive, expander);
        EXPECT_EQ(expander.emitted, c.n);
        EXPECT_FLOAT_EQ(expander.halfWidthX, 6.0f / 32.0f);
    }
}

TEST(WideLine, EmptyAndLargeExpansions)
{
    RecordFrame f(32, 32);
    for (std::uint32_t i = 0; i < 40000; ++i)
        f.at(5.0f + float(i % 20), 6.0f + float(i % 7));
    f.context();
    for (PrimitiveType type : {Lines, LineLoop, LineStrip}) {
        CPrimitiveRenderNode none(type, 0, 0);
        SBRLineExpander expander;
        expander.setUp(none, f.stage, f.program, 4);
        expandLines<true>(none, expander);
        EXPECT_EQ(expander.output, nullptr);
        EXPECT_EQ(expander.emitted, 0u);
        // Drawing it draws nothing.
        drawWideLine(none, f.program, f.stage, 4, true, P1::assemblePrimitives);
    }
    CPrimitiveRenderNode unknownKind(LineStrip, 39990, 20);
    unknownKind.indexKind = 3;
    SBRLineExpander unknownExpander;
    unknownExpander.setUp(unknownKind, f.stage, f.program, 4);
    EXPECT_EQ(unknownExpander.capacity, 0u) << "an unknown index kind names no vertices";
    drawWideLine(unknownKind, f.program, f.stage, 4, true, P1::assemblePrimitives);
    CPrimitiveRenderNode lone(Lines, 0, 1);
    SBRLineExpander loneExpander;
    loneExpander.setUp(lone, f.stage, f.program, 4);
    EXPECT_EQ(loneExpander.capacity, 0u);
    EXPECT_EQ(f.changed(), 0);

    // 80,000 band records: the outline addresses them with 32-bit numbers.
    CPrimitiveRenderNode strip(LineStrip, 0, 40000);
    SBRLineExpander expander;
    expander.setUp(strip, f.stage, f.program, 4);
    ASSERT_EQ(expander.edges[0].indexKind, Indices32);
    EXPECT_EQ(expander.edges[0].count, 80000u);
    EXPECT_EQ(expander.edges[0].indices32()[39999], 79998u);
    EXPECT_EQ(expander.edges[0].indices32()[40000], 79999u);
    EXPECT_EQ(expander.edges[0].indices32()[79999], 1u);
    drawWideLine(strip, f.program, f.stage, 4, true, P1::assemblePrimitives);
    EXPECT_GT(f.changed(), 0);
}

TEST(WideLine, BandRecordsOutsideTheClipSquareAreClipped)
{
    RecordFrame f(32, 32, 0xFFFFFFFF);
    const auto a = f.clip(-1.5f, 0.0f), b = f.clip(0.5f, 0.0f);
    f.context();
    CPrimitiveRenderNode line(Lines, std::vector<std::uint32_t>{a, b});
    SBRLineExpander expander;
    expander.setUp(line, f.stage, f.program, 8);
    expandLines<false>(line, expander);
    ASSERT_EQ(expander.emitted, 4u);
    // Offsets are half the width across the line: ±4 pixels, i.e. ±0.25 in clip y.
    EXPECT_FLOAT_EQ(expander.output[0].clipY, -0.25f);
    EXPECT_FLOAT_EQ(expander.output[1].clipY, 0.25f);
    drawWideLine(line, f.program, f.stage, 8, false, P5::assemblePrimitives);
    for (int row = 0; row < 38; ++row) {
        EXPECT_EQ(f.pixel(row, 1), 0u) << "nothing left of the viewport's margin";
        // The fill covers the centres of rows 15 to 22; the anti-aliased outline at y 15 and 23
        // splits its colour over rows 14 and 15, and 22 and 23.
        const bool band = row >= 14 && row <= 23;
        EXPECT_EQ(f.pixel(row, 10) != 0, band) << row;
        if (row == 14)
            EXPECT_EQ(f.pixel(row, 10), 0xFFFFFFFF - coverageScale(0xFFFFFFFF, 128));
        if (row == 23)
            EXPECT_EQ(f.pixel(row, 10), coverageScale(0xFFFFFFFF, 128));
    }
}
