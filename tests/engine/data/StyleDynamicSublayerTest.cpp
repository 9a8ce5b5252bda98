#include "engine/data/IdRangeTree.h"
#include "engine/data/Map.h"
#include "engine/data/ProjectViewComponent.h"
#include "engine/data/StyleDynamicSublayer.h"
#include "engine/scene/CSceneViewPort.h"
#include "engine/scene/CView.h"
#include "engine/scene/IGraphicsSceneNode.h"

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

tmmath::trapezium<tmmath::hardfloat::real32_t> box(float size)
{
    return tmmath::make_trapezium({0, 0}, {size, 0}, {0, size}, {size, size});
}

// Whether the sublayer's content hangs in its phase (shown) rather than being detached.
bool shown(const StyleDynamicSublayer& sublayer)
{
    return sublayer.nodeForPhase(L"dyn")->getFirstChild() != nullptr;
}

SceneNodePtr object(std::uint32_t id)
{
    SceneNodePtr node(new IGraphicsSceneNode);
    set_identifier(node.get(), id, 0, identified_geometry);
    return node;
}

struct DynamicFixture : ::testing::Test
{
    explicit DynamicFixture(bool withSelection = false)
        : camera(nullptr), sublayer(L"route", 42, group(withSelection), nullptr, &camera, false, screen)
    {
        camera.addViewComponent(sublayer.getViewComponent().get());
    }
    ~DynamicFixture() override { camera.removeViewComponent(sublayer.getViewComponent().get()); }
    CView camera;
    StyleDynamicSublayer sublayer;
};

struct WithSelection : DynamicFixture
{
    WithSelection() : DynamicFixture(true) {}
};

} // namespace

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
        camera.update(box(10), c.scale);
        EXPECT_EQ(shown(sublayer), c.shown) << c.scale;
    }
    sublayer.setScaleRange({0, 0});
    camera.update(box(10), 1e9f);
    EXPECT_TRUE(shown(sublayer));
    sublayer.setEnabled(false);
    EXPECT_FALSE(shown(sublayer));
}

TEST_F(DynamicFixture, FrozenContentDoesNotFollowTheCamera)
{
    sublayer.addNode(object(1));
    EXPECT_TRUE(sublayer.getGeometryChangedFlag());
    EXPECT_FALSE(sublayer.getGeometryChangedFlag());
    camera.update(box(10), 1000);
    EXPECT_EQ(sublayer.getViewPort()->currentScale(), 1000); // the viewport follows regardless
    ISceneNode* group = sublayer.nodeForPhase(L"dyn")->getFirstChild();
    ASSERT_TRUE(group); // shown at that scale
    EXPECT_FALSE(group->getFirstChild());                     // the styler does not
    sublayer.setFrozen(false);
    camera.update(box(10), 1000);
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
    CView camera(nullptr);
    StyleDynamicSublayer sublayer(L"marks", 3, group(true), nullptr, &camera, false, printer);
    sublayer.addNode(object(1));
    EXPECT_FALSE(sublayer.isEmpty());
    EXPECT_FALSE(sublayer.nodeForPhase(L"dyn"));
    sublayer.setSelection(1, object(1), boost::none); // no selection drawing: ignored
    camera.update(box(10), 100);
    sublayer.onCameraChange();
}

TEST(StyleDynamicSublayer, StandsBesideCitiesInAMap)
{
    CView camera(nullptr);
    IndoorSwitcher* noSwitcher = nullptr;
    Map map(&camera, noSwitcher, {L"dyn"}, L"3d", {}, nullptr, {});
    auto sublayer = boost::make_shared<StyleDynamicSublayer>(L"route", 5, group(false), nullptr, &camera, false, screen);
    map.addProject(sublayer, nullptr);
    EXPECT_EQ(map.getProject(5), sublayer);
    EXPECT_EQ(sublayer->nodeForPhase(L"dyn")->getParent()->getParent()->getParent(), map.getSceneRoot()->getFirstChild());
    map.setFrozen(false);
    EXPECT_FALSE(sublayer->isFrozen());
    map.getSceneRoot()->processLoadingEvents(true); // nothing to take in
    map.removeProject(sublayer);
}
