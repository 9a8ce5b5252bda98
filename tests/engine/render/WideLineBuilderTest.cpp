// The wide-line builders: the band records each kind of line primitive gives, in clip units.
#include "engine/render/software/WideLineBuilders.h"
#include "tests/engine/render/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using namespace rendertest;

namespace {

struct Point
{
    float x, y, w;
};

// Source records at clip positions (x, y, w), a band expander for `primitive` over them with
// both half widths 0.1.
class Builder
{
public:
    Builder(const std::vector<Point>& points, const CGraphicsPrimitive& primitive)
    {
        for (const Point& p : points) {
            SBRVertex v{};
            v.clipX = p.x;
            v.clipY = p.y;
            v.clipZ = 0.25f;
            v.clipW = p.w;
            records.push_back(v);
        }
        stage.borrowRecords(records.data(), std::uint32_t(records.size()));
        expander.setUp(primitive, stage, program, 1);
        expander.halfWidthX = expander.halfWidthY = 0.1f;
    }

    // "x,y" of output record i, to four decimals.
    std::string at(std::uint32_t i) const
    {
        char text[64];
        std::snprintf(text, sizeof text, "%.4f,%.4f", double(expander.output[i].clipX) + 0.0,
                      double(expander.output[i].clipY) + 0.0);
        return text;
    }
    std::string all() const
    {
        std::string out;
        for (std::uint32_t i = 0; i < expander.emitted; ++i)
            out += (i ? " " : "") + at(i);
        return out;
    }

    std::vector<SBRVertex> records;
    CBRVertexShader stage;
    CBRPSPFCI program;
    SBRLineExpander expander;
};

// Prints -0.0000 as 0.0000.
std::string clean(std::string text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text.compare(i, 7, "-0.0000") == 0))
            out += text[i];
    return out;
}

} // namespace

TEST(WideLineBuilder, BandRecordsOfEachKind)
{
    struct Case
    {
        const char* what;
        PrimitiveType type;
        std::vector<Point> points;
        std::uint32_t emitted;
        const char* records;
    } cases[] = {
        {"a separate segment goes around its quad", Lines, {{0, 0, 1}, {1, 0, 1}}, 4,
         "0.0000,-0.1000 0.0000,0.1000 1.0000,0.1000 1.0000,-0.1000"},
        {"a segment of no length collapses onto its point", Lines, {{0.5f, 0.5f, 1}, {0.5f, 0.5f, 1}}, 4,
         "0.5000,0.5000 0.5000,0.5000 0.5000,0.5000 0.5000,0.5000"},
        {"the joint lies on the bisector, not lengthened", LineStrip, {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}}, 6,
         "0.0000,-0.1000 0.0000,0.1000 1.0707,-0.0707 0.9293,0.0707 1.1000,1.0000 0.9000,1.0000"},
        {"a strip turning back collapses at the turn", LineStrip, {{0, 0, 1}, {1, 0, 1}, {0, 0, 1}}, 6,
         "0.0000,-0.1000 0.0000,0.1000 1.0000,0.0000 1.0000,0.0000 0.0000,0.1000 0.0000,-0.1000"},
        {"a strip of one segment", LineStrip, {{0, 0, 1}, {0, 1, 1}}, 4,
         "0.1000,0.0000 -0.1000,0.0000 0.1000,1.0000 -0.1000,1.0000"},
        {"a square loop closes on its first pair", LineLoop, {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}}, 10,
         "-0.0707,-0.0707 0.0707,0.0707 1.0707,-0.0707 0.9293,0.0707 1.0707,1.0707 0.9293,0.9293 "
         "-0.0707,1.0707 0.0707,0.9293 -0.0707,-0.0707 0.0707,0.0707"},
    };
    for (const Case& c : cases) {
        CPrimitiveRenderNode primitive(c.type, 0, std::uint32_t(c.points.size()));
        Builder b(c.points, primitive);
        expandLines<true>(primitive, b.expander);
        EXPECT_EQ(b.expander.emitted, c.emitted) << c.what;
        EXPECT_EQ(clean(b.all()), c.records) << c.what;
        for (std::uint32_t i = 0; i < b.expander.emitted; ++i)
            EXPECT_EQ(b.expander.output[i].clipZ, 0.25f) << c.what << ": z is carried";
    }
}

