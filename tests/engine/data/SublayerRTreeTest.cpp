#include "support/LoadingFakes.h"

#include "engine/data/SublayerRTree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace loading_test;
using namespace tme::tmrender;

namespace {

SublayerLoadingRequest request_for(const std::vector<rect2i>& rects)
{
    SublayerLoadingRequest request;
    request.view_rects = rects;
    return request;
}

// Four leaves in a row, two groups of two: [0,10] [20,30] [40,50] [60,70] on x, y in [0,10].
std::vector<rect2i> row()
{
    return {{0, 0, 10, 10}, {20, 0, 30, 10}, {40, 0, 50, 10}, {60, 0, 70, 10}};
}

} // namespace

TEST(SublayerTreeWalk, VisitsLeavesMeetingAnyRectangleOnceInWalkOrder)
{
    TreeFixture tree(row(), 2);
    struct Case
    {
        std::vector<rect2i> rects;
        std::vector<int> leaves;
    } cases[] = {
        {{{10, 10, 15, 15}}, {0}},                         // touches a corner only
        {{{11, 0, 19, 10}}, {}},                           // between two leaves
        {{{0, 0, 70, 10}, {0, 0, 5, 5}}, {0, 1, 2, 3}},    // a leaf met twice is visited once
        {{{45, 0, 46, 1}, {5, 5, 6, 6}}, {0, 2}},          // rectangles in any order
        {{{100, 100, 200, 200}}, {}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        std::vector<RTreeNode*> visited;
        visit_leaves(tree.root.get(), [&](RTreeNode* leaf) { visited.push_back(leaf); }, c.rects);
        EXPECT_EQ(tree.indexes(std::vector<const RTreeNode*>(visited.begin(), visited.end())), c.leaves);
    }
}

TEST(SublayerTreeWalk, SingleLeafRootAndMissingRoot)
{
    TreeFixture single({{0, 0, 10, 10}});
    EXPECT_EQ(collect_leaves(single.root.get(), nullptr).size(), 1u);
    const rect2i away{20, 20, 30, 30};
    EXPECT_TRUE(collect_leaves(single.root.get(), &away).empty());

    SublayerSharedRTreeWithOrdinals empty(SublayerId(1, 0), boost::shared_ptr<RTreeNode>());
    EXPECT_EQ(empty.get_node_count(nullptr), 0u);
    EXPECT_EQ(empty.get_object_count(nullptr), 0u);
    EXPECT_TRUE(empty.get_loading_tasks(request_for({{0, 0, 1, 1}})).empty());
    std::vector<const RTreeNode*> out{single.root.get()};
    const ViewTrapezium view = box_view(0, 0, 1, 1);
    empty.get_nodes(&view, out);
    EXPECT_TRUE(out.empty());
}

TEST(SublayerTreeWalk, CountsCoverTheRootBoundsOrTheRectangle)
{
    TreeFixture tree(row(), 2);
    SublayerSharedRTreeWithOrdinals sublayer(SublayerId(1, 2), tree.root);
    EXPECT_EQ(sublayer.get_node_count(nullptr), 4u);
    EXPECT_EQ(sublayer.get_object_count(nullptr), 1u + 2 + 3 + 4);
    const rect2i right{30, 0, 45, 10};
    EXPECT_EQ(sublayer.get_node_count(&right), 2u);
    EXPECT_EQ(sublayer.get_object_count(&right), 2u + 3);
}

TEST(SublayerTreeRounding, HalfAwayFromZeroAndSaturating)
{
    const float inf = std::numeric_limits<float>::infinity();
    const struct
    {
        float value;
        std::int32_t expected;
    } cases[] = {{2.5f, 3},   {-2.5f, -3},    {2.49f, 2},   {-2.49f, -2},
                 {0.0f, 0},   {3e9f, INT32_MAX}, {-3e9f, INT32_MIN}, {inf, INT32_MAX},
                 {-inf, INT32_MIN}, {std::nanf(""), 0}};
    for (const auto& c : cases)
        EXPECT_EQ(round_to_int32(c.value), c.expected) << c.value;
    const rect2i r = trapezium_bound_rect(box_view(-2.5f, 2.49f, 2.5f, 1e20f));
    EXPECT_EQ(r, (rect2i{-3, 2, 3, INT32_MAX}));
}

TEST(SublayerTreeTrapezium, MeetsByContainmentCornerOrCrossingSide)
{
    // A diamond: C0 bottom, C1 right, C2 left, C3 top (strip order).
    const ViewTrapezium diamond = tmmath::make_trapezium({0, -10}, {10, 0}, {-10, 0}, {0, 10});
    const struct
    {
        rect2i bounds;
        bool meets;
    } cases[] = {
        {{-1, -11, 1, -9}, true},     // C0 inside the leaf
        {{-1, -1, 1, 1}, true},       // leaf inside the view
        {{-20, -1, 20, 1}, true},     // a wide strip: sides cross, no corner inside the other
        {{8, 8, 10, 10}, false},      // in the bounding box, outside the diamond
        {{11, 0, 12, 1}, false},      // outside the bounding box
    };
    for (const auto& c : cases)
        EXPECT_EQ(trapezium_meets_rect(diamond, c.bounds), c.meets)
            << c.bounds.minX << "," << c.bounds.minY << "," << c.bounds.maxX << "," << c.bounds.maxY;

    // A view widening upwards from a short bottom side C0→C1: a leaf whose lower corner lies on
    // that side's line, beyond C1, counts as meeting; one just above the line does not.
    const ViewTrapezium fan = tmmath::make_trapezium({0, 0}, {1, 0}, {0, 10}, {10, 10});
    EXPECT_TRUE(trapezium_meets_rect(fan, {5, 0, 6, 0}));
    EXPECT_FALSE(trapezium_meets_rect(fan, {5, 1, 6, 1}));
}

TEST(SublayerTreeWithOrdinals, TasksForUnloadedLeavesOnlyUntilPurged)
{
    TreeFixture tree(row(), 2);
    SublayerSharedRTreeWithOrdinals sublayer(SublayerId(3, 4), tree.root);
    const auto request = request_for({{0, 0, 35, 10}, {25, 0, 45, 10}});
    auto tasks = sublayer.get_loading_tasks(request);
    EXPECT_EQ(tree.indexes(tasks), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(tasks.front().sublayer, SublayerId(3, 4));
    EXPECT_FALSE(tasks.front().plan.get_base().is_valid());
    EXPECT_TRUE(tasks.front().plan.has_default_ordinal());
    // A task handed out and not reported comes again; a loaded leaf does not.
    sublayer.add_loaded_geometry(tree.leaves[1], geometry(1));
    EXPECT_EQ(tree.indexes(sublayer.get_loading_tasks(request)), (std::vector<int>{0, 2}));

    sublayer.add_loaded_geometry(tree.leaves[0], geometry(0));
    sublayer.add_loaded_geometry(tree.leaves[2], boost::shared_ptr<ISceneConstruction>()); // a leaf without data
    EXPECT_TRUE(sublayer.get_loading_tasks(request).empty());

    // Keep only what touches x = 20: leaf 1 stays; 0 and 2 are unloaded and asked for again.
    sublayer.purge_loaded_geometry(std::vector<rect2i>{{15, 0, 20, 10}});
    EXPECT_TRUE(is_leaf_loaded(tree.leaves[1]));
    EXPECT_FALSE(is_leaf_loaded(tree.leaves[0]));
    EXPECT_FALSE(leaf_geometry(tree.leaves[0]));
    EXPECT_EQ(tree.indexes(sublayer.get_loading_tasks(request)), (std::vector<int>{0, 2}));

    sublayer.purge_loaded_geometry(std::vector<rect2i>{});
    EXPECT_FALSE(is_leaf_loaded(tree.leaves[1]));
}

TEST(SublayerTreeWithOrdinals, ReloadReplacesGeometryAndReleasesTheOldOne)
{
    TreeFixture tree(row());
    SublayerSharedRTreeWithOrdinals sublayer(SublayerId(1, 0), tree.root);
    boost::weak_ptr<ISceneConstruction> first;
    {
        auto g = geometry(1);
        first = g;
        sublayer.add_loaded_geometry(tree.leaves[3], g);
    }
    sublayer.add_loaded_geometry(tree.leaves[3], geometry(2));
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(static_cast<FakeGeometry&>(*leaf_geometry(tree.leaves[3])).tag, 2);
    const ViewTrapezium all = box_view(-100, -100, 100, 100);
    std::vector<const RTreeNode*> out;
    sublayer.get_loaded_nodes(&all, out);
    EXPECT_EQ(tree.indexes(out), (std::vector<int>{3}));
    sublayer.purge_loaded_geometry();
    sublayer.get_loaded_nodes(&all, out);
    EXPECT_TRUE(out.empty());
}

TEST(SublayerTreeWithOrdinals, NodesInTheViewLoadedOrNot)
{
    TreeFixture tree(row(), 2);
    SublayerSharedRTreeWithOrdinals sublayer(SublayerId(1, 0), tree.root);
    sublayer.add_loaded_geometry(tree.leaves[0], geometry());
    sublayer.add_loaded_geometry(tree.leaves[3], geometry());
    const ViewTrapezium left = box_view(5, 2, 42, 3);
    std::vector<const RTreeNode*> out;
    sublayer.get_nodes(&left, out);
    EXPECT_EQ(tree.indexes(out), (std::vector<int>{0, 1, 2}));
    sublayer.get_loaded_nodes(&left, out);
    EXPECT_EQ(tree.indexes(out), (std::vector<int>{0}));
}
