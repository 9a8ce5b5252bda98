// A built city block loaded for a software view: its geometry reaches the view's render tree.
#include "CityBlockFixture.h"
#include "TopDownView.h"

#include "engine/construction/CSceneRoot.h"
#include "engine/data/DataSourceManager.h"
#include "engine/data/Map.h"
#include "engine/models/CWorldMatrixRenderNode.h"
#include "engine/scene/CRenderTree.h"

#include <gtest/gtest.h>

using namespace map_data_test;
using namespace city_block_test;
using namespace tme::tmrender;

TEST(CityFrame, TheLoadedBlockReachesTheRenderTreeUnderItsProjectNodes)
{
    MemoryFile block(city_block()), settings(text_bytes(view_settings_document()));
    Version version(2);
    top_down_view::TestView camera;
    DataSourceManager manager;
    manager.load_city(block.file, nullptr, version);
    const std::uint32_t scene = manager.create_scene(&camera, screen, true, nullptr, nullptr, [] {});
    settings.file->seek(0);
    manager.set_view_settings(scene, manager.create_view_settings(settings.file), {});
    manager.get_map(scene)->setFrozen(false);
    top_down_view::look_down_on(camera, 0, 0, 100, 100, 1000, 1);
    manager.perform_synchronized_loading(scene);
    manager.get_map(scene)->getSceneRoot()->onViewEventD(0);

    camera.setRenderEnabled(true);
    camera.rebuildRenderTree(0);
    const std::uint32_t background = 0xFFFFFFFFu;
    camera.render(&background, true);

    // The ground phase's project node takes the vertex render nodes of the loaded houses and
    // roads (the floor plan is not asked for); the city's other flat phase node stays empty, and
    // the 3D phase, with no extruded object or model in view, appends nothing.
    std::vector<int> vertexNodes;
    camera.getRenderTree().forEach([&vertexNodes](ISpecialRenderNode& node) {
        auto* world = dynamic_cast<CWorldMatrixRenderNode*>(&node);
        ASSERT_NE(world, nullptr);
        vertexNodes.push_back(0);
        world->forEach([&vertexNodes](CVertexRenderNode&) { ++vertexNodes.back(); });
    });
    EXPECT_EQ(vertexNodes, (std::vector<int>{2, 0}));
}
