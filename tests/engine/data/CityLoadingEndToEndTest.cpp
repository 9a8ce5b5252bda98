// A built map data block loaded for views through the data source manager, the loader thread,
// the maps, city projects, sublayers and the indoor switcher.
#include "CityBlockFixture.h"
#include "TopDownView.h"

#include "engine/construction/SceneConstruction.h"
#include "engine/data/CityProject.h"
#include "engine/data/DataSourceManager.h"
#include "engine/data/IndoorSwitcher.h"
#include "engine/data/Map.h"
#include "engine/data/PlanManager.h"
#include "engine/data/SectionProvider.h"
#include "engine/data/StaticSublayer.h"
#include "engine/data/StaticSublayerImpl.h"
#include "engine/data/SublayerRTree.h"
#include "engine/data/TreeSection.h"
#include "engine/io/Printer.h"
#include "engine/scene/CPlanSceneNode.h"
#include "engine/scene/CView.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <sstream>

using namespace map_data_test;
using namespace city_block_test;
using namespace tme::tmrender;

namespace {

// Gives every construction a plain node, so that loaded leaves become scene nodes.
struct PlainNodes
{
    SceneNodeBuilder saved = scene_node_builder();
    PlainNodes() { scene_node_builder() = [](ISceneConstruction&) { return SceneNodePtr(new ISceneNode); }; }
    ~PlainNodes() { scene_node_builder() = saved; }
};

struct LogLines : tme::tmos::ILogSink
{
    LogLines() { tme::tmos::Printer::Logger = this; }
    ~LogLines() override { tme::tmos::Printer::Logger = nullptr; }
    void log(const char* text, int) override { add(text); }
    void log(const char* text, const char*, int) override { add(text); }
    void log(const wchar_t*, int) override {}
    void add(const std::string& line)
    {
        std::lock_guard<std::mutex> lock(mutex);
        lines.push_back(line);
    }
    bool contains(const std::string& text)
    {
        std::lock_guard<std::mutex> lock(mutex);
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }
    std::mutex mutex;
    std::vector<std::string> lines;
};

// Holds the loader thread at one leaf until released.
struct LeafGate
{
    GeometryLoader::NodeReader reader()
    {
        return [this](const GeometryLoader::DataSourceEntry& entry, const NodeLoadingTask& task, std::uint32_t type) {
            {
                std::unique_lock<std::mutex> lock(mutex);
                if (task.node == held) {
                    reached = true;
                    changed.notify_all();
                    changed.wait(lock, [this] { return released; });
                }
            }
            return GeometryLoader::read_node_geometry(entry, task, type);
        };
    }
    void waitReached()
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [this] { return reached; });
    }
    void release()
    {
        std::lock_guard<std::mutex> lock(mutex);
        released = true;
        changed.notify_all();
    }
    std::mutex mutex;
    std::condition_variable changed;
    const RTreeNode* held = nullptr;
    bool reached = false;
    bool released = false;
};

// A camera and its scene; the camera outlives the manager that registers it.
struct Scene
{
    void join(DataSourceManager& manager, bool main)
    {
        id = manager.create_scene(&camera, screen, main, nullptr, nullptr, [] {});
    }
    top_down_view::TestView camera;
    std::uint32_t id = 0;
};

std::vector<RTreeNode*> leaves(DataSourceManager& manager, std::uint32_t city, std::uint32_t sublayer)
{
    return leaves_of(manager.get_section_provider(city)->getTreeSection()->get_root(sublayer));
}

boost::shared_ptr<Sublayer> part(DataSourceManager& manager, std::uint32_t city, std::uint32_t scene,
                                 std::uint32_t sublayer)
{
    return boost::dynamic_pointer_cast<Sublayer>(manager.get_city(city, scene)->projectPartById(sublayer));
}

// Whether the sublayer of the scene shows a built node for the leaf.
bool has_node(DataSourceManager& manager, std::uint32_t city, std::uint32_t scene, std::uint32_t sublayer,
              const RTreeNode* leaf)
{
    const auto& nodes = part(manager, city, scene, sublayer)->impl().loadedNodes();
    const auto found = nodes.find(leaf);
    return found != nodes.end() && found->second;
}

