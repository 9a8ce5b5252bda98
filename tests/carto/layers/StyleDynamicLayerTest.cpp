#include "carto/layers/StyleDynamicLayer.h"

#include "carto/geometry/GeometryFactories.h"
#include "carto/layers/DynamicLayers.h"
#include "carto/layers/StyleDynamicLayerView.h"

#include "tests/carto/support/FakeSelectionView.h"
#include "tests/carto/support/ViewDoubles.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// An engine sublayer that logs what its view does with it.
class LoggedSublayer : public Carto::IStyleLayerSublayer
{
public:
    LoggedSublayer(std::vector<std::string>& log, unsigned number) : log_(log), number_(number) {}
    boost::shared_ptr<tme::tmrender::IProject> project() const override
    {
        // Only the address is ever used.
        return boost::shared_ptr<tme::tmrender::IProject>(boost::shared_ptr<void>(),
                                                           reinterpret_cast<tme::tmrender::IProject*>(&marker_));
    }
    unsigned identify_number() const override { return number_; }
    bool is_shown() const override { return shown; }
    void set_shown(bool s) override { shown = s; }
    void add_selection_mark(unsigned object, const tme::tmrender::SceneNodePtr&,
                            const boost::optional<std::int32_t>& colour) override
    {
        log_.push_back("mark " + std::to_string(object) + (colour ? " #" + std::to_string(std::uint32_t(*colour)) : ""));
    }
    void remove_selection_mark(unsigned object) override { log_.push_back("unmark " + std::to_string(object)); }
    void add_node(const tme::tmrender::SceneNodePtr& node) override { nodes.insert(node.get()); }
    void remove_node(const tme::tmrender::SceneNodePtr& node) override { nodes.erase(node.get()); }
    void remove_all_nodes() override { nodes.clear(); }
    void set_scale_range(const Carto::ScaleRange& r) override { range = r; }
    bool has_animation(std::uint32_t) const override { return false; }
    void animate(int, std::uint32_t) override {}
    void set_symbol_container(const boost::shared_ptr<tme::tmrender::ISymbolContainer>&, bool) override {}

    bool shown = false;
    std::set<const tme::tmrender::ISceneNode*> nodes;
    Carto::ScaleRange range{-1, -1};

private:
    std::vector<std::string>& log_;
    unsigned number_;
    mutable int marker_ = 0;
};

// A viewport whose style library holds the styles named in `styles`.
class StyledViewport : public CartoTest::RecordingViewport, public Carto::IStyleLayerHost
{
public:
    boost::shared_ptr<Carto::IStyleLayerSublayer> make_sublayer(const std::wstring&, unsigned id,
                                                                const std::wstring& style, bool) override
    {
        if (!styles.count(style))
            return {};
        sublayer = boost::make_shared<LoggedSublayer>(log, id);
        return sublayer;
    }
    void insert_project(const boost::shared_ptr<tme::tmrender::IProject>& p,
                        const boost::shared_ptr<tme::tmrender::IProject>& next) override
    {
        order.insert(next ? std::find(order.begin(), order.end(), next.get()) : order.end(), p.get());
    }
    void remove_project(const boost::shared_ptr<tme::tmrender::IProject>& p) override
    {
        order.erase(std::find(order.begin(), order.end(), p.get()));
    }
    void request_redraw() override { ++redraws; }
    Carto::DeviceType host_device_type() const override { return device; }

    std::set<std::wstring> styles{L"route"};
    std::vector<std::string> log;
    boost::shared_ptr<LoggedSublayer> sublayer;
    std::vector<const tme::tmrender::IProject*> order;
    int redraws = 0;
    Carto::DeviceType device = Carto::Screen;
};

// Scene nodes for every shape; counts the polygons' vertices.
struct NodeRecorder
{
    std::vector<std::size_t> polygonSizes;
    NodeRecorder()
    {
        Carto::DynamicNodeBuilders b;
        b.geometry = [this](const Carto::GeometryPtr& g, const Carto::ComplexIdInternal&) {
            if (g && g->type() == Carto::GeometryType::Polygon)
                polygonSizes.push_back(static_cast<const Carto::PolygonGeometry&>(*g).points.size());
            return tme::tmrender::SceneNodePtr(new tme::tmrender::ISceneNode);
        };
        Carto::set_dynamic_node_builders(b);
    }
    ~NodeRecorder() { Carto::set_dynamic_node_builders(Carto::scene_node_builders()); }
};

boost::shared_ptr<Carto::IDynamicObject> dot(unsigned id, int x = 0, int y = 0)
{
    return Carto::create_dynamic_object(id, Carto::create_point_geometry({x, y, 0}));
}

std::vector<unsigned> ids(const std::vector<boost::shared_ptr<Carto::IObjectProxy>>& proxies)
{
    std::vector<unsigned> result;
    for (const auto& p : proxies)
        result.push_back(p->id());
    return result;
}

