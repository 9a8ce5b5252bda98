#include "carto/view/Viewport.h"

#include "carto/input/Identification.h"
#include "carto/input/ToolManager.h"
#include "carto/view/Carto.h"
#include "carto/layers/LabelingCache.h"
#include "carto/layers/DynamicLayerBase.h"
#include "carto/layers/IndoorData.h"
#include "carto/layers/StaticLayerProxy.h"
#include "carto/layers/IndoorEvents.h"
#include "carto/layers/StyleDynamicLayer.h"
#include "carto/view/Navigator.h"
#include "carto/layers/Selection.h"
#include "carto/view/ViewSettings.h"
#include "carto/view/ViewportLayerProxy.h"

#include "tests/carto/support/FakeDynamicLayer.h"
#include "tests/carto/support/ViewDoubles.h"
#include "ObjectBlockFixture.h"

#include "engine/data/DataSourceManager.h"
#include "engine/data/Map.h"
#include "engine/data/ModelCache.h"
#include "engine/io/IFileSystem.h"
#include "engine/scene/CSurfaceManager.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <string>
#include <vector>

namespace {

using map_data_test::MemoryFile;
using map_data_test::ObjectBlock;
using map_data_test::Version;

// Records what the viewport tells it.
class RecordingLayerView : public CartoTest::QuietLayerView
{
public:
    explicit RecordingLayerView(Carto::IDynamicLayerPrivate* layer = nullptr) : QuietLayerView(layer) {}
    std::vector<Carto::ViewportChangeType> changes;
    std::vector<std::pair<int, std::uint32_t>> finals;
    std::vector<std::uint32_t> steps;
    int frames = 0;
    bool wantsMore = false;
    void viewport_changed(Carto::ViewportChangeType change) override { changes.push_back(change); }
    void on_frame() override { ++frames; }
    bool animate(std::uint32_t now) override
    {
        steps.push_back(now);
        return wantsMore;
    }
    void show_final_state(int action, std::uint32_t now) override { finals.emplace_back(action, now); }
};

// An application layer that hands every viewport the same recording view.
struct ViewedLayer : CartoTest::FakeDynamicLayer
{
    ViewedLayer() : FakeDynamicLayer(L"marks")
    {
        impl.make_view = [this](Carto::IViewport&, Carto::IDynamicLayerPrivate&) {
            return boost::shared_ptr<Carto::IDynamicLayerView>(view);
        };
    }
    boost::shared_ptr<RecordingLayerView> view = boost::make_shared<RecordingLayerView>();
};

// Accepts resize and density events after the viewport has seen them.
class SizeTool : public Carto::ITool
{
public:
    std::vector<float> dpis;
    void on_dpi_change(Carto::DpiChangeEvent& e) override { dpis.push_back(e.dpi()); }
};

class CountingListener : public Carto::IViewportDeletionListener
{
public:
    int told = 0;
    void on_viewport_deleted(Carto::Viewport* viewport) override
    {
        ++told;
        // Dropping itself while told must not make it heard twice.
        viewport->remove_deletion_listener(self.lock());
    }
    boost::weak_ptr<CountingListener> self;
};

const std::string g_settingsText =
    "<view_settings><drawing_phases><phase_group_2d/><phase_group_3d><phase name=\"3d\"/></phase_group_3d>"
    "<phase_group_screen/></drawing_phases><drawing_versions/><drawing_version_groups/><sublayers/>"
    "</view_settings>";

struct ViewportFixture : ::testing::Test
{
    MemoryFile block{ObjectBlock::make()};
    MemoryFile settingsText{map_data_test::bytes(g_settingsText.begin(), g_settingsText.end())};
    boost::shared_ptr<Carto::Carto> carto =
        boost::make_shared<Carto::Carto>(block.file, boost::shared_ptr<tme::ISystem>(), boost::make_shared<Version>(2));
    // Repaints asked on the test's thread; the loader thread asks for its own when data arrives.
    std::atomic<int> repaints{0}; // guarded: atomic
    const std::thread::id testThread = std::this_thread::get_id();
    std::int64_t now = 70000;

