#include "carto/view/Viewport.h"

#include "carto/input/ToolManager.h"
#include "carto/view/Carto.h"
#include "carto/view/Layers.h"
#include "carto/view/ViewSettings.h"
#include "carto/view/ViewportLayerProxy.h"

#include "ObjectBlockFixture.h"

#include "engine/data/DataSourceManager.h"
#include "engine/scene/CSurfaceManager.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using map_data_test::MemoryFile;
using map_data_test::ObjectBlock;
using map_data_test::Version;

// Records what the viewport tells it.
class RecordingLayerView : public Carto::IDynamicLayerView
{
public:
    std::vector<Carto::ViewportChangeType> changes;
    void add_selection_view(const Carto::ISelectionView*, unsigned) override {}
    void remove_selection_view(const Carto::ISelectionView*, unsigned) override {}
    void remove_selection_view(const Carto::ISelectionView*) override {}
    void selection_view_changed(const Carto::ISelectionView*) override {}
    bool is_visible() const override { return true; }
    void set_visible(bool) override {}
    void viewport_changed(Carto::ViewportChangeType change) override { changes.push_back(change); }
    void on_frame() override {}
    bool animate(std::uint32_t) override { return false; }
    void show_final_state(int, std::uint32_t) override {}
    void set_symbol_container(const boost::shared_ptr<tme::tmrender::ISymbolContainer>&, bool) override {}
};

// An application layer that hands every viewport the same recording view.
class ViewedLayer : public Carto::IDynamicLayer, public Carto::IDynamicLayerPrivate, public Carto::ILayerProxy
{
public:
    boost::shared_ptr<RecordingLayerView> view = boost::make_shared<RecordingLayerView>();
    std::wstring name() const override { return L"marks"; }
    boost::shared_ptr<Carto::ILayerProxy> proxy() override { return {}; }
    Carto::IDynamicLayerPrivate* private_impl() override { return this; }
    boost::shared_ptr<Carto::IDynamicLayerView> create_view(Carto::IViewport&) override { return view; }
    std::vector<std::uint32_t> sublayer_ids() const override { return {IDynamicLayer::id()}; }
    void forget_view(Carto::IDynamicLayerView*) override {}
    std::uint32_t id() const override { return IDynamicLayer::id(); }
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
    int repaints = 0;

    Carto::Viewport::Setup setup()
    {
        Carto::Viewport::Setup s;
        s.surfaces = new tme::tmrender::CSurfaceManager();
        s.view_settings = boost::make_shared<Carto::ViewSettings>(*carto, settingsText.file);
        s.need_update = [this] { ++repaints; };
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
    carto->dynamic_layer_manager()->add_layer(layer);
    ASSERT_TRUE(viewport.layer_by_id(layer->IDynamicLayer::id()));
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
    EXPECT_EQ(layer->view->changes, (std::vector<Carto::ViewportChangeType>{Carto::SizeSet, Carto::SizeSet,
                                                                            Carto::DpiChanged,
                                                                            Carto::RenderModeChanged}));

    carto->dynamic_layer_manager()->remove_layer(layer);
    EXPECT_FALSE(viewport.layer_by_id(layer->IDynamicLayer::id()));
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

TEST(UnknownSymbolsReport, OneQuotedPairPerLine)
{
    EXPECT_EQ(Carto::format_unknown_symbols({{L"dv1", L"s9"}, {L"dv2", L"a b"}}),
              L"Unknown symbols (draw version, symbol):\n\"dv1\" \"s9\"\n\"dv2\" \"a b\"\n");
    EXPECT_EQ(Carto::format_unknown_symbols({}), L"Unknown symbols (draw version, symbol):\n");
}

} // namespace
