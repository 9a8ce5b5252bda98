#include "carto/layers/Selection.h"

#include "carto/geometry/GeometryFactories.h"
#include "carto/layers/LayerViews.h"
#include "carto/view/ViewportLayerProxy.h"

#include "tests/carto/support/FakeDynamicLayer.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using CartoTest::FakeDynamicLayer;

// A layer view that logs the selection calls it gets, with the calling view's colour.
class SelectionLog : public Carto::ILayerView
{
public:
    explicit SelectionLog(std::vector<std::string>& log) : log_(log) {}
    bool is_dynamic() const override { return false; }
    void add_selection(const Carto::ISelectionView* view, const boost::shared_ptr<Carto::IObjectProxy>& object) override
    {
        log_.push_back("add " + std::to_string(object->id()) + colour(view));
    }
    void remove_selection(const Carto::ISelectionView*, unsigned object) override
    {
        log_.push_back("remove " + std::to_string(object));
    }
    void remove_all_selections(const Carto::ISelectionView*) override { log_.push_back("remove all"); }
    void update_selection(const Carto::ISelectionView* view) override { log_.push_back("update" + colour(view)); }
    bool is_visible() const override { return visible; }
    void set_visible(bool v) override { visible = v; }
    bool visible = true;

private:
    static std::string colour(const Carto::ISelectionView* view)
    {
        return view->color() ? " #" + std::to_string(*view->color()) : "";
    }
    std::vector<std::string>& log_;
};

// Two dynamic layers with objects 1 to 4, a viewport host that shows the layers it has views of,
// and selections made without a facade.
struct SelectionFixture : ::testing::Test
{
    boost::shared_ptr<FakeDynamicLayer> marks = FakeDynamicLayer::make(L"marks");
    boost::shared_ptr<FakeDynamicLayer> pins = FakeDynamicLayer::make(L"pins");
    std::vector<std::string> log;
    std::map<unsigned, boost::shared_ptr<SelectionLog>> views;
    std::vector<boost::weak_ptr<Carto::IViewportLayerProxy>> handedOut;
    int redraws = 0;

    SelectionFixture()
    {
        for (const auto& layer : {marks, pins})
            for (unsigned id = 1; id <= 4; ++id)
                layer->impl.shapes[id] = Carto::create_point_geometry({int(id), 0, 0});
        views[marks->id()] = boost::make_shared<SelectionLog>(log);
    }
    Carto::SelectionViewHost host()
    {
        Carto::SelectionViewHost h;
        h.find_layer_proxy = [this](unsigned id) {
            const auto view = views.find(id);
            if (view == views.end())
                return boost::shared_ptr<Carto::IViewportLayerProxy>();
            auto proxy = boost::make_shared<Carto::ViewportLayerProxy>(view->second);
            handedOut.push_back(proxy);
            return boost::shared_ptr<Carto::IViewportLayerProxy>(proxy);
        };
        h.redraw = [this] { ++redraws; };
        return h;
    }
    boost::shared_ptr<Carto::IObjectProxy> object(FakeDynamicLayer& layer, unsigned id)
    {
        return layer.proxy()->object(id, false);
    }
    static std::vector<unsigned> ids(const Carto::ISelection& selection)
    {
        std::vector<unsigned> result;
        for (const auto& o : selection.objects())
            result.push_back(o->layer()->id() * 10 + o->id() - 10000);
        return result;
    }
};

TEST_F(SelectionFixture, SelectsEachObjectOnceAndFollowsItsLayer)
{
    Carto::Selection selection(boost::weak_ptr<Carto::ICartoPrivate>(), boost::none);
    const auto view = selection.get_private()->create_view(host());
    selection.add(object(*marks, 1));
    selection.add(object(*marks, 1)); // another proxy of the same object
    selection.add({object(*marks, 2), object(*pins, 3)});
    selection.add(boost::make_shared<CartoTest::FakeObjectProxy>(9, nullptr, nullptr)); // no layer: ignored
    selection.remove(object(*marks, 4)); // not selected: nothing
    EXPECT_EQ(log, (std::vector<std::string>{"add 1", "add 2"})); // pins has no view here
    EXPECT_EQ(selection.objects().size(), 3u);

    // The object leaves its layer: it leaves the selection, and the view is told.
    marks->impl.notify_object_removed(1);
    EXPECT_EQ(selection.objects().size(), 2u);
    EXPECT_EQ(log.back(), "remove 1");
    pins->impl.notify_object_removed(3); // a layer the viewport does not show: nothing to tell it
    EXPECT_EQ(log.back(), "remove 1");
    EXPECT_EQ(selection.objects().size(), 1u);

    selection.remove(object(*marks, 2));
    EXPECT_TRUE(selection.objects().empty());
    marks->impl.notify_all_removed(); // its listener went with it: nothing more
    EXPECT_EQ(log, (std::vector<std::string>{"add 1", "add 2", "remove 1", "remove 2"}));
    // The last object of the layer gone, the view holds no handle on it.
    for (const auto& proxy : handedOut)
        EXPECT_TRUE(proxy.expired());
}

