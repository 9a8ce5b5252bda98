#include "engine/animators/TrianglesMergeLinker.h"

#include "engine/animators/MorphingLinker.h"
#include "engine/animators/QuadRasterSetLinker.h"
#include "engine/data/SharedStream.h"
#include "engine/render/CPrimitiveRenderNode.h"
#include "engine/render/CVertexRenderNode.h"
#include "engine/scene/SRenderTreeContext.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using namespace tme;
using namespace tme::tmrender;
using Indices = std::vector<std::uint32_t>;

namespace {

StreamRef<SVertexStream> grid(std::uint32_t count, float x0 = 0, std::uint32_t format = 0)
{
    StreamRef<SVertexStream> s(new SVertexStream);
    s->allocate(count, format);
    for (std::uint32_t i = 0; i < count; ++i) {
        const float xy[2] = {x0 + float(i), float(i % 3)};
        std::memcpy(s->data + std::size_t(i) * s->stride, xy, sizeof xy);
    }
    return s;
}

Indices drawn(const CPrimitiveRenderNode& p)
{
    Indices v;
    p.forEachVertex([&v](std::uint32_t i) { v.push_back(i); });
    return v;
}

// Owns the primitives handed to the linker.
struct Primitives
{
    ~Primitives()
    {
        for (CPrimitiveRenderNode* p : made)
            delete p;
    }
    CPrimitiveRenderNode* range(std::int32_t mode, std::uint32_t first, std::uint32_t count, std::int32_t colour)
    {
        made.push_back(new CPrimitiveRenderNode(mode, first, count));
        made.back()->colorIndex = colour;
        return made.back();
    }
    CPrimitiveRenderNode* indexed(std::int32_t mode, const std::vector<std::uint16_t>& v, std::int32_t colour)
    {
        made.push_back(new CPrimitiveRenderNode(mode, v));
        made.back()->colorIndex = colour;
        return made.back();
    }
    std::vector<CPrimitiveRenderNode*> made;
};

struct Frame
{
    Frame()
    {
        context.vertexList = &list;
        const float all[4] = {-1000, -1000, 1000, 1000};
        std::copy(all, all + 4, context.visibleRect);
    }
    ~Frame() { list.clear(); }
    CVertexRenderNodeList list;
    SRenderTreeContext context;
};

} // namespace

