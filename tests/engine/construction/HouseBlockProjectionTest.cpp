#include "tests/engine/data/TopDownView.h"
#include "tests/engine/data/VersionStub.h"

#include "engine/construction/HouseBlockProjection.h"
#include "engine/construction/RTreeNode.h"
#include "engine/data/ReferencesSection.h"
#include "engine/scene/CPrimitiveSetSceneNode.h"
#include "engine/scene/CSceneViewPort.h"
#include "engine/scene/IViewComponent.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

using namespace tme::tmrender;
using Enumerator = CHouseBlockProjectionEnumerator;

namespace house_projection_test {

// A scene the view walks.
struct SceneComponent : ISceneNode, IViewComponent
{
};

boost::shared_ptr<ReferencesSection> ReferencesFrom(const std::string& text)
{
    std::vector<unsigned char> bytes(text.begin(), text.end());
    bytes.push_back(0);
    return boost::make_shared<ReferencesSection>(bytes, map_data_test::Version(2));
}

// Two layers: "pois" (sublayer 0) and "houses" (sublayers 1 and 2); keys of houses have layer key 2.
boost::shared_ptr<ReferencesSection> References()
{
    return ReferencesFrom("<references><layers>"
                          "<layer name=\"pois\"><sublayers><sublayer name=\"p\" type=\"point\"/></sublayers></layer>"
                          "<layer name=\"houses\"><sublayers><sublayer name=\"a\" type=\"area_with_height\"/>"
                          "<sublayer name=\"b\" type=\"area_with_height\"/></sublayers></layer>"
                          "</layers></references>");
}

// A flat roof over the rectangle at height `z`, as one quad, identified as (id, sublayer).
CPrimitiveSetWithHeightSceneNode* Roof(float x0, float y0, float x1, float y1, float z, std::uint32_t id,
                                       std::uint32_t sublayer)
{
    auto* node = new CPrimitiveSetWithHeightSceneNode;
    StreamRef<SVertexStream> stream(new SVertexStream);
    const float xyz[12] = {x0, y0, z, x1, y0, z, x1, y1, z, x0, y1, z};
    stream->allocate(4, VertexHasZ);
    std::memcpy(stream->data, xyz, sizeof xyz);
    node->setPrimitives(stream.get(), nullptr);
    node->addPrimitive(Quads, 0, 4, 0);
    node->height = z;
    node->setIdentifier(id, sublayer, IIdentifyProcessor::identified_geometry);
    return node;
}

double RingArea(const Enumerator::Ring& ring)
{
    double twice = 0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const tmmath::vector2r& a = ring[i];
        const tmmath::vector2r& b = ring[(i + 1) % ring.size()];
        twice += double(a.x) * b.y - double(b.x) * a.y;
    }
    return std::fabs(twice) / 2;
}

// The area of an outline: outer rings less their holes.
double OutlineArea(const Enumerator::Outline& outline)
{
    double area = 0;
    for (const auto& polygon : outline)
        for (std::size_t r = 0; r < polygon.size(); ++r)
            area += r == 0 ? RingArea(polygon[r]) : -RingArea(polygon[r]);
    return area;
}

// A camera straight down on (2, 2) from a height of 10, over a scene the test fills.
struct HouseProjectionTest : ::testing::Test
{
    HouseProjectionTest()
    {
        view.initialise({100, 100}, 96, 30, 0, {2, 2, 10}, {2, 2, 0}, {0, 1, 0}, nullptr, false);
        view.addComponent(scene.get());
    }
    ~HouseProjectionTest() override { view.removeComponent(scene.get()); }

    Enumerator::ProjectionResult project(std::uint32_t layerKey, std::uint32_t id)
    {
        Enumerator enumerator(&view, references, Enumerator::ObjectKey{layerKey, id});
        Enumerator::ProjectionResult result;
        EXPECT_TRUE(enumerator.next(result));
        Enumerator::ProjectionResult again;
        EXPECT_FALSE(enumerator.next(again));
        EXPECT_TRUE(again.empty());
        return result;
    }