TEST_F(SelectionFixture, ALateViewShowsWhatIsSelectedInOrder)
{
    Carto::Selection selection(boost::weak_ptr<Carto::ICartoPrivate>(), 0x80FF0000u);
    selection.add({object(*marks, 3), object(*marks, 1), object(*marks, 2)});
    const auto view = selection.get_private()->create_view(host());
    const std::string red = " #" + std::to_string(0x80FF0000u);
    EXPECT_EQ(log, (std::vector<std::string>{"add 3" + red, "add 1" + red, "add 2" + red}));
    EXPECT_EQ(redraws, 3);
}

TEST_F(SelectionFixture, ColourChangesAndClearsRedrawOnce)
{
    views[pins->id()] = boost::make_shared<SelectionLog>(log);
    Carto::Selection selection(boost::weak_ptr<Carto::ICartoPrivate>(), boost::none);
    const auto view = selection.get_private()->create_view(host());
    selection.add({object(*marks, 1), object(*pins, 1)});
    log.clear();
    redraws = 0;

    selection.set_color(boost::none); // unchanged: nobody told
    EXPECT_TRUE(log.empty());
    selection.set_color(7u);
    EXPECT_EQ(log, (std::vector<std::string>{"update #7", "update #7"}));
    EXPECT_EQ(redraws, 1);
    selection.set_color(7u);
    EXPECT_EQ(redraws, 1);

    // Hidden layers: no redraw at all.
    views[marks->id()]->visible = views[pins->id()]->visible = false;
    selection.set_color(boost::none);
    EXPECT_EQ(redraws, 1);
    views[marks->id()]->visible = true;
    log.clear();
    selection.clear();
    EXPECT_EQ(log, (std::vector<std::string>{"remove all", "remove all"}));
    EXPECT_EQ(redraws, 2);
    EXPECT_TRUE(selection.objects().empty());
    selection.clear(); // empty already: the views are told, with nothing to pass on
    EXPECT_EQ(redraws, 2);
    marks->impl.notify_all_removed(); // the subscriptions ended with the clear
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(SelectionFixture, ARemovedLayerTakesItsObjectsOnly)
{
    Carto::Selection selection(boost::weak_ptr<Carto::ICartoPrivate>(), boost::none);
    const auto view = selection.get_private()->create_view(host());
    selection.add({object(*marks, 1), object(*pins, 2), object(*marks, 3), object(*pins, 4)});
    log.clear();
    selection.get_private()->on_layer_removed(marks);
    EXPECT_EQ(log, (std::vector<std::string>{"remove 1", "remove 3"}));
    EXPECT_EQ(ids(selection), (std::vector<unsigned>{pins->id() * 10 + 2 - 10000, pins->id() * 10 + 4 - 10000}));
    marks->impl.notify_all_removed();
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(SelectionFixture, AViewLeavesItsSelectionAndTakesItsMarksOff)
{
    Carto::Selection selection(boost::weak_ptr<Carto::ICartoPrivate>(), boost::none);
    auto view = selection.get_private()->create_view(host());
    selection.add(object(*marks, 1));
    log.clear();
    view.reset();
    EXPECT_EQ(log, (std::vector<std::string>{"remove all"}));
    selection.add(object(*marks, 2)); // no view left to tell
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(SelectionFixture, ASelectionGoneLeavesNoListenerBehind)
{
    {
        Carto::Selection selection(boost::weak_ptr<Carto::ICartoPrivate>(), boost::none);
        selection.add(object(*marks, 1));
    }
    marks->impl.notify_object_removed(1); // would call into the destroyed selection
    SUCCEED();
}

} // namespace