    Carto::Viewport::Setup setup()
    {
        Carto::Viewport::Setup s;
        settingsText.file->seek(0);
        s.surfaces = new tme::tmrender::CSurfaceManager();
        s.view_settings = boost::make_shared<Carto::ViewSettings>(*carto, settingsText.file);
        s.need_update = [this] {
            if (std::this_thread::get_id() == testThread)
                ++repaints;
        };
        s.clock = [this] { return now; };
        s.present = [](const unsigned char*, const Carto::Size<unsigned int>&, const Carto::Rect<unsigned int>&) {};
        return s;
    }
    tme::tmrender::DataSourceManager& manager() { return carto->impl()->data_source_manager(); }
};

TEST_F(ViewportFixture, FreshViewportIsRegisteredAsTheMainScene)
{
    {
        Carto::Viewport viewport(carto, setup());
        EXPECT_EQ(viewport.size(), (Carto::Size<unsigned int>{100, 100}));
        EXPECT_EQ(viewport.dpi(), 96.0f);
        EXPECT_EQ(viewport.render_mode(), 1);
        EXPECT_EQ(viewport.animation_enabled(), 1);
        EXPECT_EQ(viewport.motion_state(), 0);
        EXPECT_EQ(viewport.projection_kind(), 0);
        EXPECT_EQ(viewport.loading_mode(), 0);
        EXPECT_FALSE(viewport.is_hardware());
        EXPECT_EQ(viewport.motion_flags(0), 0u);
        EXPECT_EQ(viewport.motion_flags(1), 3u);
        EXPECT_THROW(viewport.motion_flags(7), std::out_of_range);
        EXPECT_EQ(viewport.map_bounds(), carto->bounds());
        ASSERT_NE(viewport.map(), nullptr);
        // The scene key is the manager's id, and the main scene is this one.
        const std::uint32_t scene = carto->impl()->scene_of(viewport);
        EXPECT_NE(scene, 0u);
        EXPECT_EQ(manager().main_scene(), scene);
        EXPECT_EQ(manager().get_map(scene).get(), viewport.map());
        EXPECT_TRUE(viewport.indoor_controller());
        EXPECT_FALSE(viewport.layer_by_id(1234));
        EXPECT_FALSE(viewport.layer_by_name(L"nothing"));
        // Static layers with sublayers in the scene have views; the layer without sublayers none,
        // and a second layer of a name already shown is refused.
        for (std::uint32_t id : {1u, 2u, 3u})
            EXPECT_TRUE(viewport.layer_by_id(id)) << id;
        EXPECT_FALSE(viewport.layer_by_id(4));
        EXPECT_FALSE(viewport.layer_by_id(5));
        EXPECT_TRUE(viewport.layer_by_name(L"roads"));
    }
    EXPECT_EQ(manager().main_scene(), 0u);
}

TEST_F(ViewportFixture, WithoutEngineViewSettingsNothingStaysRegistered)
{
    auto s = setup();
    s.view_settings.reset();
    EXPECT_THROW(Carto::Viewport(carto, s), std::invalid_argument);
    EXPECT_EQ(manager().main_scene(), 0u);
}

TEST_F(ViewportFixture, SizeDensityAndModeReachDynamicLayerViews)
{
    Carto::Viewport viewport(carto, setup());
    auto layer = boost::make_shared<ViewedLayer>();
    carto->dynamic_layer_manager()->add_layer(layer, nullptr);
    ASSERT_TRUE(viewport.layer_by_id(layer->id()));
    EXPECT_TRUE(viewport.layer_by_name(L"marks"));
    auto tool = boost::make_shared<SizeTool>();
    viewport.tool_manager().add_tool(tool, 0);

    Carto::ResizeEvent same({100, 100});
    viewport.on_resize(same);
    EXPECT_TRUE(same.accepted());
    Carto::ResizeEvent bigger({854, 480});
    viewport.on_resize(bigger);
    EXPECT_EQ(viewport.size(), (Carto::Size<unsigned int>{854, 480}));

    Carto::DpiChangeEvent sameDpi(96.0f);
    viewport.on_dpi_change(sameDpi);
    EXPECT_TRUE(sameDpi.accepted());
    Carto::DpiChangeEvent denser(240.0f);
    viewport.on_dpi_change(denser);
    EXPECT_EQ(viewport.dpi(), 240.0f);
    EXPECT_EQ(tool->dpis, (std::vector<float>{96.0f, 240.0f}));

    viewport.set_render_mode(1);
    viewport.set_render_mode(0);
    layer->view->changes.erase(std::remove(layer->view->changes.begin(), layer->view->changes.end(),
                                           Carto::CameraMoved),
                               layer->view->changes.end());
    // The size is announced even when unchanged; an unchanged density or mode is not.
    EXPECT_EQ(layer->view->changes, (std::vector<Carto::ViewportChangeType>{
                                        Carto::SizeSet, Carto::SizeSet, Carto::DpiChanged, Carto::RenderModeChanged}));

    carto->dynamic_layer_manager()->remove_layer(layer);
    EXPECT_FALSE(viewport.layer_by_id(layer->id()));
}

TEST_F(ViewportFixture, MotionStateRepaintsOnlyOnChange)
{
    Carto::Viewport viewport(carto, setup());
    const int before = repaints;
    viewport.set_motion_state(1);
    viewport.set_motion_state(1);
    EXPECT_EQ(repaints, before + 1);
    viewport.set_motion_state(0);
    EXPECT_EQ(repaints, before + 2);
    viewport.set_motion_flags(5, 2);
    EXPECT_EQ(viewport.motion_flags(5), 2u);
}

TEST_F(ViewportFixture, DeletionListenersAreToldOnce)
{
    auto listener = boost::make_shared<CountingListener>();
    listener->self = listener;
    {
        Carto::Viewport viewport(carto, setup());
        viewport.add_deletion_listener(listener);
        viewport.add_deletion_listener(listener);
        auto gone = boost::make_shared<CountingListener>();
        viewport.add_deletion_listener(gone);
        viewport.remove_deletion_listener(gone);
        viewport.remove_deletion_listener(gone); // not there: nothing
    }
    EXPECT_EQ(listener->told, 1);
}

TEST_F(ViewportFixture, FrameStepAnimatesOrJumpsToTheEnd)
{
    Carto::Viewport viewport(carto, setup());
    auto layer = boost::make_shared<ViewedLayer>();
    carto->dynamic_layer_manager()->add_layer(layer, nullptr);
    RecordingLayerView& view = *layer->view;

    view.wantsMore = true;
    EXPECT_TRUE(viewport.scene().animate());
    view.wantsMore = false;
    EXPECT_FALSE(viewport.scene().animate());
    EXPECT_EQ(view.steps, (std::vector<std::uint32_t>{70000, 70000}));

    viewport.set_animation_enabled(0);
    now = 70040;
    view.wantsMore = true;
    EXPECT_FALSE(viewport.scene().animate());
    EXPECT_FALSE(viewport.scene().animate());
    EXPECT_EQ(view.finals, (std::vector<std::pair<int, std::uint32_t>>{{3, 70040}, {3, 70040}}));
    EXPECT_EQ(view.steps.size(), 2u);
    EXPECT_EQ(view.frames, 4);
}

TEST_F(ViewportFixture, WholeMapPassPutsEverythingBack)
{
    auto s = setup();
    s.projection_kind = 1;
    Carto::Viewport viewport(carto, s);
    Carto::Size<unsigned int> size{400, 300};
    viewport.set_size(size);
    const Carto::MapPosition start{10, 20, 0, 100.0f, 0.5f};
    viewport.navigator().set_position(start, false);
    const Carto::MapPosition before = viewport.navigator().position();

    Carto::Size<unsigned int> inside{};
    int modeInside = -1, animationInside = -1, kindInside = -1;
    const auto job = [&] {
        inside = viewport.size();
        modeInside = viewport.render_mode();
        animationInside = viewport.animation_enabled();
        kindInside = viewport.projection_kind();
    };
    viewport.with_whole_map_view(job, true);
    // The map's 70 × 70 units at scale 100 and 96 dpi.
    EXPECT_EQ(inside, (Carto::Size<unsigned int>{26, 26}));
    EXPECT_EQ(modeInside, 0);
    EXPECT_EQ(animationInside, 0);
    EXPECT_EQ(kindInside, 0);

    const auto check_restored = [&] {
        EXPECT_EQ(viewport.size(), size);
        EXPECT_EQ(viewport.render_mode(), 1);
        EXPECT_EQ(viewport.animation_enabled(), 1);
        EXPECT_EQ(viewport.projection_kind(), 1);
        EXPECT_EQ(viewport.navigator().position(), before);
    };
    check_restored();
    // A failing job leaves the view as it found it too.
    EXPECT_THROW(viewport.with_whole_map_view([] { throw std::runtime_error("job"); }, true), std::runtime_error);
    check_restored();
    EXPECT_THROW(viewport.with_whole_map_view(boost::function<void()>(), false), boost::bad_function_call);
    check_restored();
}

TEST_F(ViewportFixture, IdentificationConeAndRadius)
{
    Carto::Viewport viewport(carto, setup());
    Carto::DpiChangeEvent density(254.0f);
    viewport.on_dpi_change(density);
    Carto::MobileIdentifyProcessor processor;
    viewport.identify(processor, {50, 50}, 2.5f);
    EXPECT_EQ(processor.screen_radius(0), 25.0f);
    EXPECT_EQ(processor.screen_point(), (tmmath::vector2i{50, 50}));
    for (int kind : {1, 2}) {
        try {
            processor.screen_radius(kind);
            ADD_FAILURE() << "kind " << kind;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "On-screen identify is implemented for rasters only");
        }
    }
    ASSERT_EQ(processor.regions().size(), 3u);
    const Carto::IdentifyRegion& cone = processor.regions().begin()->second;
    EXPECT_GT(cone.cosSquared, 0.0f);
    EXPECT_LT(cone.cosSquared, 1.0f);
    EXPECT_NEAR(cone.axis.x * cone.axis.x + cone.axis.y * cone.axis.y + cone.axis.z * cone.axis.z, 1.0f, 1e-5f);
    EXPECT_TRUE(processor.results().empty());
}