TEST(WideLineBuilder, LoopsRepeatTheirFirstPair)
{
    CPrimitiveRenderNode triangle(LineLoop, 0, 3);
    Builder b({{0, 0, 1}, {0.8f, 0.1f, 1}, {0.3f, 0.7f, 1}}, triangle);
    expandLines<true>(triangle, b.expander);
    ASSERT_EQ(b.expander.emitted, 8u);
    EXPECT_EQ(b.at(0), b.at(6));
    EXPECT_EQ(b.at(1), b.at(7));
    EXPECT_NE(b.at(0), b.at(1));

    // One segment from a point to itself: the closing pair on the point, copied to the front.
    CPrimitiveRenderNode one(LineLoop, 0, 1);
    Builder single({{0.4f, -0.2f, 1}}, one);
    CBRWideLoopBuilder<true>::rasterizeLine(single.expander, 0, 0);
    EXPECT_EQ(single.expander.emitted, 4u);
    EXPECT_EQ(clean(single.all()), "0.4000,-0.2000 0.4000,-0.2000 0.4000,-0.2000 0.4000,-0.2000");
    // Through the assembly a loop of one vertex has no segment and makes no record.
    Builder assembled({{0.4f, -0.2f, 1}}, one);
    expandLines<true>(one, assembled.expander);
    EXPECT_EQ(assembled.expander.emitted, 0u);
}

TEST(WideLineBuilder, OffsetsScaleWithWInThePerspectiveViewOnly)
{
    CPrimitiveRenderNode segment(Lines, 0, 2);
    Builder perspective({{0, 0, 2}, {1, 0, 1}}, segment);
    expandLines<true>(segment, perspective.expander);
    EXPECT_EQ(clean(perspective.all()), "0.0000,-0.2000 0.0000,0.2000 1.0000,0.1000 1.0000,-0.1000");
    // After the division by w both ends are 0.1 off the line.
    EXPECT_FLOAT_EQ(perspective.expander.output[0].clipY / perspective.expander.output[0].clipW, -0.1f);
    EXPECT_FLOAT_EQ(perspective.expander.output[3].clipY / perspective.expander.output[3].clipW, -0.1f);

    Builder orthographic({{0, 0, 2}, {1, 0, 1}}, segment);
    expandLines<false>(segment, orthographic.expander);
    EXPECT_EQ(clean(orthographic.all()), "0.0000,-0.1000 0.0000,0.1000 1.0000,0.1000 1.0000,-0.1000");
    EXPECT_EQ(orthographic.expander.output[0].clipW, 1.0f);
}

TEST(WideLineBuilder, PointsTrianglesAndMisSizedOutputsMakeNothingExtra)
{
    // Points and triangles handed to a builder make no record.
    CPrimitiveRenderNode triangles(Triangles, 0, 3);
    Builder b({{0, 0, 1}, {1, 0, 1}, {0, 1, 1}}, CPrimitiveRenderNode(Lines, 0, 2));
    CBRWideSegmentBuilder<true>::assemblePrimitives(triangles, b.expander);
    CBRWideSegmentBuilder<true>::assemblePrimitives(CPrimitiveRenderNode(Points, 0, 3), b.expander);
    EXPECT_EQ(b.expander.emitted, 0u);
    // More segments than the output was sized for stop at its end.
    CPrimitiveRenderNode more(Lines, std::vector<std::uint32_t>{0, 1, 1, 2, 2, 0});
    CBRWideSegmentBuilder<true>::assemblePrimitives(more, b.expander);
    EXPECT_EQ(b.expander.emitted, 4u);
    CPrimitiveRenderNode longer(LineStrip, 0, 3);
    Builder strip({{0, 0, 1}, {1, 0, 1}, {0, 1, 1}}, CPrimitiveRenderNode(LineStrip, 0, 2));
    CBRWideStripBuilder<true>::assemblePrimitives(longer, strip.expander);
    EXPECT_LE(strip.expander.emitted, strip.expander.capacity);
}
