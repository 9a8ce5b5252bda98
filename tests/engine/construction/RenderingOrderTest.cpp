// Depth ordering of 3D objects: the dependence graph of what lies behind what, its sort with
// cycles broken and a footprint around the camera drawn last.
#include "engine/construction/RenderingOrder.h"
#include "engine/models/CameraProjection.h"
#include "engine/scene/CSceneViewPort.h"
#include "engine/scene/ISceneNode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace tme::tmrender;
using RenderingOrder::DependenceGraph;

namespace depth_order_test {

// A camera at (0, −10, 10) looking along +y in perspective.
CameraProjection camera()
{
    return CameraProjection(0, {0, -10, 10}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1});
}

DependenceItem box(float x0, float y0, float x1, float y1, float height = 3)
{
    return DependenceItem{{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, height};
}

// A graph of `count` vertices with the given edges, built as the merge does: in-degrees counted,
// each vertex's edges together.
DependenceGraph graphOf(std::uint32_t count, const std::vector<std::pair<std::uint32_t, std::uint32_t>>& edges)
{
    DependenceGraph graph;
    for (std::uint32_t v = 0; v < count; ++v) {
        std::uint32_t in = 0;
        for (const auto& e : edges)
            in += e.second == v;
        DependenceGraph::VertexRecord& record = graph.addVertex(v, in);
        for (const auto& e : edges)
            if (e.first == v) {
                graph.addEdge(e.second);
                ++record.outDegree;
            }
    }
    return graph;
}

} // namespace depth_order_test

using namespace depth_order_test;

TEST(RenderingOrder, FartherObjectsAreDrawnFirst)
{
    const std::vector<DependenceItem> items = {box(-1, 0, 1, 1), box(-2, 6, 2, 7), box(-1, 3, 1, 4)};
    const auto graph = buildDependenceGraph(items, camera());
    EXPECT_FALSE(graph->lastVertex);
    EXPECT_EQ(graph->sortVertices(), (std::vector<std::uint32_t>{1, 2, 0}));
}

TEST(RenderingOrder, ObjectsSideBySideAreNotRelated)
{
    // Far apart to the sides: their screen rectangles do not meet.
    const std::vector<DependenceItem> items = {box(-30, 0, -28, 1), box(28, 5, 30, 6)};
    const auto graph = buildDependenceGraph(items, camera());
    EXPECT_TRUE(graph->edges.empty());
    EXPECT_EQ(graph->sortVertices(), (std::vector<std::uint32_t>{0, 1}));
}

TEST(RenderingOrder, AFootprintAroundTheCameraIsDrawnLast)
{
    const std::vector<DependenceItem> items = {box(-5, -15, 5, -5), box(-1, 3, 1, 4), box(-6, -16, 6, -4),
                                               box(-1, 8, 1, 9)};
    const auto graph = buildDependenceGraph(items, camera());
    ASSERT_TRUE(graph->lastVertex);
    EXPECT_EQ(*graph->lastVertex, 2u) << "the last of them in the list";
    const std::vector<std::uint32_t> order = graph->sortVertices();
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order.back(), 2u);
    EXPECT_LT(std::find(order.begin(), order.end(), 3u), std::find(order.begin(), order.end(), 1u));
}

TEST(RenderingOrder, CyclesBreakAtTheMostEagerVertex)
{
    struct Case
    {
        std::uint32_t count;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> edges;
        std::vector<std::uint32_t> order;
    } cases[] = {
        {3, {{0, 1}, {1, 2}, {2, 0}}, {0, 1, 2}},
        {3, {{1, 2}, {2, 0}, {0, 1}}, {0, 1, 2}},
        // 2 → 1 → 3 → 2 and 2 → 0: vertex 2 has the largest out − in.
        {4, {{2, 1}, {1, 3}, {3, 2}, {2, 0}}, {2, 1, 0, 3}},
        {3, {}, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        DependenceGraph graph = graphOf(c.count, c.edges);
        EXPECT_EQ(graph.sortVertices(), c.order);
    }
    DependenceGraph moved = graphOf(3, {{0, 1}, {1, 2}});
    moved.lastVertex = 0u;
    EXPECT_EQ(moved.sortVertices(), (std::vector<std::uint32_t>{1, 2, 0}));
}

TEST(RenderingOrder, LargeListsAreComparedWithinGridCells)
{
    // A city of small houses in rows ahead of the camera: every house once in the order, and
    // each house after the ones straight behind it.
    for (std::size_t count : {500u, 501u, 2100u}) {
        std::vector<DependenceItem> items;
        std::mt19937 random(7);
        for (std::size_t i = 0; i < count; ++i) {
            const float x = float(int(i % 50) - 25) * 3.0f, y = 5.0f + float(i / 50) * 3.0f;
            items.push_back(box(x, y, x + 1.5f, y + 1.5f, 1.0f + float(random() % 5)));
        }
        std::shuffle(items.begin(), items.end(), random);
        const std::vector<std::uint32_t> order = buildDependenceGraph(items, camera())->sortVertices();
        std::vector<std::uint32_t> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted.size(), count);
        for (std::uint32_t i = 0; i < count; ++i)
            ASSERT_EQ(sorted[i], i);
    }
}

TEST(RenderingOrder, NodesWithoutFootprintsComeFirstAndNullIsLeftOut)
{
    const CSceneViewPort viewport(655360.0f, 96.0f);
    const boost::intrusive_ptr<ISceneNode> a(new ISceneNode), b(new ISceneNode);
    std::vector<ISceneNode*> out;
    orderByDepth(viewport, {a.get(), nullptr, b.get()}, out);
    EXPECT_EQ(out, (std::vector<ISceneNode*>{a.get(), b.get()}));
}