    top_down_view::TestView view;
    boost::intrusive_ptr<SceneComponent> scene{new SceneComponent};
    boost::shared_ptr<ReferencesSection> references = References();
};

} // namespace house_projection_test

using namespace house_projection_test;

// Two nodes of one object merge into one outline, whole and visible alike while nothing else is
// drawn; a skipped node gives nothing but its children still count; another object, an unknown
// key, a node whose sublayer the references do not hold and one whose screen values leave the
// 16.16 range give nothing.
TEST_F(HouseProjectionTest, NodesOfOneObjectMergeAndOthersAreLeftOut)
{
    scene->addChild(Roof(1, 1, 2, 2, 0, 5, 1));
    scene->addChild(Roof(1.5f, 1, 2.5f, 2, 0, 5, 2)); // the same layer through its other sublayer
    scene->addChild(Roof(3, 3, 3.5f, 3.5f, 0, 6, 1));
    CPrimitiveSetWithHeightSceneNode* skipped = Roof(0, 0, 0.5f, 0.5f, 0, 5, 1);
    skipped->flags |= 0x1;
    scene->addChild(skipped);
    skipped->addChild(Roof(0, 3, 0.5f, 3.5f, 0, 5, 1));
    scene->addChild(Roof(0, 3.6f, 0.2f, 3.8f, 0, 5, 9)); // no such sublayer
    scene->addChild(Roof(9000, 9000, 9001, 9001, 0, 5, 1)); // beyond 16.16 screen values

    const Enumerator::ProjectionResult result = project(2, 5);
    ASSERT_EQ(result.size(), 1u);
    const auto& outlines = result.begin()->second;
    EXPECT_NEAR(OutlineArea(outlines.first), 1.5 + 0.25, 1e-3);
    EXPECT_NEAR(OutlineArea(outlines.second), 1.5 + 0.25, 1e-3);
    EXPECT_EQ(outlines.first.size(), 2u);

    EXPECT_TRUE(project(2, 7).empty());
    EXPECT_TRUE(project(1, 5).empty());
}

// An object under a taller building drawn after it keeps its whole outline but shows nothing.
TEST_F(HouseProjectionTest, ACoveredObjectHasNoVisibleOutline)
{
    scene->addChild(Roof(0.6f, 0.6f, 0.8f, 0.8f, 0, 5, 1));
    scene->addChild(Roof(0.2f, 0.2f, 1.2f, 1.2f, 1, 6, 1));
    const Enumerator::ProjectionResult low = project(2, 5);
    ASSERT_EQ(low.size(), 1u);
    EXPECT_NEAR(OutlineArea(low.begin()->second.first), 0.04, 1e-4);
    EXPECT_TRUE(low.begin()->second.second.empty()) << OutlineArea(low.begin()->second.second);
    const Enumerator::ProjectionResult high = project(2, 6);
    ASSERT_EQ(high.size(), 1u);
    EXPECT_GT(OutlineArea(high.begin()->second.second), 1.0); // the raised roof looks larger from above
}

// `reset` hands the key out again; a view without buildings gives an empty answer once.
TEST_F(HouseProjectionTest, ResetStartsOver)
{
    Enumerator enumerator(&view, references, Enumerator::ObjectKey{2, 5});
    Enumerator::ProjectionResult result;
    EXPECT_TRUE(enumerator.next(result));
    EXPECT_TRUE(result.empty());
    EXPECT_FALSE(enumerator.next(result));
    enumerator.reset();
    EXPECT_TRUE(enumerator.next(result));
}