struct StyleLayerFixture : ::testing::Test
{
    NodeRecorder nodes;
    boost::shared_ptr<Carto::StyleDynamicLayer> layer =
        boost::make_shared<Carto::StyleDynamicLayer>(L"routes", 0, L"route", true);
};

TEST_F(StyleLayerFixture, KeepsObjectsByIdAndAnswersForThem)
{
    for (unsigned id : {5u, 2u, 9u})
        layer->add_object(dot(id, int(id), 20));
    const auto proxy = layer->proxy();
    EXPECT_EQ(ids(proxy->all_objects(false)), (std::vector<unsigned>{2, 5, 9}));
    EXPECT_EQ(proxy->object_count(), 3u);
    EXPECT_TRUE(proxy->is_dynamic());
    EXPECT_EQ(proxy->object(5, false)->layer(), proxy);
    EXPECT_FALSE(proxy->geometry({2, 7}));
    EXPECT_EQ(proxy->geometry({2})->type(), Carto::GeometryType::Point);
    EXPECT_EQ((*proxy->bounding_box()), (Carto::Box<int>{2, 20, 0, 9, 20, 0}));
    StyledViewport viewport;
    EXPECT_EQ(proxy->object_text(viewport, 77), L"route");
    EXPECT_EQ(*Carto::StyleDynamicLayer(L"empty", 0, L"route", false).proxy()->bounding_box(), Carto::empty_box());
    EXPECT_EQ(layer->device_scale_range(Carto::Printer), (Carto::ScaleRange{0, 0}));
}

TEST_F(StyleLayerFixture, ReAddingAnIdReplacesTheObject)
{
    StyledViewport viewport;
    const auto view = layer->private_part()->add_view(viewport);
    const auto first = dot(5), second = dot(5, 100, 100);
    layer->add_object(first);
    layer->add_object(second);
    EXPECT_EQ(viewport.sublayer->nodes.size(), 1u);
    EXPECT_EQ(layer->proxy()->object(5, true)->geometry(), second->private_part()->geometry());
    EXPECT_FALSE(first->private_part()->layer());
    EXPECT_EQ(layer->proxy()->object_count(), 1u);
}

TEST_F(StyleLayerFixture, RemovalRunsListenersBeforeViews)
{
    StyledViewport viewport;
    const auto view = layer->private_part()->add_view(viewport);
    const auto five = dot(5);
    layer->add_object(five);
    layer->add_object(dot(6));
    std::vector<std::string> order;
    layer->proxy()->add_object_removal_listener(5, [&] {
        order.push_back(viewport.sublayer->nodes.size() == 2 ? "listener before views" : "listener after views");
    });
    EXPECT_EQ(layer->remove_object(42), 2u); // unknown: nothing
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(layer->remove_object(5), 1u);
    EXPECT_EQ(order, (std::vector<std::string>{"listener before views"}));
    EXPECT_EQ(viewport.sublayer->nodes.size(), 1u);
    EXPECT_FALSE(five->private_part()->layer());
}

TEST_F(StyleLayerFixture, ClearAndEnumeratorsMadeBefore)
{
    layer->add_object(dot(1, 0, 0));
    layer->add_object(dot(2, 50, 50));
    const auto kept = dot(3, 5, 5);
    layer->add_object(kept);
    const auto area = Carto::create_rect_polygon_geometry({-1, -1, 10, 10});
    const auto before = layer->proxy()->objects_in_area(area, true);
    int ran = 0;
    layer->proxy()->add_object_removal_listener(1, [&ran] { ++ran; });
    layer->proxy()->add_object_removal_listener(3, [&ran] { ++ran; });
    layer->clear();
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(layer->proxy()->object_count(), 0u);
    EXPECT_EQ(kept->private_part()->layer(), layer->proxy()); // clear leaves the links
    std::vector<unsigned> found;
    while (const auto object = before->next())
        found.push_back(object->id());
    EXPECT_EQ(found, (std::vector<unsigned>{1, 3}));
    EXPECT_FALSE(before->next());
    EXPECT_FALSE(layer->proxy()->objects_in_area(area, false)->next());
}

