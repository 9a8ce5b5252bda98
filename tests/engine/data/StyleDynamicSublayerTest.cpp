#include "TopDownView.h"

#include "engine/data/IdRangeTree.h"
#include "engine/data/Map.h"
#include "engine/data/ProjectViewComponent.h"
#include "engine/data/StyleDynamicSublayer.h"
#include "engine/scene/CSceneViewPort.h"
#include "engine/scene/CVertexSceneNode.h"
#include "engine/scene/IGraphicsSceneNode.h"
#include "engine/scene/IIdentifyProcessor.h"

#include <gtest/gtest.h>

using namespace tme::tmrender;

namespace {

DrawingVersion version(const std::wstring& phase)
{
    DrawingVersion v;
    v.name = phase;
    DrawingVersionLod lod;
    lod.phase = phase;
    lod.style = L"style";
    v.lods.push_back(lod);
    return v;
}

DrawingVersionGroup group(bool withSelection)
{
    DrawingVersionGroup g;
    g.entries[screen].drawing_version = version(L"dyn");
    if (withSelection)
        g.entries[screen].selection_drawing_version = version(L"picked");
    return g;
}

// The camera over the square 0..10 cm at `scale`.
void look_at_square(CView& camera, float scale)
{
    top_down_view::look_down_on(camera, 0, 0, 10, 10, scale);
}

// Whether the sublayer's content hangs in its phase (shown) rather than being detached.
bool shown(const StyleDynamicSublayer& sublayer)
{
    return sublayer.nodeForPhase(L"dyn")->getFirstChild() != nullptr;
}

SceneNodePtr object(std::uint32_t id)
{
    SceneNodePtr node(new CVertexSceneNode);
    set_identifier(node.get(), id, 0, IIdentifyProcessor::identified_geometry);
    return node;
}

struct DynamicFixture : ::testing::Test
{
    explicit DynamicFixture(bool withSelection = false)
        : sublayer(L"route", 42, group(withSelection), nullptr, &camera, false, screen)
    {
        camera.addComponent(sublayer.getViewComponent().get());
    }
    ~DynamicFixture() override { camera.removeComponent(sublayer.getViewComponent().get()); }
    top_down_view::TestView camera;
    StyleDynamicSublayer sublayer;
};

struct WithSelection : DynamicFixture
{
    WithSelection() : DynamicFixture(true) {}
};

TEST_F(DynamicFixture, ShownOnlyInsideItsScaleRange)
{
    EXPECT_EQ(sublayer.layerId(), 42u);
    EXPECT_EQ(sublayer.getId(), 42u);
    EXPECT_TRUE(sublayer.isDynamic());
    EXPECT_TRUE(sublayer.objectFilter().contains(0xFFFFFFFEu));
    sublayer.setScaleRange({100, 500});
    const struct
    {
        float scale;
        bool shown;
    } cases[] = {{100, false}, {100.5f, true}, {500, true}, {501, false}, {50, false}};
    for (const auto& c : cases) {
        look_at_square(camera, c.scale);
        EXPECT_EQ(shown(sublayer), c.shown) << c.scale;
    }
    sublayer.setScaleRange({0, 0});
    look_at_square(camera, 1e9f);
    EXPECT_TRUE(shown(sublayer));
    sublayer.setEnabled(false);
    EXPECT_FALSE(shown(sublayer));
}

TEST_F(DynamicFixture, FrozenContentDoesNotFollowTheCamera)
{
    sublayer.addNode(object(1));
    EXPECT_TRUE(sublayer.getGeometryChangedFlag());
    EXPECT_FALSE(sublayer.getGeometryChangedFlag());
    look_at_square(camera, 1000);
    EXPECT_NEAR(sublayer.getViewPort()->getScale(), 1000, 0.5); // the viewport follows regardless
    ISceneNode* group = sublayer.nodeForPhase(L"dyn")->getFirstChild();
    ASSERT_TRUE(group); // shown at that scale
    EXPECT_FALSE(group->getFirstChild());                     // the styler does not
    sublayer.setFrozen(false);
    look_at_square(camera, 1000);
    EXPECT_TRUE(group->getFirstChild());
}

TEST_F(DynamicFixture, RemovingContent)
{
    sublayer.removeAllNodes();
    EXPECT_FALSE(sublayer.getGeometryChangedFlag()); // nothing to remove
    const SceneNodePtr node = object(1);
    sublayer.addNode(node);
    sublayer.getGeometryChangedFlag();
    EXPECT_FALSE(sublayer.isEmpty());
    sublayer.removeAllNodes();
    EXPECT_TRUE(sublayer.getGeometryChangedFlag());
    EXPECT_TRUE(sublayer.isEmpty());
    sublayer.removeNode(node); // no longer held: left alone
    EXPECT_TRUE(sublayer.isEmpty());
}

TEST_F(DynamicFixture, SelectionWithoutASelectionVersionIsIgnored)
{
    const SceneNodePtr node = object(7);
    sublayer.addNode(node);
    sublayer.setSelection(7, object(7), boost::none);
    EXPECT_FALSE(node->flags & 0x1);
    EXPECT_FALSE(sublayer.nodeForSelectionPhase(L"picked"));
}

TEST_F(WithSelection, SelectionHidesTheObjectsOwnGeometry)
{
    const SceneNodePtr node = object(7), other = object(8);
    sublayer.addNode(node);
    sublayer.addNode(other);
    sublayer.setSelection(7, object(7), 3);
    EXPECT_TRUE(node->flags & 0x1);
    EXPECT_FALSE(other->flags & 0x1);
    EXPECT_TRUE(sublayer.nodeForSelectionPhase(L"picked"));
    sublayer.removeSelection(7);
    EXPECT_FALSE(node->flags & 0x1);
    sublayer.removeSelection(9); // not selected: nothing
}

TEST(StyleDynamicSublayer, AGroupWithoutTheDevicesEntryDrawsNothing)
{
    top_down_view::TestView camera;
    StyleDynamicSublayer sublayer(L"marks", 3, group(true), nullptr, &camera, false, printer);
    sublayer.addNode(object(1));
    EXPECT_FALSE(sublayer.isEmpty());
    EXPECT_FALSE(sublayer.nodeForPhase(L"dyn"));
    sublayer.setSelection(1, object(1), boost::none); // no selection drawing: ignored
    look_at_square(camera, 100);
    sublayer.onCameraChange();
}

TEST(StyleDynamicSublayer, StandsBesideCitiesInAMap)
{
    top_down_view::TestView camera;
    IndoorSwitcher* noSwitcher = nullptr;
    Map map(&camera, noSwitcher, {L"dyn"}, L"3d", {}, nullptr, {});
    auto sublayer = boost::make_shared<StyleDynamicSublayer>(L"route", 5, group(false), nullptr, &camera, false, screen);
    map.addProject(sublayer, nullptr);
    EXPECT_EQ(map.getProject(5), sublayer);
    EXPECT_EQ(sublayer->nodeForPhase(L"dyn")->getParent()->getParent()->getParent(), map.getSceneRoot()->getFirstChild());
    map.setFrozen(false);
    EXPECT_FALSE(sublayer->isFrozen());
    map.getSceneRoot()->onViewEventD(0); // nothing to take in
    map.removeProject(sublayer);
}

} // namespace
