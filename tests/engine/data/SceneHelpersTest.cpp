#include "engine/data/SceneHelpers.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace tme::tmrender;
using tmmath::vector2r;

TEST(RasterChoice, NearestSizeAndMultiplier)
{
    const std::map<std::uint32_t, std::uint32_t> sizes{{16, 1}, {24, 2}, {32, 3}};
    const struct
    {
        float wanted;
        std::uint32_t raster, multiplier;
    } cases[] = {{20, 1, 1}, {21, 2, 1}, {40, 3, 1}, {56, 3, 2}, {32, 3, 1}, {1, 1, 1}, {1e12f, 3, 0xFFFF}};
    for (const auto& c : cases) {
        const RasterChoice choice = chooseRasterBySize(sizes, c.wanted);
        EXPECT_EQ(choice.raster, c.raster) << c.wanted;
        EXPECT_EQ(choice.multiplier, c.multiplier) << c.wanted;
    }
    EXPECT_EQ(chooseRasterBySize({}, 10).raster, 0u);
}

TEST(RasterQuad, HotspotLiesOnTheAnchor)
{
    std::vector<vector2r> quad;
    appendRasterQuad(10, 20, 4, 6, 0.5f, 1.0f, quad);
    EXPECT_EQ(quad, (std::vector<vector2r>{{8, 14}, {12, 14}, {12, 20}, {8, 20}}));
}

TEST(TapNearTriangle, InsideWithinToleranceOrMissed)
{
    const vector2r p0{0, 0}, p1{10, 0}, p2{0, 10};
    const struct
    {
        TestPoint tap;
        bool found;
        float best;
        vector2r closest;
    } cases[] = {
        {{2, 2, 1}, true, 0, {2, 2}},         // inside
        {{5, -0.5f, 1}, true, 0.25f, {5, 0}}, // just outside an edge, within the radius
        {{5, -2, 1}, false, 100, {0, 0}},     // too far
    };
    for (const auto& c : cases) {
        bool found = false;
        float best = 100;
        vector2r closest{0, 0};
        testPointNearTriangle(c.tap, p0, p1, p2, found, best, closest);
        EXPECT_EQ(found, c.found);
        EXPECT_FLOAT_EQ(best, c.best);
        EXPECT_EQ(closest, c.closest);
    }
    // A hit farther than the best so far is found but changes neither distance nor point.
    bool found = false;
    float best = 0.1f;
    vector2r closest{7, 7};
    testPointNearTriangle({5, -0.5f, 1}, p0, p1, p2, found, best, closest);
    EXPECT_TRUE(found);
    EXPECT_EQ(closest, (vector2r{7, 7}));
}

TEST(VisitSceneNodes, ThePredicateDecidesWhichSubtreesAreWalked)
{
    ISceneNode root;
    ISceneNode* a = new ISceneNode;
    ISceneNode* b = new ISceneNode;
    root.addChild(a);
    root.addChild(b);
    a->addChild(new ISceneNode);
    b->addChild(new ISceneNode);
    std::vector<const ISceneNode*> seen;
    visitSceneNodes(&root, [&](ISceneNode* node) {
        seen.push_back(node);
        return node != a;
    });
    EXPECT_EQ(seen, (std::vector<const ISceneNode*>{&root, a, b, b->getFirstChild()}));

    seen.clear();
    const ISceneNode& constRoot = root;
    visitSceneNodes(&constRoot, [&](const ISceneNode* node) {
        seen.push_back(node);
        return false;
    });
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_THROW(visitSceneNodes(&root, boost::function<bool(ISceneNode*)>()), boost::bad_function_call);
}
