// Scene building and the loading pass of the data source manager over a built city block.
#include "CityBlockFixture.h"
#include "TopDownView.h"

#include "engine/construction/CSceneRoot.h"
#include "engine/data/CityProject.h"
#include "engine/data/DataSourceManager.h"
#include "engine/data/Map.h"
#include "engine/data/PlanManager.h"
#include "engine/data/ViewSettings.h"
#include "engine/io/CMemoryFile.h"
#include "engine/style/CSymbolContainer.h"
#include "engine/symbols/SymbolKinds.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <stdexcept>

using namespace map_data_test;
using namespace city_block_test;
using namespace tme::tmrender;

namespace {

tmmath::trapezium<tmmath::hardfloat::real32_t> view_box(float x0, float y0, float x1, float y1)
{
    return tmmath::make_trapezium({x0, y0}, {x1, y0}, {x0, y1}, {x1, y1});
}

// An area symbol that draws nothing.
struct PlainAreaSymbol : IAreaSymbol
{
    SceneNodePtr createSceneNode(const CustomColor&) override { return {}; }
    boost::shared_ptr<ISkinAnimator> getSkinAnimator(AnimationType, const CustomColor&) override { return {}; }
    boost::shared_ptr<IMorphAnimator> getMorphAnimator(AnimationType) override { return {}; }
};

// A style that has every symbol except the ones named missing; "s-invisible" is invisible.
struct FakeStyle : ISymbolContainer
{
    explicit FakeStyle(std::set<std::wstring> missing) : missing(std::move(missing)) {}
    boost::shared_ptr<ISymbol> get_symbol(const std::wstring& name) const override
    {
        if (missing.count(name))
            return nullptr;
        if (name == L"s-invisible")
            return boost::make_shared<tme::InvisibleSymbol>();
        return boost::make_shared<PlainAreaSymbol>();
    }
    boost::shared_ptr<ISymbol> get_default_symbol() const override { return nullptr; }
    IFont* get_font(const std::wstring&) const override { return nullptr; }
    std::set<std::wstring> missing;
};

struct Handle : ISceneRootHandle
{
    explicit Handle(int source) : source(source) {}
    int viewSettingsSource() const override { return source; }
    int source;
};

// A stream that claims more bytes than it holds.
struct ShortStream : tme::tml::CMemoryFile
{
    ShortStream(const bytes& data, std::int32_t claimed)
        : CMemoryFile(data.data(), static_cast<std::int32_t>(data.size()), "short"), claimed(claimed)
    {
    }
    std::int32_t getSize() const override { return claimed; }
    std::int32_t claimed;
};

struct ManagerFixture : ::testing::Test
{
    ManagerFixture(bool heavyRoads = false)
        : block(city_block()), settingsFile(text_bytes(view_settings_document(heavyRoads))),
          version(2), manager()
    {
        city = manager.load_city(block.file, nullptr, version);
        scene = manager.create_scene(&camera, screen, true, style, nullptr, [] {});
    }
    void build(const UnknownSymbolHandler& handler = {})
    {
        settingsFile.file->seek(0);
        manager.set_view_settings(scene, manager.create_view_settings(settingsFile.file), handler);
        manager.get_map(scene)->setFrozen(false);
    }
    const LoadingParamItem& item(std::uint32_t sublayer) const
    {
        return manager.loading_params()->at(SublayerId(city, sublayer)).at(scene);
    }