// Holes of at least 1000 square units (16.16) are kept, smaller ones dropped, outer rings always
// kept; points read back through the viewport's map plane.
TEST(HouseBlockOutlineConversion, SmallHolesGoAndPointsReadBack)
{
    top_down_view::TestView view;
    view.initialise({100, 100}, 96, 30, 0, {2, 2, 10}, {2, 2, 0}, {0, 1, 0}, nullptr, false);
    CSceneViewPort viewport(655360.0f, 96.0f);
    viewport.updateFromCamera(view, tmmath::IdentityMatrix);
    namespace gtl = boost::polygon;
    using Box = gtl::rectangle_data<int>;
    struct Case
    {
        int holeWidth, holeHeight;
        std::size_t rings;
    };
    const Case cases[] = {{40, 25, 2}, {37, 27, 1}, {1, 1, 1}};
    for (const Case& c : cases) {
        HouseOutline set;
        set.insert(Box(0, 0, 65536, 65536));
        HouseOutline hole;
        hole.insert(Box(1000, 1000, 1000 + c.holeWidth, 1000 + c.holeHeight));
        using namespace boost::polygon::operators;
        set -= hole;
        const Enumerator::Outline outline = Enumerator::convertOutline(set, viewport);
        ASSERT_EQ(outline.size(), 1u);
        EXPECT_EQ(outline[0].size(), c.rings) << c.holeWidth << " x " << c.holeHeight;
    }
    HouseOutline tiny;
    tiny.insert(Box(65536, -98304, 65537, -98303));
    const Enumerator::Outline outline = Enumerator::convertOutline(tiny, viewport);
    ASSERT_EQ(outline.size(), 1u);
    const tmmath::vector3r expected = viewport.screenToMapPlane(tmmath::vector2r{1.0f, -1.5f});
    bool found = false;
    for (const tmmath::vector2r& p : outline[0][0])
        found = found || (p.x == expected.x && p.y == expected.y);
    EXPECT_TRUE(found);
}

namespace house_projection_test {

RTreeNode* Leaf(std::uint16_t objects)
{
    return new RTreeNode(0, 0, 1, 1, 0, objects, 0, 0, 0, 0, nullptr);
}

RTreeNode* Inner()
{
    return new RTreeNode(0, 0, 1, 1, 0, nullptr);
}

} // namespace house_projection_test

// The walk starts at the first sublayer record, takes only house sublayers, passes over leaves
// without objects and inner nodes without children, and starts again after a reset.
TEST(HouseLeafWalk, LeavesWithObjectsOfHouseSublayers)
{
    const auto references = ReferencesFrom("<references><layers><layer name=\"l\"><sublayers>"
                                           "<sublayer name=\"a\" type=\"area_with_height\"/>"
                                           "<sublayer name=\"p\" type=\"point\"/>"
                                           "<sublayer name=\"b\" type=\"area_with_height\"/>"
                                           "<sublayer name=\"c\" type=\"area_with_height\"/>"
                                           "</sublayers></layer></layers></references>");

    std::vector<boost::shared_ptr<RTreeNode>> roots(3);
    roots[0].reset(Leaf(2));
    roots[1].reset(Leaf(4)); // a point sublayer: never walked
    roots[2].reset(Inner());
    RTreeNode* empty = Leaf(0);
    RTreeNode* bare = Inner();
    RTreeNode* full = Leaf(3);
    RTreeNode* nested = Inner();
    RTreeNode* deep = Leaf(1);
    roots[2]->setFirstChild(empty);
    empty->setNextSibling(bare);
    bare->setNextSibling(nested);
    nested->setFirstChild(deep);
    nested->setNextSibling(full);
    // Sublayer 3 has no tree: the index is past the trees.
    HouseLeafWalk walk(references, [&roots](std::uint32_t sublayer) {
        return sublayer < roots.size() ? roots[sublayer] : boost::shared_ptr<RTreeNode>();
    });

    const std::vector<std::pair<const RTreeNode*, std::uint32_t>> expected = {
        {roots[0].get(), 0}, {deep, 2}, {full, 2}};
    for (int round = 0; round < 2; ++round) {
        std::vector<std::pair<const RTreeNode*, std::uint32_t>> seen;
        const RTreeNode* leaf = nullptr;
        std::uint32_t sublayer = 0;
        while (walk.next(leaf, sublayer))
            seen.emplace_back(leaf, sublayer);
        EXPECT_EQ(seen, expected);
        EXPECT_FALSE(walk.next(leaf, sublayer));
        walk.reset();
    }
}