TEST_F(ViewportFixture, IdentifiedObjectsBestFirstEachOnce)
{
    Carto::Viewport viewport(carto, setup());
    Carto::MobileIdentifyProcessor processor;
    viewport.identify(processor, {50, 50}, 2.5f);
    const tmmath::vector3r one{1.0f, 0.0f, 0.0f};
    const auto hit = [&](std::uint32_t object, std::uint32_t sublayer, float distance, float reference) {
        EXPECT_FALSE(processor.add_hit(object, sublayer, tme::tmrender::IIdentifyProcessor::identified_geometry, one,
                                       distance, reference));
    };
    processor.enter_project(L"city");
    hit(2, 3, 2.0f, 4.0f);            // roads #2, first in its project
    hit(1, 3, 0.0f, 0.0f);            // roads #1
    hit(2, 3, 0.0f, 4.0f);            // roads #2 again, later: dropped
    hit(1, 2, 1.0f, 2.0f);            // labels #1
    hit(5, 3, 1.0f, 1.0f);            // no such road: skipped
    hit(0, 3, 1.0f, 1.0f);            // objects count from 1: skipped
    hit(1, 999, 1.0f, 1.0f);          // no such sublayer: skipped
    processor.enter_project(L"city"); // the same project: same rank
    hit(1, 4, 1.0f, 1.0f);            // places #1 of layer 4
    processor.enter_project(L"");
    processor.enter_project(L"city"); // entered again: a later rank
    hit(1, 2, 0.0f, 1.0f);            // labels #1 again: the earlier project's hit stays

    std::vector<std::pair<std::uint32_t, std::uint32_t>> got;
    for (const Carto::IdentifiedObject& o : processor.results())
        got.emplace_back(o.object->layer()->id(), o.object->id());
    EXPECT_EQ(got, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{3, 2}, {3, 1}, {2, 1}, {4, 1}}));
    // The hit point in scene units becomes map units.
    EXPECT_EQ(processor.results().front().point, (Carto::Point3d<int>{65536, 0, 0}));

    viewport.identify(processor, {10, 10}, 2.5f);
    EXPECT_TRUE(processor.results().empty());
}