// The plan nodes a sublayer shows (not hidden by the indoor switcher), by ordinal.
std::vector<std::int32_t> shown_plans(DataSourceManager& manager, std::uint32_t city, std::uint32_t scene,
                                      std::uint32_t sublayer)
{
    std::vector<std::int32_t> ordinals;
    part(manager, city, scene, sublayer)->visitNodes([&](ISceneNode* node) {
        if (node->typeCode() != CPlanSceneNode::type_code)
            return true;
        if (!(node->flags & IndoorSwitcher::hidden_bit))
            ordinals.push_back(static_cast<CPlanSceneNode*>(node)->planKey().get_ordinal());
        return false;
    });
    std::sort(ordinals.begin(), ordinals.end());
    return ordinals;
}

void build(DataSourceManager& manager, const Scene& scene, tme::tml::IReadFile* settings)
{
    settings->seek(0);
    manager.set_view_settings(scene.id, manager.create_view_settings(settings), {});
    manager.get_map(scene.id)->setFrozen(false);
}

void frame(DataSourceManager& manager, const Scene& scene)
{
    manager.get_map(scene.id)->getSceneRoot()->onViewEventD(0);
}

} // namespace

TEST(CityLoading, ViewsLoadPanPurgeAndShowAFloorOnlyWhenComplete)
{
    PlainNodes nodes;
    LogLines log;
    LeafGate gate;
    MemoryFile block(city_block()), settings(text_bytes(view_settings_document()));
    Version version(2);
    Scene scene;
    DataSourceManager manager(monotonic_now, gate.reader());
    const std::uint32_t city = manager.load_city(block.file, nullptr, version);
    scene.join(manager, true);
    build(manager, scene, settings.file);
    const auto houseLeaves = leaves(manager, city, houses), roadLeaves = leaves(manager, city, roads);
    const auto floorLeaves = leaves(manager, city, floors);
    ASSERT_EQ(houseLeaves.size(), 2u);
    ASSERT_EQ(floorLeaves.size(), 3u);

    // The west quarter loads for a view of it and becomes scene nodes on the next frame.
    top_down_view::look_down_on(scene.camera, 0, 0, 100, 100, 1000, 1);
    EXPECT_TRUE(is_leaf_loaded(houseLeaves[0]));
    EXPECT_FALSE(is_leaf_loaded(houseLeaves[1]));
    frame(manager, scene);
    EXPECT_TRUE(has_node(manager, city, scene.id, houses, houseLeaves[0]));
    EXPECT_TRUE(has_node(manager, city, scene.id, roads, roadLeaves[0]));
    EXPECT_TRUE(shown_plans(manager, city, scene.id, floors).empty()); // no plan asked for

    // Asking for floor 1: its first leaf loads, the loader is held at the second; the floor is
    // not shown while incomplete.
    const auto plans = manager.get_plan_manager();
    gate.held = floorLeaves[1];
    plans->on_scene_event(scene.id, 0);
    plans->set_plan(scene.id, PlanID(1, 1, 1));
    gate.waitReached();
    EXPECT_TRUE(is_leaf_loaded(floorLeaves[0]));
    frame(manager, scene);
    EXPECT_TRUE(has_node(manager, city, scene.id, floors, floorLeaves[0]));
    EXPECT_TRUE(shown_plans(manager, city, scene.id, floors).empty());
    gate.release();
    manager.perform_synchronized_loading(scene.id);
    frame(manager, scene);
    EXPECT_EQ(shown_plans(manager, city, scene.id, floors), (std::vector<std::int32_t>{1, 1}));
    EXPECT_FALSE(is_leaf_loaded(floorLeaves[2])); // floor 2 is not asked for

    // Panning east loads the east quarter and drops the west one, in the loader and in the
    // scene; the damaged east road is logged and left empty while the rest loads.
    top_down_view::look_down_on(scene.camera, 1000, 0, 1100, 100, 1000, 1);
    EXPECT_TRUE(is_leaf_loaded(houseLeaves[1]));
    EXPECT_FALSE(is_leaf_loaded(houseLeaves[0]));
    EXPECT_TRUE(is_leaf_loaded(roadLeaves[1]));
    EXPECT_FALSE(leaf_geometry(roadLeaves[1]));
    EXPECT_TRUE(log.contains("GeometryLoader: leaf not read"));
    frame(manager, scene);
    EXPECT_TRUE(has_node(manager, city, scene.id, houses, houseLeaves[1]));
    EXPECT_FALSE(has_node(manager, city, scene.id, houses, houseLeaves[0]));
    EXPECT_FALSE(has_node(manager, city, scene.id, roads, roadLeaves[1]));

    // Hiding: a sublayer switched off leaves the drawing, the others stay.
    part(manager, city, scene.id, houses)->setEnabled(false);
    EXPECT_FALSE(part(manager, city, scene.id, houses)->impl().isAttached());
    EXPECT_TRUE(part(manager, city, scene.id, roads)->impl().isAttached());
}