TEST(TrianglesMergeLinkerTest, MergesEachKindPerColourIndex)
{
    TrianglesMergeLinker linker;
    Primitives p;
    const auto stream = grid(12);
    linker.addVertexStream(stream.get());
    for (auto [first, count] : {std::make_pair(0u, 5u), std::make_pair(5u, 4u), std::make_pair(9u, 3u)})
        linker.addPrimitive(p.range(TriangleStrip, first, count, 2));
    linker.addPrimitive(p.range(Lines, 0, 2, 0));
    linker.addPrimitive(p.indexed(LineLoop, {7}, 0));
    linker.addPrimitive(p.range(TriangleFan, 0, 4, 1));
    Frame f;
    linker.buildRenderNodes(f.context);
    ASSERT_EQ(linker.groups().size(), 1u);
    const auto& merged = linker.groups()[0].primitives;
    ASSERT_EQ(merged.size(), 3u);
    // Triangles by colour first (1, then 2), then lines.
    EXPECT_EQ(merged[0]->mode, Triangles);
    EXPECT_EQ(merged[0]->colorIndex, 1);
    EXPECT_EQ(drawn(*merged[0]), (Indices{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(merged[1]->colorIndex, 2);
    EXPECT_EQ(merged[1]->count, 18u); // 9 + 6 + 3
    EXPECT_EQ(drawn(*merged[1]), (Indices{0, 1, 2, 2, 1, 3, 2, 3, 4, 5, 6, 7, 7, 6, 8, 9, 10, 11}));
    EXPECT_EQ(merged[2]->mode, Lines);
    EXPECT_EQ(drawn(*merged[2]), (Indices{0, 1, 7, 7}));
    ASSERT_EQ(f.list.head, linker.groups()[0].node);
    EXPECT_EQ(f.list.head->head, merged[0]);
}

TEST(TrianglesMergeLinkerTest, NodesAreCulledByTheirBounds)
{
    TrianglesMergeLinker linker;
    Primitives p;
    const auto left = grid(3, -50), right = grid(3, 10);
    linker.addVertexStream(left.get());
    linker.addPrimitive(p.range(Triangles, 0, 3, 0));
    linker.addVertexStream(right.get());
    linker.addPrimitive(p.range(Triangles, 0, 3, 0));
    const float view[4] = {0, 0, 12, 12};
    EXPECT_TRUE(linker.isVisible(view));
    const float touching[4] = {-48, 0, -20, 5}; // meets the left group's edge only
    EXPECT_TRUE(linker.isVisible(touching));
    const float empty[4] = {100, 100, 200, 200};
    EXPECT_FALSE(linker.isVisible(empty));
    Frame f;
    std::copy(view, view + 4, f.context.visibleRect);
    linker.buildRenderNodes(f.context);
    EXPECT_EQ(f.list.head, linker.groups()[1].node);
    EXPECT_EQ(f.list.head->next, nullptr);
    EXPECT_TRUE(linker.hasContent());
    linker.refreshData();
    EXPECT_FALSE(linker.hasContent());
}

TEST(TrianglesMergeLinkerTest, BadPrimitivesAreRefusedOrTrimmed)
{
    TrianglesMergeLinker linker;
    Primitives p;
    const auto stream = grid(4);
    linker.addVertexStream(stream.get());
    EXPECT_THROW(linker.addPrimitive(p.range(Points, 0, 1, 0)), std::runtime_error);
    EXPECT_THROW(linker.addPrimitive(p.range(Quads, 0, 4, 0)), std::runtime_error);
    linker.addPrimitive(p.indexed(Triangles, {0, 1, 2, 1, 2, 9}, 0)); // the second names vertex 9
    linker.addPrimitive(p.range(Triangles, 0, 3, -1));                // no colour to draw it in
    Frame f;
    linker.buildRenderNodes(f.context);
    const auto& merged = linker.groups()[0].primitives;
    ASSERT_EQ(merged.size(), 1u);
    EXPECT_EQ(drawn(*merged[0]), (Indices{0, 1, 2}));

    // More vertices than 16-bit indices reach: 32-bit indices.
    TrianglesMergeLinker big;
    const auto many = grid(70000, 0, 1);
    big.addVertexStream(many.get());
    big.addPrimitive(p.range(Triangles, 69997, 3, 0));
    Frame g;
    big.buildRenderNodes(g.context);
    ASSERT_EQ(big.groups()[0].primitives.size(), 1u);
    EXPECT_EQ(big.groups()[0].primitives[0]->indexKind, Indices32);
    EXPECT_EQ(drawn(*big.groups()[0].primitives[0]), (Indices{69997, 69998, 69999}));
    // A stream of three floats a vertex: its bounds read x and y at its stride.
    EXPECT_EQ(big.groups()[0].box[2], 69999.0f);
}

TEST(MorphingLinkerTest, MergesAllNodesIntoOneStreamDrawnColourByColour)
{
    MorphingLinker linker;
    Primitives p;
    const auto first = grid(10), second = grid(6, 100);
    linker.addVertexStream(first.get());
    linker.addPrimitive(p.range(Triangles, 0, 3, 1));
    linker.addPrimitive(p.range(LineLoop, 4, 3, 1));
    linker.addPrimitive(p.range(Points, 7, 1, 0));
    linker.addPrimitive(p.range(Quads, 0, 4, 2));
    linker.addVertexStream(second.get());
    linker.addPrimitive(p.range(TriangleStrip, 0, 4, 1));
    linker.addPrimitive(p.range(QuadStrip, 0, 6, 2));
    linker.addPrimitive(p.indexed(Triangles, {0, 1, 9}, 1)); // names vertex 9 of 6: left out
    Frame f;
    linker.buildRenderNodes(f.context);
    ASSERT_NE(linker.mergedNode(), nullptr);
    EXPECT_EQ(linker.mergedNode()->stream->count, 16u);
    EXPECT_EQ(f.list.head, linker.mergedNode());
    const auto& merged = linker.mergedPrimitives();
    ASSERT_EQ(merged.size(), 4u);
    EXPECT_EQ(merged[0]->mode, Points);
    EXPECT_EQ(drawn(*merged[0]), (Indices{7}));
    EXPECT_EQ(merged[1]->mode, Triangles); // colour 1: triangles before lines
    EXPECT_EQ(drawn(*merged[1]), (Indices{0, 1, 2, 10, 11, 12, 12, 11, 13}));
    EXPECT_EQ(merged[2]->mode, Lines);
    EXPECT_EQ(drawn(*merged[2]), (Indices{4, 5, 5, 6, 6, 4}));
    EXPECT_EQ(merged[3]->colorIndex, 2);
    EXPECT_EQ(drawn(*merged[3]), (Indices{0, 1, 2, 2, 3, 0, 10, 11, 13, 13, 12, 10, 12, 13, 15, 15, 14, 12}));
    EXPECT_EQ(merged[3]->indexKind, Indices16);
    // The second node's vertices follow the first node's.
    float x;
    std::memcpy(&x, linker.mergedNode()->stream->data + 10 * 8, sizeof x);
    EXPECT_EQ(x, 100.0f);
    // Moving vertices are copied again.
    const float moved = 55.0f;
    std::memcpy(second->data, &moved, sizeof moved);
    linker.refreshData();
    std::memcpy(&x, linker.mergedNode()->stream->data + 10 * 8, sizeof x);
    EXPECT_EQ(x, 55.0f);
    linker.reset();
    EXPECT_FALSE(linker.hasContent());
    EXPECT_EQ(linker.mergedNode(), nullptr);
}

TEST(MorphingLinkerTest, WideTotalsAndUnknownModes)
{
    MorphingLinker linker;
    Primitives p;
    const auto a = grid(40000), b = grid(40000);
    linker.addVertexStream(a.get());
    linker.addVertexStream(b.get());
    linker.addPrimitive(p.range(Triangles, 0, 3, 0));
    Frame f;
    linker.buildRenderNodes(f.context);
    ASSERT_EQ(linker.mergedPrimitives().size(), 1u);
    EXPECT_EQ(linker.mergedPrimitives()[0]->indexKind, Indices32);
    EXPECT_EQ(drawn(*linker.mergedPrimitives()[0]), (Indices{40000, 40001, 40002}));

    MorphingLinker exact;
    const auto c = grid(65536);
    exact.addVertexStream(c.get());
    exact.addPrimitive(p.range(Triangles, 65533, 3, 0));
    Frame g;
    exact.buildRenderNodes(g.context);
    EXPECT_EQ(exact.mergedPrimitives()[0]->indexKind, Indices16);

    MorphingLinker bad;
    bad.addVertexStream(c.get());
    bad.addPrimitive(p.range(9, 0, 3, 0));
    Frame h;
    EXPECT_THROW(bad.buildRenderNodes(h.context), std::logic_error);
    EXPECT_EQ(bad.mergedNode(), nullptr); // nothing replaced
}

TEST(QuadRasterSetLinkerTest, EveryPointBecomesAQuadOfOneMergedNode)
{
    QuadRasterSetLinker linker;
    Primitives p;
    const auto three = grid(3, 10), two = grid(2, 20);
    linker.addVertexStream(three.get());
    linker.addPrimitive(p.range(Points, 0, 3, 0));
    linker.addVertexStream(two.get());
    linker.addPrimitive(p.range(Points, 0, 1, 0)); // every point of the stream counts
    EXPECT_THROW(linker.addPrimitive(p.range(Lines, 0, 2, 0)), std::runtime_error);
    const float touching[4] = {21, 0, 30, 5}; // meets the bounds' right edge only
    EXPECT_TRUE(linker.isVisible(touching));
    const float beyond[4] = {21.5f, 0, 30, 5};
    EXPECT_FALSE(linker.isVisible(beyond));
    ASSERT_NE(linker.mergedNode(), nullptr);
    EXPECT_EQ(linker.mergedPrimitive()->count, 30u);
    EXPECT_EQ(linker.bounds()[0], 10.0f);
    EXPECT_EQ(linker.bounds()[2], 21.0f);
    EXPECT_EQ(linker.bounds()[3], 2.0f);
    EXPECT_TRUE(linker.hasContent());

    SRenderTreeContext context;
    CVertexRenderNodeList rasters;
    context.rasterList = &rasters;
    linker.buildRenderNodes(context);
    EXPECT_EQ(rasters.head, linker.mergedNode());
    EXPECT_EQ(linker.mergedNode()->head, linker.mergedPrimitive());
    rasters.clear();

    linker.reset();
    EXPECT_FALSE(linker.hasContent());
    const float all[4] = {-1000, -1000, 1000, 1000};
    EXPECT_FALSE(linker.isVisible(all)); // nothing linked: empty bounds
    const auto none = grid(0);
    linker.addVertexStream(none.get());
    EXPECT_FALSE(linker.isVisible(all));
    ASSERT_NE(linker.mergedPrimitive(), nullptr);
    EXPECT_EQ(linker.mergedPrimitive()->count, 0u);
}

TEST(MorphingLinkerTest, StreamsOfOtherFormatsAndIncompleteUnits)
{
    // Three floats a vertex, then two: the merged stream takes the last format and each vertex of
    // the other keeps its position, never more bytes than either holds.
    const struct
    {
        const char* name;
        std::uint32_t firstFormat, secondFormat;
    } formats[] = {{"wide then narrow", 1, 0}, {"narrow then wide", 0, 1}};
    for (const auto& c : formats) {
        MorphingLinker linker;
        Primitives p;
        const auto first = grid(4, 0, c.firstFormat), second = grid(3, 50, c.secondFormat);
        linker.addVertexStream(first.get());
        linker.addPrimitive(p.range(Triangles, 0, 3, 0));
        linker.addVertexStream(second.get());
        linker.addPrimitive(p.range(Triangles, 0, 3, 0));
        Frame f;
        linker.buildRenderNodes(f.context);
        ASSERT_NE(linker.mergedNode(), nullptr) << c.name;
        const SVertexStream& merged = *linker.mergedNode()->stream;
        EXPECT_EQ(merged.format, c.secondFormat) << c.name;
        ASSERT_EQ(merged.count, 7u) << c.name;
        for (std::uint32_t i = 0; i < merged.count; ++i) {
            float xy[2];
            std::memcpy(xy, merged.data + std::size_t(i) * merged.stride, sizeof xy);
            EXPECT_EQ(xy[0], i < 4 ? float(i) : 50.0f + float(i - 4)) << c.name << " vertex " << i;
            EXPECT_EQ(xy[1], float((i < 4 ? i : i - 4) % 3)) << c.name << " vertex " << i;
        }
    }

    // Counts that do not fill their last unit: only whole triangles, segments and quads merge.
    MorphingLinker linker;
    Primitives p;
    const auto stream = grid(12);
    linker.addVertexStream(stream.get());
    linker.addPrimitive(p.range(Triangles, 0, 5, 0));
    linker.addPrimitive(p.range(Lines, 5, 3, 1));
    linker.addPrimitive(p.range(Quads, 0, 6, 2));
    linker.addPrimitive(p.range(TriangleStrip, 9, 2, 2)); // no triangle at all
    Frame f;
    linker.buildRenderNodes(f.context);
    const auto& merged = linker.mergedPrimitives();
    ASSERT_EQ(merged.size(), 3u);
    EXPECT_EQ(drawn(*merged[0]), (Indices{0, 1, 2}));
    EXPECT_EQ(drawn(*merged[1]), (Indices{5, 6}));
    EXPECT_EQ(drawn(*merged[2]), (Indices{0, 1, 2, 2, 3, 0}));
}

TEST(QuadRasterSetLinkerTest, PointsAreReadAtTheirStreamsStrideAndKeptAliveUntilTheRebuild)
{
    QuadRasterSetLinker linker;
    {
        // The caller lets go of its stream once linked: the linker holds it until it rebuilds.
        const auto wide = grid(3, 10, 1);
        linker.addVertexStream(wide.get());
    }
    const float all[4] = {-1000, -1000, 1000, 1000};
    EXPECT_TRUE(linker.isVisible(all));
    EXPECT_EQ(linker.mergedPrimitive()->count, 18u);
    // Points at x = 10, 11, 12 and y = 0, 1, 2, read at the three-float stride.
    EXPECT_EQ(linker.bounds()[0], 10.0f);
    EXPECT_EQ(linker.bounds()[1], 0.0f);
    EXPECT_EQ(linker.bounds()[2], 12.0f);
    EXPECT_EQ(linker.bounds()[3], 2.0f);
}