TEST(DynamicLayerView, MakesItsLayerForgetItWhenDestroyed)
{
    CartoTest::FakeLayerImpl layer(1000, L"marks");
    layer.make_view = [](Carto::IViewport&, Carto::IDynamicLayerPrivate& owner) {
        return boost::shared_ptr<Carto::IDynamicLayerView>(boost::make_shared<RecordingLayerView>(&owner));
    };
    CartoTest::RecordingViewport viewport;
    auto view = layer.add_view(viewport);
    EXPECT_EQ(layer.view_count(), 1u);
    view.reset();
    EXPECT_EQ(layer.view_count(), 0u);
}

TEST(DynamicLayerView, OutlivesItsLayerHarmlessly)
{
    CartoTest::RecordingViewport viewport;
    boost::shared_ptr<Carto::IDynamicLayerView> view;
    {
        CartoTest::FakeLayerImpl layer(1000, L"marks");
        layer.make_view = [](Carto::IViewport&, Carto::IDynamicLayerPrivate& owner) {
            return boost::shared_ptr<Carto::IDynamicLayerView>(boost::make_shared<RecordingLayerView>(&owner));
        };
        view = layer.add_view(viewport);
    }
    view.reset(); // the layer is gone: nothing to tell it
}

TEST_F(ViewportFixture, StaticLayerVisibilitySwitchesItsSublayers)
{
    auto s = setup();
    s.hidden_layers = {L"labels"};
    Carto::Viewport viewport(carto, s);
    const auto roads = viewport.layer_by_name(L"roads");
    ASSERT_TRUE(roads);
    EXPECT_TRUE(roads->is_visible());
    const int before = repaints;
    roads->set_visible(false);
    EXPECT_FALSE(roads->is_visible());
    EXPECT_EQ(repaints, before + 1);
    roads->set_visible(false); // unchanged: no repaint
    EXPECT_EQ(repaints, before + 1);
    // A forced layer keeps what the viewport forced.
    const auto labels = viewport.layer_by_name(L"labels");
    ASSERT_TRUE(labels);
    EXPECT_FALSE(labels->is_visible());
    labels->set_visible(true);
    EXPECT_FALSE(labels->is_visible());
}