    // The camera and the block's bytes outlive the manager and its loader thread.
    top_down_view::TestView camera;
    boost::shared_ptr<ISymbolContainer> style;
    MemoryFile block, settingsFile;
    Version version;
    DataSourceManager manager;
    std::uint32_t city = 0, scene = 0;
};

std::string error_of(const std::function<void()>& call)
{
    try {
        call();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "";
}

TEST_F(ManagerFixture, ScenesWithoutACameraGetNoItems)
{
    build();
    EXPECT_TRUE(manager.loading_params()->empty());
    EXPECT_EQ(error_of([&] { manager.on_loading_mode_change(scene, true); }),
              "on_loading_mode_change: scene is not registered");
    EXPECT_EQ(error_of([&] { manager.on_sublayer_group_enabled(city, scene, 0, false); }),
              "on_sublayer_group_enabled: scene is not registered");
    top_down_view::look_down_on(camera, 0.4f, -0.6f, 10.5f, 9.5f, 1000);
    ASSERT_EQ(manager.loading_params()->size(), 4u);
    const LoadingParamItem& houses = item(0);
    EXPECT_TRUE(houses.load && houses.keep);
    EXPECT_EQ((std::vector<std::int32_t>{houses.view_rect.minX, houses.view_rect.minY, houses.view_rect.maxX,
                                         houses.view_rect.maxY}),
              (std::vector<std::int32_t>{0, -1, 11, 10}));
    EXPECT_EQ((std::vector<std::int32_t>{houses.keep_rect.minX, houses.keep_rect.minY, houses.keep_rect.maxX,
                                         houses.keep_rect.maxY}),
              (std::vector<std::int32_t>{-13, -14, 24, 23}));
    EXPECT_FALSE(houses.has_plan);
    EXPECT_EQ(error_of([&] { manager.on_sublayer_group_enabled(city, scene, 9, false); }),
              "on_sublayer_group_enabled: city is not loaded");
    manager.on_sublayer_group_enabled(city, scene, 0, false);
    EXPECT_FALSE(item(0).load || item(0).keep);
}

TEST_F(ManagerFixture, LabelingModeTakesEffectAtTheNextPass)
{
    build();
    top_down_view::look_down_on(camera, 0, 0, 10, 10, 1000);
    manager.set_labeling_loading_mode(scene, true);
    EXPECT_TRUE(item(1).load);
    top_down_view::look_down_on(camera, 0, 0, 10, 10, 1000);
    EXPECT_FALSE(item(1).load || item(1).keep); // a line sublayer is not a label sublayer
}

TEST_F(ManagerFixture, LoadingModeStretchesTowardsTheMotion)
{
    build();
    top_down_view::look_down_on(camera, 0, 0, 10, 10, 1000);
    manager.on_loading_mode_change(scene, true);
    top_down_view::look_down_on(camera, -5, 0, 5, 10, 1000);
    const LoadingParamItem& houses = item(0);
    EXPECT_EQ((std::vector<std::int32_t>{houses.view_rect.minX, houses.view_rect.minY, houses.view_rect.maxX,
                                         houses.view_rect.maxY}),
              (std::vector<std::int32_t>{-10, 0, 5, 10}));
    EXPECT_EQ((std::vector<std::int32_t>{houses.keep_rect.minX, houses.keep_rect.minY, houses.keep_rect.maxX,
                                         houses.keep_rect.maxY}),
              (std::vector<std::int32_t>{-23, -13, 18, 23}));
}

struct HeavyRoads : ManagerFixture
{
    HeavyRoads() : ManagerFixture(true) {}
};

TEST_F(HeavyRoads, WaitUntilLoadingModeEnds)
{
    build();
    top_down_view::look_down_on(camera, 0, 0, 10, 10, 1000);
    manager.on_loading_mode_change(scene, true);
    EXPECT_FALSE(item(1).load);
    EXPECT_TRUE(item(1).keep);
    EXPECT_TRUE(item(0).load);
    manager.on_loading_mode_change(scene, false);
    EXPECT_TRUE(item(1).load && item(1).keep);
}

TEST_F(ManagerFixture, PlanChangesReachTheItemsOfIndoorSublayersOnly)
{
    build();
    top_down_view::look_down_on(camera, 0, 0, 10, 10, 1000);
    const auto plans = manager.get_plan_manager();
    plans->on_scene_event(scene, 0);
    plans->set_plan(scene, PlanID(1, 1, 2));
    EXPECT_TRUE(item(floors).has_plan);
    EXPECT_TRUE(item(floors).plan == PlanID(1, 1, 2));
    EXPECT_TRUE(item(master).has_plan);
    EXPECT_FALSE(item(houses).has_plan);
    // The same plan and presence again: no new table.
    const LoadingParamsPtr before = manager.loading_params();
    manager.on_plan_changed(scene);
    EXPECT_EQ(manager.loading_params(), before);
}

TEST_F(ManagerFixture, BuildingTwiceLeavesOneCityWithItsSublayers)
{
    build();
    const auto first = manager.get_city(city, scene);
    ASSERT_TRUE(first->projectPartById(houses));
    build();
    const auto second = manager.get_city(city, scene);
    EXPECT_NE(first, second);
    EXPECT_FALSE(first->projectPartById(houses)); // the earlier build's parts are gone
    EXPECT_EQ(manager.get_scene_cities(scene).size(), 1u);
    EXPECT_EQ(manager.get_loading_trees().size(), 4u);
    for (std::uint32_t i = 0; i < 4; ++i)
        EXPECT_TRUE(second->projectPartById(i));
    EXPECT_EQ(manager.get_view_settings(scene, city)->get_section()->get_phase_3d(), L"3d");
}

TEST_F(ManagerFixture, UnknownSymbolsAreReportedInTableOrder)
{
    std::vector<std::vector<UnknownSymbolRef>> reports;
    const UnknownSymbolHandler handler = [&](const std::vector<UnknownSymbolRef>& refs) { reports.push_back(refs); };
    manager.set_style(scene, boost::make_shared<FakeStyle>(std::set<std::wstring>{L"s3", L"s1"}), 0, handler);
    build(handler);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], (std::vector<UnknownSymbolRef>{{L"v1", L"s1"}, {L"v3", L"s3"}}));
    manager.set_style(scene, boost::make_shared<FakeStyle>(std::set<std::wstring>{}), 0, handler);
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(ManagerFixture, InvisibleDrawingIsNotLoaded)
{
    // Every symbol of the houses' drawing missing: drawable, but invisible.
    manager.set_style(scene, boost::make_shared<FakeStyle>(std::set<std::wstring>{L"s0"}), 0, {});
    build();
    top_down_view::look_down_on(camera, 0, 0, 10, 10, 1000);
    EXPECT_FALSE(item(houses).load);
    EXPECT_TRUE(item(roads).load);
}

TEST_F(ManagerFixture, ViewSettingsFromAStreamMustBeComplete)
{
    const bytes text = text_bytes(view_settings_document());
    const bytes document(text.begin(), text.end() - 1); // the stream holds no terminating zero
    ShortStream whole(document, static_cast<std::int32_t>(document.size()));
    EXPECT_EQ(manager.create_view_settings(&whole)->get_section()->get_phases_2d(),
              std::vector<std::wstring>{L"ground"});
    ShortStream longer(document, static_cast<std::int32_t>(document.size()) + 10);
    EXPECT_EQ(error_of([&] { manager.create_view_settings(&longer); }),
              "create_view_settings: the stream ends before its size");
    ShortStream negative(document, -1);
    EXPECT_EQ(error_of([&] { manager.create_view_settings(&negative); }),
              "create_view_settings: the stream has no valid size");
}

TEST(DataSourceManagerScenes, ViewSettingsFromTheCitysOwnBlock)
{
    MemoryFile block(md::sample_block(1));
    Version version(1);
    DataSourceManager manager;
    manager.load_city(block.file, boost::make_shared<Handle>(1), version);
    const auto settings = manager.create_view_settings(nullptr); // the stream is not needed
    EXPECT_EQ(settings->get_section()->get_phases_2d(), std::vector<std::wstring>{L"flat"});
}

TEST_F(ManagerFixture, OperationsOnUnregisteredScenesAreRejected)
{
    const std::uint32_t unknown = scene + 100;
    const struct
    {
        std::function<void()> call;
        const char* message;
    } cases[] = {
        {[&] { manager.set_view_settings(unknown, nullptr, {}); }, "set_view_settings: scene is not registered"},
        {[&] { manager.rebuild_scene(unknown, {}); }, "rebuild_scene: scene is not registered"},
        {[&] { manager.rebuild_scene(scene, {}); }, "rebuild_scene: scene has no view settings"},
        {[&] { manager.set_style(unknown, nullptr, 0, {}); }, "set_style: scene is not registered"},
        {[&] { manager.set_object_model_table(unknown, nullptr); }, "set_object_model_table: scene is not registered"},
        {[&] { manager.set_model_styling_mode(unknown, true); }, "set_model_styling_mode: scene is not registered"},
        {[&] { manager.get_style(unknown); }, "get_style: scene is not registered"},
        {[&] { manager.get_view_settings(unknown, city); }, "get_view_settings: scene is not registered"},
        {[&] { manager.get_view_settings(scene, city + 9); }, "get_view_settings: data source is not found"},
        {[&] { manager.get_map(scene); }, "get_map: map is not registered"},
        {[&] { manager.get_city(city, unknown); }, "get_city: city is not found"},
        {[&] { manager.on_camera_change(city, scene, view_box(0, 0, 1, 1), 1, screen); },
         "on_camera_change: scene is not registered"},
        {[&] { manager.on_plan_changed(unknown); }, "on_plan_changed: scene is not registered"},
        {[&] { manager.set_labeling_loading_mode(unknown, true); }, "set_labeling_loading_mode: scene is not registered"},
        {[&] { manager.perform_synchronized_loading(unknown); }, "perform_synchronized_loading: scene is not registered"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(error_of(c.call), c.message);
}

TEST_F(ManagerFixture, ASceneFromAStreamGetsTreesAndLoadingButNothingDrawn)
{
    const bytes text = text_bytes(view_settings_document());
    const bytes document(text.begin(), text.end() - 1);
    ShortStream whole(document, static_cast<std::int32_t>(document.size()));
    const std::uint32_t bare = scene + 50;
    manager.create_scene_with_view_settings(bare, &whole);
    ASSERT_TRUE(manager.get_view_settings(bare, city));
    EXPECT_EQ(manager.get_view_settings(bare, city)->get_section()->get_phases_2d(),
              std::vector<std::wstring>{L"ground"});
    EXPECT_TRUE(manager.get_scene_cities(bare).empty());
    EXPECT_EQ(error_of([&] { manager.get_map(bare); }), "get_map: map is not registered");
    EXPECT_EQ(error_of([&] { manager.rebuild_scene(bare, {}); }), "rebuild_scene: scene has no camera");

    // Its loading state takes camera changes like any scene's.
    manager.on_camera_change(city, bare, view_box(0, 0, 10, 10), 1000, screen);
    EXPECT_TRUE(manager.loading_params()->at(SublayerId(city, houses)).count(bare));
    manager.remove_scene(bare);
    EXPECT_EQ(error_of([&] { manager.get_view_settings(bare, city); }), "get_view_settings: scene is not registered");

    ShortStream longer(document, static_cast<std::int32_t>(document.size()) + 10);
    const struct
    {
        std::function<void()> call;
        const char* message;
    } cases[] = {
        {[&] { manager.create_scene_with_view_settings(scene, &whole); },
         "create_scene_with_view_settings: the scene id is taken or 0"},
        {[&] { manager.create_scene_with_view_settings(0, &whole); },
         "create_scene_with_view_settings: the scene id is taken or 0"},
        {[&] { manager.create_scene_with_view_settings(bare, nullptr); }, "create_scene_with_view_settings: no stream"},
        {[&] { manager.create_scene_with_view_settings(bare, &longer); },
         "create_scene_with_view_settings: the stream ends before its size"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(error_of(c.call), c.message);
    EXPECT_EQ(error_of([&] { manager.get_view_settings(bare, city); }), "get_view_settings: scene is not registered");
}

} // namespace