TEST(CityLoading, TwoCitiesAndTwoScenesStayApart)
{
    PlainNodes nodes;
    LogLines log;
    MemoryFile first(city_block()), second(city_block()), settings(text_bytes(view_settings_document()));
    Version version(2);
    Scene west, east;
    DataSourceManager manager;
    const std::uint32_t a = manager.load_city(first.file, nullptr, version);
    west.join(manager, false);
    east.join(manager, true);
    build(manager, west, settings.file);
    build(manager, east, settings.file);
    // A city loaded after the scenes were built joins them.
    const std::uint32_t b = manager.load_city(second.file, nullptr, version);
    ASSERT_NE(a, b);
    manager.get_map(west.id)->setFrozen(false);
    manager.get_map(east.id)->setFrozen(false);
    EXPECT_EQ(manager.get_scene_cities(west.id).size(), 2u);
    EXPECT_EQ(manager.get_city_projects(b).size(), 2u);
    EXPECT_EQ(manager.main_scene(), east.id);

    top_down_view::look_down_on(west.camera, 0, 0, 100, 100, 1000, 1);
    top_down_view::look_down_on(east.camera, 1000, 0, 1100, 100, 1000, 1);
    for (const std::uint32_t city : {a, b}) {
        const auto houseLeaves = leaves(manager, city, houses);
        // Each scene keeps what it sees: no scene's purge drops the other's leaves.
        EXPECT_TRUE(is_leaf_loaded(houseLeaves[0]));
        EXPECT_TRUE(is_leaf_loaded(houseLeaves[1]));
    }
    frame(manager, west);
    frame(manager, east);
    const auto houseLeavesA = leaves(manager, a, houses);
    EXPECT_TRUE(has_node(manager, a, west.id, houses, houseLeavesA[0]));
    EXPECT_FALSE(has_node(manager, a, west.id, houses, houseLeavesA[1]));
    EXPECT_TRUE(has_node(manager, a, east.id, houses, houseLeavesA[1]));

    // A floor asked for in the west scene loads in both cities for that scene only.
    const auto plans = manager.get_plan_manager();
    plans->on_scene_event(west.id, 0);
    plans->set_plan(west.id, PlanID(1, 1, 2));
    manager.perform_synchronized_loading(west.id);
    for (const std::uint32_t city : {a, b}) {
        const auto floorLeaves = leaves(manager, city, floors);
        EXPECT_TRUE(is_leaf_loaded(floorLeaves[2]));
        EXPECT_FALSE(is_leaf_loaded(floorLeaves[0]));
    }
    frame(manager, west);
    frame(manager, east);
    EXPECT_EQ(shown_plans(manager, b, west.id, floors), std::vector<std::int32_t>{2});
    EXPECT_TRUE(shown_plans(manager, b, east.id, floors).empty());

    // The west scene leaves: its leaves go at the next purge, the east scene's stay.
    manager.remove_scene(west.id);
    manager.purge_out_of_view();
    top_down_view::look_down_on(east.camera, 1000, 0, 1100, 100, 1000, 1);
    EXPECT_FALSE(is_leaf_loaded(houseLeavesA[0]));
    EXPECT_TRUE(is_leaf_loaded(houseLeavesA[1]));
    EXPECT_THROW(manager.get_map(west.id), std::runtime_error);

    // Unloading a city takes it out of the remaining scene; teardown stops the loader.
    manager.unload_city(a);
    EXPECT_EQ(manager.get_scene_cities(east.id).size(), 1u);
    EXPECT_THROW(manager.get_city(a, east.id), std::runtime_error);
    frame(manager, east);
}