TEST_F(ViewportFixture, SelectionsReachEveryViewportWhileTheyLive)
{
    Carto::Viewport first(carto, setup());
    auto selection = carto->create_selection(0x80FF0000u);
    EXPECT_TRUE(selection->color() == boost::optional<Carto::Color>(0x80FF0000u));
    ASSERT_NE(first.scene().selection_view(selection.get()), nullptr);
    {
        // A viewport made later shows the selections that exist.
        auto s = setup();
        s.primary = false;
        Carto::Viewport second(carto, s);
        EXPECT_NE(second.scene().selection_view(selection.get()), nullptr);
        EXPECT_NE(second.scene().selection_view(selection.get()), first.scene().selection_view(selection.get()));
    }
    // Shown again: the view it has stays.
    const Carto::ISelectionView* view = first.scene().selection_view(selection.get());
    first.scene().add_selection(selection.get());
    EXPECT_EQ(first.scene().selection_view(selection.get()), view);

    Carto::ISelection* address = selection.get();
    selection.reset();
    EXPECT_EQ(first.scene().selection_view(address), nullptr);
    // The facade may go first: the selection then has nobody to tell.
    auto orphan = carto->create_selection(boost::none);
    first.scene().remove_selection(orphan.get());
    first.scene().remove_selection(orphan.get()); // not shown: nothing
}

