#include "TopDownView.h"

#include "engine/data/SceneHelpers.h"
#include "engine/render/ITexture2d.h"
#include "engine/scene/IIdentifyProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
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
    } cases[] = {{20, 1, 1}, {21, 2, 1}, {40, 3, 1}, {56, 3, 2}, {32, 3, 1}, {1, 1, 1}, {1e12f, 3, 0xFFFF},
                 {std::numeric_limits<float>::quiet_NaN(), 1, 1}}; // NaN counts as size 0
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

namespace {

// A texture placed with a hotspot.
struct FakeRaster : ITexture2d, IRaster
{
    FakeRaster(std::int32_t w, std::int32_t h, float hx, float hy) : size_{w, h}, hotspot_{hx, hy} {}
    std::int32_t rendererType() const override { return 0; }
    std::int32_t flags() const override { return 0; }
    std::int32_t levelCount() const override { return 1; }
    const std::int32_t* textureSize() const override { return size_; }
    const std::int32_t* size() const override { return size_; }
    const float* hotspot() const override { return hotspot_; }
    std::int32_t size_[2];
    float hotspot_[2];
};

struct PlainTexture : ITexture2d
{
    std::int32_t rendererType() const override { return 0; }
    std::int32_t flags() const override { return 0; }
    std::int32_t levelCount() const override { return 1; }
    const std::int32_t* textureSize() const override { return size_; }
    const std::int32_t* size() const override { return size_; }
    std::int32_t size_[2] = {4, 4};
};

struct Hit
{
    std::uint32_t id, subId;
    float distance, depth;
};

// Taps at a chosen pixel; its pick shape for geometry comes straight down from (500, 500, 300).
struct TapProcessor : IIdentifyProcessor
{
    TapProcessor() { shapes[identified_geometry] = {{500, 500, 300}, {0, 0, -1}, 0.99f}; }
    bool add_hit(std::uint32_t id, std::uint32_t subId, IdentifyiedObjectType, const tmmath::vector3r&,
                      float distance, float depth) override
    {
        hits.push_back({id, subId, distance, depth});
        return true;
    }
    tmmath::vector2i screen_point() const override { return tap; }
    float screen_radius(int) const override { return 3; }
    const ShapeMap& regions() const override { return shapes; }
    float currentScale() const override { return 1; }
    ShapeMap shapes;
    tmmath::vector2i tap{0, 0};
    std::vector<Hit> hits;
};

// A viewport of centimetre scene units looking straight down on (0, 0)-(1000, 1000).
struct IconView
{
    IconView() : viewport(10.0f, 96.0f)
    {
        top_down_view::look_down_on(camera, 0, 0, 1000, 1000, 1000, 0, nullptr, 10.0f);
        viewport.updateFromCamera(camera, tmmath::IdentityMatrix);
    }
    vector2r centre()
    {
        vector2r s{0, 0};
        TapProcessor processor;
        EXPECT_TRUE(projectToScreen(processor, viewport, nullptr, 500, 500, s));
        return s;
    }
    top_down_view::TestView camera;
    CSceneViewPort viewport;
};

} // namespace

TEST(RasterQuad, ScaledQuadUsesTheRastersSizeAndHotspot)
{
    std::vector<vector2r> quad;
    appendScaledRasterQuad(100, 50, FakeRaster(20, 10, 0.5f, 1.0f), 1.5f, quad);
    EXPECT_EQ(quad, (std::vector<vector2r>{{85, 35}, {115, 35}, {115, 50}, {85, 50}}));
    EXPECT_THROW(appendScaledRasterQuad(0, 0, PlainTexture(), 1, quad), std::invalid_argument);
}

TEST(RasterIdentify, PointsProjectOnlyNearTheViewAndInFrontOfTheEye)
{
    IconView view;
    TapProcessor processor;
    const struct
    {
        tmmath::vector3r point;
        bool projects;
    } cases[] = {
        {{500, 500, 0}, true},   {{1499, 500, 0}, true},  {{-499, 1499, 0}, true},
        {{1502, 500, 0}, false}, {{500, -502, 0}, false}, {{500, 500, 1e6f}, false}, // behind the eye
    };
    for (const auto& c : cases) {
        vector2r s{0, 0};
        EXPECT_EQ(projectToScreen(processor, view.viewport, nullptr, c.point, s), c.projects) << c.point.x;
    }

    // The pass's model matrix carries the point; a given viewport takes it as it is.
    const vector2r centre = view.centre();
    tmmath::matrix4r shift = tmmath::IdentityMatrix, back = tmmath::IdentityMatrix;
    shift[12] = 100;
    back[12] = -100;
    processor.pushModelMatrices(shift, back);
    vector2r carried{0, 0}, asIs{0, 0};
    ASSERT_TRUE(projectToScreen(processor, view.viewport, nullptr, 400, 500, carried));
    ASSERT_TRUE(projectToScreen(processor, view.viewport, &view.viewport, 400, 500, asIs));
    EXPECT_NEAR(carried.x, centre.x, 1e-3f);
    EXPECT_GT(std::fabs(asIs.x - centre.x), 5.0f);
}

TEST(RasterIdentify, TapsInsideNearAndFarFromTheIcon)
{
    IconView view;
    const vector2r centre = view.centre();
    const FakeRaster icon(20, 10, 0.5f, 0.5f); // centred on the anchor: 10 px either side in x, 5 in y
    const int cx = int(std::floor(centre.x)), cy = int(std::floor(centre.y));
    const struct
    {
        tmmath::vector2i tap;
        bool hit;
        float distance;
    } cases[] = {
        {{cx, cy}, true, 0},
        {{cx + 11, cy}, true, centre.x + 11.5f - (centre.x + 10)}, // just right of the icon
        {{cx + 14, cy}, false, 0},                                 // beyond the tolerance of 3
    };
    for (const auto& c : cases) {
        TapProcessor processor;
        processor.tap = c.tap;
        EXPECT_EQ(identifyRaster(processor, view.viewport, 500, 500, icon, 1, 7, 42), c.hit) << c.tap.x;
        ASSERT_EQ(processor.hits.size(), c.hit ? 1u : 0u);
        if (!c.hit)
            continue;
        const Hit& hit = processor.hits[0];
        EXPECT_EQ(hit.id, 42u);
        EXPECT_EQ(hit.subId, 7u);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        if (c.distance == 0)
            EXPECT_FLOAT_EQ(hit.depth, 300); // straight down to the map plane
        else
            EXPECT_NEAR(hit.depth, std::sqrt(300.0f * 300 + 100.0f * 100), 2.0f); // 10 px of 10 cm beside
    }
    // An anchor far outside the view is not tested at all.
    TapProcessor processor;
    EXPECT_FALSE(identifyRaster(processor, view.viewport, 5000, 500, icon, 1, 7, 42));
}
