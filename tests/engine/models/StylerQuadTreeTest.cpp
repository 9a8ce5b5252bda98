#include "engine/models/StylerQuadTree.h"
#include "engine/scene/ISceneNode.h"

#include <gtest/gtest.h>

#include <boost/intrusive_ptr.hpp>

#include <map>
#include <vector>

using namespace tme::tmrender;

// Scene nodes with settable bounding rectangles, and a tree over them.
struct QuadTreeFixture : ::testing::Test
{
    QuadTreeFixture() { look(-10, -10, 10, 10); }

    ISceneNode* node(float x, float y, float size = 1.0f)
    {
        boost::intrusive_ptr<ISceneNode> made(new ISceneNode);
        rects[made.get()] = tmmath::rect2r{x, y, x + size, y + size};
        owned.push_back(made);
        return made.get();
    }
    // An axis-aligned view (x0, y0)-(x1, y1).
    void look(float x0, float y0, float x1, float y1)
    {
        view.corners[0] = {x0, y1};
        view.corners[1] = {x1, y1};
        view.corners[2] = {x0, y0};
        view.corners[3] = {x1, y0};
        view.bounds = {x0, y0, x1, y1};
    }
    static bool hidden(const ISceneNode* n) { return (n->flags & StylerQuadTree::kHiddenBit) != 0; }
    std::size_t hiddenCount() const
    {
        std::size_t n = 0;
        for (const auto& made : owned)
            n += hidden(made.get());
        return n;
    }

    std::map<const ISceneNode*, tmmath::rect2r> rects;
    std::vector<boost::intrusive_ptr<ISceneNode>> owned;
    SViewTrapezium view;
    StylerQuadTree::PointMap points;
    StylerQuadTree::BoundRect bounds = [this](ISceneNode& n) { return rects.at(&n); };
    StylerQuadTree root{tmmath::rect2r{-400, -400, 400, 400}, &view, &points, &bounds};
};

TEST_F(QuadTreeFixture, CellsAreShownAndHiddenWithTheView)
{
    for (int i = 0; i < 300; ++i)
        root.addNode(node(float(i % 20) - 10.0f, float(i / 20) - 8.0f));
    EXPECT_FALSE(root.isLeaf());
    root.updateVisibility();
    EXPECT_EQ(hiddenCount(), 0u);
    look(100, 100, 120, 120);
    root.updateVisibility();
    EXPECT_EQ(hiddenCount(), 300u);
    look(-10, -10, 10, 10);
    root.updateVisibility();
    EXPECT_EQ(hiddenCount(), 0u);

    // A view over part of the nodes hides the cells outside it only.
    look(-10, -10, -5, 10);
    root.updateVisibility();
    EXPECT_GT(hiddenCount(), 0u);
    EXPECT_LT(hiddenCount(), 300u);
}

TEST_F(QuadTreeFixture, InsertionIntoHiddenCellsAndSplitting)
{
    root.addNode(node(50, 50));
    root.updateVisibility(); // outside the view: hidden
    ISceneNode* late = node(60, 60);
    root.addNode(late);
    EXPECT_TRUE(hidden(late));
    ISceneNode* inside = node(0, 0);
    root.addNode(inside); // widens the cell into the view: shown again
    EXPECT_FALSE(hidden(inside));
    EXPECT_FALSE(hidden(late));

    // The 129th node splits the leaf at the mean of the points; all 129 go to the children.
    StylerQuadTree tree{tmmath::rect2r{-400, -400, 400, 400}, &view, &points, &bounds};
    StylerQuadTree::PointMap& map = points;
    map.clear();
    for (int i = 0; i < 128; ++i)
        tree.addNode(node(float(i % 2) * 10.0f, float(i / 64) * 10.0f));
    EXPECT_TRUE(tree.isLeaf());
    tree.addNode(node(3, 3));
    ASSERT_FALSE(tree.isLeaf());
    EXPECT_EQ(tree.children[0]->region.minX, 5.0f);
    EXPECT_EQ(tree.children[0]->region.minY, 5.0f);
    std::uint32_t below = 0;
    for (const auto& child : tree.children)
        below += child->count;
    EXPECT_EQ(below, 129u);
    EXPECT_EQ(tree.count, 129u);
}

TEST_F(QuadTreeFixture, RemovalAddedTwiceAndInseparableNodes)
{
    std::vector<ISceneNode*> added;
    for (int i = 0; i < 200; ++i) {
        added.push_back(node(float(i % 20), float(i / 20)));
        root.addNode(added.back());
    }
    root.addNode(added[0]); // a second add is ignored
    EXPECT_EQ(root.count, 200u);
    look(100, 100, 120, 120);
    root.updateVisibility();
    root.removeNode(added[5]);
    EXPECT_FALSE(hidden(added[5])); // a removed node is shown again
    root.removeNode(added[5]);      // not registered any more: nothing changes
    EXPECT_EQ(root.count, 199u);
    for (ISceneNode* n : added)
        root.removeNode(n);
    EXPECT_EQ(root.count, 0u);
    EXPECT_TRUE(root.isLeaf()); // the emptied cell dropped its children

    // Nodes that all share one point cannot be separated: the leaf grows.
    for (int i = 0; i < 300; ++i)
        root.addNode(node(7, 7));
    EXPECT_TRUE(root.isLeaf());
    EXPECT_EQ(root.nodes.size(), 300u);
}

TEST(QuadTreeTrapezium, PointsInsideTheTwoTriangles)
{
    SViewTrapezium view;
    view.corners[0] = {0, 10};
    view.corners[1] = {10, 10};
    view.corners[2] = {2, 0};
    view.corners[3] = {8, 0};
    view.bounds = {0, 0, 10, 10};
    const std::pair<tmmath::vector2r, bool> cases[] = {
        {{5, 5}, true}, {{0, 10}, true}, {{1, 1}, false}, {{9, 1}, false}, {{11, 5}, false}, {{5, 0}, true},
        {{5, 10}, true}, // on the line P0–P1
    };
    for (const auto& c : cases)
        EXPECT_EQ(pointInTrapezium(view, c.first), c.second) << c.first.x << " " << c.first.y;
}