TEST(UnknownSymbolsReport, OneQuotedPairPerLine)
{
    EXPECT_EQ(Carto::format_unknown_symbols({{L"dv1", L"s9"}, {L"dv2", L"a b"}}),
              L"Unknown symbols (draw version, symbol):\n\"dv1\" \"s9\"\n\"dv2\" \"a b\"\n");
    EXPECT_EQ(Carto::format_unknown_symbols({}), L"Unknown symbols (draw version, symbol):\n");
}

// A models folder without a description: the store it gives holds no model.
class NoModels : public tme::tml::IFileSystemMinimal
{
public:
    tme::tml::IReadFile* openReadFile(const tme::string<char>&) override { return nullptr; }
};

TEST_F(ViewportFixture, LabelingRefreshFixesLabelsPerScaleAndDensity)
{
    Carto::Viewport viewport(carto, setup());
    const auto cache = boost::make_shared<Carto::LabelingCache>();
    viewport.set_labeling_cache(cache);
    const int before = repaints;
    // Off while off: nothing happens.
    viewport.set_labeling_refresh(0);
    EXPECT_EQ(repaints, before);
    EXPECT_EQ(viewport.labeling_refresh(), 0);

    // Fixed now: what the view placed is kept under this scale and density, and used again.
    viewport.set_labeling_refresh(1);
    EXPECT_EQ(viewport.labeling_refresh(), 1);
    const float scale = viewport.navigator().position().scale;
    const Carto::LabelingInfo kept = cache->get_private()->find(scale, viewport.dpi());
    ASSERT_TRUE(kept);
    viewport.set_labeling_refresh(1);
    EXPECT_EQ(cache->get_private()->find(scale, viewport.dpi()), kept);
    EXPECT_FALSE(cache->get_private()->find(scale, viewport.dpi() + 1));

    // Free again: one repaint.
    viewport.set_labeling_refresh(0);
    EXPECT_EQ(viewport.labeling_refresh(), 0);
    EXPECT_EQ(repaints, before + 1);

    // Over the whole map: the camera comes back where it was.
    const Carto::MapPosition position = viewport.navigator().position();
    viewport.set_labeling_refresh(2);
    EXPECT_EQ(viewport.labeling_refresh(), 2);
    EXPECT_TRUE(viewport.navigator().position() == position);
}

TEST_F(ViewportFixture, MapOptionModelsAndBuffersReachTheScene)
{
    Carto::Viewport viewport(carto, setup());
    int before = repaints;
    viewport.set_map_option(1);
    EXPECT_TRUE(viewport.map()->getSceneRoot()->option());
    viewport.set_map_option(0);
    EXPECT_FALSE(viewport.map()->getSceneRoot()->option());
    EXPECT_EQ(repaints, before + 2);

    // A models folder gives the viewport its store; an empty source takes it away again.
    EXPECT_EQ(viewport.scene().model_cache(), nullptr);
    before = repaints;
    viewport.set_model_source(boost::intrusive_ptr<tme::tml::IFileSystemMinimal>(new NoModels, false));
    ASSERT_NE(viewport.scene().model_cache(), nullptr);
    EXPECT_TRUE(viewport.scene().model_cache()->objectsOfLayer(0).empty());
    viewport.set_model_source({});
    EXPECT_EQ(viewport.scene().model_cache(), nullptr);
    EXPECT_EQ(repaints, before + 2);

    // Software drawing holds no GPU buffers; refreshing the data keeps the viewport drawing.
    viewport.scene().release_render_buffers();
    carto->refresh_data();
    EXPECT_NE(viewport.map(), nullptr);
}

} // namespace