TEST_F(StyleLayerFixture, ViewsFollowTheStyleTheVisibilityModeAndTheDrawingOrder)
{
    StyledViewport viewport;
    CartoTest::RecordingViewport unstyled; // offers no style layer host
    layer->add_object(dot(1));
    const auto shown = layer->private_part()->add_view(viewport);
    EXPECT_TRUE(shown->is_visible());
    EXPECT_EQ(viewport.sublayer->nodes.size(), 1u); // objects added before the view reach it
    EXPECT_EQ(viewport.sublayer->range, (Carto::ScaleRange{0, 0}));
    const auto empty = layer->private_part()->add_view(unstyled);
    EXPECT_FALSE(empty->is_visible());
    EXPECT_FALSE(empty->sublayer());
    EXPECT_FALSE(layer->private_part()->find_sublayer(unstyled));
    EXPECT_EQ(layer->private_part()->find_sublayer(viewport), shown->sublayer());

    // A hidden layer, later in the manager's list, goes after the shown one in the drawing order;
    // one added before it goes before.
    Carto::DynamicLayerManager manager([](const boost::shared_ptr<Carto::IDynamicLayer>&) {},
                                       [](const boost::shared_ptr<Carto::IDynamicLayer>&) {});
    manager.add_layer(layer, nullptr);
    const auto hidden = boost::make_shared<Carto::StyleDynamicLayer>(L"hidden", 1, L"route", false);
    manager.add_layer(hidden, nullptr);
    const auto hiddenView = hidden->private_part()->add_view(viewport);
    EXPECT_FALSE(hiddenView->is_visible());
    const auto front = boost::make_shared<Carto::StyleDynamicLayer>(L"front", 0, L"route", false);
    manager.add_layer(front, layer);
    const auto frontView = front->private_part()->add_view(viewport);
    EXPECT_EQ(viewport.order, (std::vector<const tme::tmrender::IProject*>{
                                  frontView->sublayer().get(), shown->sublayer().get(), hiddenView->sublayer().get()}));
}

TEST_F(StyleLayerFixture, CirclesAndTheirMarksAreRebuiltOnCameraChanges)
{
    StyledViewport viewport;
    CartoTest::ViewRig rig;
    viewport.navigatorService = &rig.navigator;
    rig.navigator.set_position(CartoTest::position(0, 0, 5000.0f), false);
    const auto view = boost::static_pointer_cast<Carto::IStyleDynamicLayerView>(layer->private_part()->add_view(viewport));
    layer->add_object(boost::make_shared<Carto::CircleDynamicObject>(1, Carto::Point2d<int>{0, 0}, 10000));
    layer->add_object(dot(2));
    CartoTest::FakeSelectionView red(0xFFFF0000u);
    view->add_selection(&red, layer->proxy()->object(1, false));
    nodes.polygonSizes.clear();
    viewport.log.clear();
    const int redraws = viewport.redraws;

    view->viewport_changed(Carto::ViewportChangeType(3)); // not one change: nothing
    EXPECT_TRUE(nodes.polygonSizes.empty());
    rig.navigator.set_position(CartoTest::position(0, 0, 500.0f), false);
    view->viewport_changed(Carto::CameraMoved);
    EXPECT_EQ(nodes.polygonSizes, (std::vector<std::size_t>{256, 256})); // the node and its mark
    EXPECT_EQ(viewport.log, (std::vector<std::string>{"unmark 1", "mark 1 #" + std::to_string(0xFFFF0000u)}));
    EXPECT_EQ(viewport.redraws, redraws + 1);
    EXPECT_EQ(viewport.sublayer->nodes.size(), 2u);
}

TEST_F(StyleLayerFixture, ViewsRedrawOnlyWhenShownAndChanged)
{
    StyledViewport viewport;
    const auto view = boost::static_pointer_cast<Carto::IStyleDynamicLayerView>(layer->private_part()->add_view(viewport));
    view->clear_objects();
    EXPECT_EQ(viewport.redraws, 0);
    view->set_visible(true);
    EXPECT_EQ(viewport.redraws, 0);
    layer->add_object(dot(1));
    EXPECT_EQ(viewport.redraws, 1);
    view->set_visible(false);
    EXPECT_EQ(viewport.redraws, 2);
    layer->clear(); // hidden: the sublayer empties, no redraw
    EXPECT_EQ(viewport.redraws, 2);
    EXPECT_TRUE(viewport.sublayer->nodes.empty());

    layer->set_device_scale_range(Carto::Printer, {1, 2}); // not this viewport's device
    EXPECT_EQ(viewport.sublayer->range, (Carto::ScaleRange{0, 0}));
    layer->set_device_scale_range(Carto::Screen, {1, 2});
    EXPECT_EQ(viewport.sublayer->range, (Carto::ScaleRange{1, 2}));
}

TEST_F(StyleLayerFixture, TheEarliestSelectionViewsMarkIsShown)
{
    StyledViewport viewport;
    const auto view = layer->private_part()->add_view(viewport);
    layer->add_object(dot(4));
    CartoTest::FakeSelectionView a(0xFF000001u), b;
    view->add_selection(&a, layer->proxy()->object(4, false));
    view->add_selection(&b, layer->proxy()->object(4, false));
    view->remove_selection(&a, 4);
    view->remove_selection(&b, 4);
    EXPECT_EQ(viewport.log, (std::vector<std::string>{"mark 4 #" + std::to_string(0xFF000001u), "unmark 4", "mark 4",
                                                      "unmark 4"}));
}

} // namespace