namespace {

TEST_F(ViewportFixture, StyleLayersDrawInViewportsWhoseSettingsHaveTheirStyle)
{
    Carto::Viewport viewport(carto, setup());
    Carto::DrawingVersionGroup group;
    group[Carto::Screen].drawing_version = Carto::DrawingVersion{0.0f, {{L"3d", L"circle", 0.0f, false}}};
    viewport.scene().view_settings()->set_drawing_version_group(L"accuracy_circle", group);
    const auto circles = boost::make_shared<Carto::StyleDynamicLayer>(L"accuracy", 0, L"accuracy_circle", false);
    const auto unknown = boost::make_shared<Carto::StyleDynamicLayer>(L"nothing", 0, L"no such style", false);
    circles->add_object(boost::make_shared<Carto::CircleDynamicObject>(1, Carto::Point2d<int>{0, 0}, 1000));
    carto->dynamic_layer_manager()->add_layer(unknown, 1.0f);
    carto->dynamic_layer_manager()->add_layer(circles, 0.5f);
    const auto drawn = viewport.layer_by_id(circles->id());
    ASSERT_TRUE(drawn);
    EXPECT_TRUE(drawn->is_visible());
    EXPECT_TRUE(circles->private_part()->find_sublayer(viewport));
    ASSERT_TRUE(viewport.layer_by_id(unknown->id()));
    EXPECT_FALSE(viewport.layer_by_id(unknown->id())->is_visible());
    EXPECT_FALSE(unknown->private_part()->find_sublayer(viewport));
    drawn->set_visible(false);
    EXPECT_FALSE(drawn->is_visible());
    circles->clear();
    carto->dynamic_layer_manager()->remove_layer(circles);
    EXPECT_FALSE(viewport.layer_by_id(circles->id()));
    // A layer still in the manager when its viewport goes: the view leaves with the viewport.
    {
        auto s = setup();
        s.primary = false;
        Carto::Viewport second(carto, s);
        second.scene().view_settings()->set_drawing_version_group(L"accuracy_circle", group);
        carto->dynamic_layer_manager()->add_layer(circles, 0.5f);
        EXPECT_TRUE(circles->private_part()->find_sublayer(second));
    }
    carto->dynamic_layer_manager()->remove_layer(circles);
    carto->dynamic_layer_manager()->remove_layer(unknown);
}

} // namespace

namespace {

struct CountingIndoorListener : Carto::IIndoorEventListener
{
    int told = 0;
    void on_coverage_changed(const std::vector<Carto::BuildingCoverage>&) override { ++told; }
};

TEST_F(ViewportFixture, IndoorProcessorsFollowTheirViewportAndOutliveIt)
{
    auto listener = boost::make_shared<CountingIndoorListener>();
    boost::shared_ptr<Carto::IIndoorEventProcessor> processor;
    {
        Carto::Viewport viewport(carto, setup());
        processor = Carto::create_indoor_event_processor(&viewport, {50, 50}, 1e30f, 1.1e30f);
        processor->add_listener(listener); // zoomed in below any scale: told the (empty) state
        EXPECT_EQ(listener->told, 1);
        viewport.navigator().set_position(viewport.navigator().position(), false);
    }
    processor->add_listener(boost::make_shared<CountingIndoorListener>()); // the viewport is gone: ignored
    EXPECT_EQ(listener->told, 1);
}

} // namespace
