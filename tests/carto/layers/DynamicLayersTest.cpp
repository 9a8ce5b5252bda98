#include "carto/layers/DynamicLayers.h"

#include "carto/geometry/GeometryFactories.h"
#include "carto/layers/DynamicLayerBase.h"
#include "carto/layers/LayerViews.h"

#include "tests/carto/support/FakeDynamicLayer.h"
#include "tests/carto/support/ViewDoubles.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using CartoTest::FakeDynamicLayer;
using LayerPtr = boost::shared_ptr<Carto::IDynamicLayer>;

// Records the manager's calls on its layers, and what the owner's callbacks saw.
struct ManagerRig
{
    std::vector<std::string> events;
    boost::shared_ptr<Carto::DynamicLayerManager> manager = boost::make_shared<Carto::DynamicLayerManager>(
        [this](const LayerPtr& layer) { seen("added", layer); }, [this](const LayerPtr& layer) { seen("removed", layer); });
    std::map<const Carto::IDynamicLayer*, std::string> names;

    void seen(const std::string& what, const LayerPtr& layer)
    {
        const bool listed = manager->layer_by_id(layer->id()) == layer;
        events.push_back(what + " " + names[layer.get()] + (listed ? " listed" : " unlisted"));
    }
    LayerPtr make(const std::string& name)
    {
        auto layer = FakeDynamicLayer::make(std::wstring(name.begin(), name.end()));
        names[layer.get()] = name;
        return layer;
    }
    std::string order() const
    {
        std::string result;
        for (const auto& layer : manager->layers())
            result += names.at(layer.get());
        return result;
    }
};

TEST(DynamicLayerIds, ComeFromOneCounterFrom1000)
{
    const auto first = FakeDynamicLayer::make(L"a");
    const unsigned firstId = first->id();
    EXPECT_GE(firstId, 1000u);
    auto second = FakeDynamicLayer::make(L"b");
    EXPECT_EQ(second->id(), firstId + 1);
    second.reset();
    EXPECT_EQ(FakeDynamicLayer::make(L"c")->id(), firstId + 2); // a destroyed layer's id stays used
}

TEST(DynamicLayerManager, PlacesByPriorityAndBeforeAnotherLayer)
{
    struct Step
    {
        const char* name;
        float priority; // NaN: added with `before`
        const char* before;
        const char* order;
    };
    const float byBefore = std::numeric_limits<float>::quiet_NaN();
    const Step steps[] = {
        {"A", 2.0f, nullptr, "A"},   {"B", 1.0f, nullptr, "BA"},   {"C", 2.0f, nullptr, "BAC"},
        {"D", 1.5f, nullptr, "BDAC"}, {"E", 3.0f, nullptr, "BDACE"}, {"X", byBefore, nullptr, "BDACEX"},
        {"Y", 0.5f, nullptr, "YBDACEX"}, {"Z", byBefore, "D", "YBZDACEX"}, {"F", 9.0f, nullptr, "YBZDACEXF"},
    };
    ManagerRig rig;
    std::map<std::string, LayerPtr> layers;
    for (const Step& step : steps) {
        const LayerPtr layer = layers[step.name] = rig.make(step.name);
        if (step.priority == step.priority)
            rig.manager->add_layer(layer, step.priority);
        else
            rig.manager->add_layer(layer, step.before ? layers.at(step.before) : LayerPtr());
        EXPECT_EQ(rig.order(), step.order) << "after adding " << step.name;
    }
    // A layer added before another one never anchors a prioritised one: G goes after X.
    rig.manager->add_layer(layers["G"] = rig.make("G"), 3.5f);
    EXPECT_EQ(rig.order(), "YBZDACEXGF");

    // Removing a prioritised layer and adding it again places it afresh.
    rig.manager->remove_layer(layers["B"]);
    rig.manager->add_layer(layers["B"], 2.0f);
    EXPECT_EQ(rig.order(), "YZDACBEXGF");
}

TEST(DynamicLayerManager, CallerErrorsChangeNothing)
{
    ManagerRig rig;
    const LayerPtr a = rig.make("A"), b = rig.make("B"), stranger = rig.make("S");
    rig.manager->add_layer(a, 1.0f);
    rig.manager->add_layer(b, nullptr);
    rig.events.clear();
    rig.manager->add_layer(a, 5.0f);    // already in the list
    rig.manager->add_layer(a, nullptr); // likewise
    rig.manager->add_layer(rig.make("C"), stranger); // `before` is not in the list
    rig.manager->remove_layer(stranger);
    rig.manager->remove_layer(LayerPtr());
    EXPECT_EQ(rig.order(), "AB");
    EXPECT_TRUE(rig.events.empty());
    // The priority of a layer added twice is the first one: a later layer of 2.0 goes after it.
    rig.manager->add_layer(rig.make("D"), 2.0f);
    EXPECT_EQ(rig.order(), "ABD");
}

TEST(DynamicLayerManager, TellsTheOwnerWhileTheLayerIsListed)
{
    ManagerRig rig;
    const LayerPtr a = rig.make("A");
    rig.manager->add_layer(a, nullptr);
    rig.manager->remove_layer(a);
    EXPECT_EQ(rig.events, (std::vector<std::string>{"added A listed", "removed A listed"}));
    EXPECT_FALSE(rig.manager->layer_by_id(a->id()));
    EXPECT_TRUE(rig.manager->layers().empty());
}

TEST(DynamicLayerManager, FindsTheFirstLayerOfANameOrId)
{
    ManagerRig rig;
    EXPECT_FALSE(rig.manager->layer_by_id(1000));
    EXPECT_FALSE(rig.manager->layer_by_name(L"A"));
    const LayerPtr first = rig.make("A"), second = rig.make("A");
    rig.manager->add_layer(second, 1.0f);
    rig.manager->add_layer(first, 0.5f);
    EXPECT_EQ(rig.manager->layer_by_name(L"A"), first);
    EXPECT_FALSE(rig.manager->layer_by_name(L"a"));
    EXPECT_EQ(rig.manager->layer_by_id(second->id()), second);
}

// A view with a chosen engine sublayer (compared by identity only).
class SublayerView : public CartoTest::QuietLayerView
{
public:
    SublayerView(Carto::IDynamicLayerPrivate* owner, boost::shared_ptr<tme::tmrender::IProject> sublayer)
        : QuietLayerView(owner), sublayer_(std::move(sublayer))
    {
    }
    boost::shared_ptr<tme::tmrender::IProject> sublayer() const override { return sublayer_; }

private:
    boost::shared_ptr<tme::tmrender::IProject> sublayer_;
};

// A token standing for an engine sublayer: only its address is ever used.
boost::shared_ptr<tme::tmrender::IProject> token_sublayer(int& marker)
{
    return boost::shared_ptr<tme::tmrender::IProject>(boost::shared_ptr<void>(),
                                                       reinterpret_cast<tme::tmrender::IProject*>(&marker));
}

TEST(BaseDynamicLayer, NextSublayerIsTheNearestLaterOneInThatViewport)
{
    ManagerRig rig;
    const auto a = FakeDynamicLayer::make(L"A"), b = FakeDynamicLayer::make(L"B"), c = FakeDynamicLayer::make(L"C");
    int markerA = 0, markerC = 0;
    CartoTest::RecordingViewport viewport, other;
    a->impl.make_view = [&](Carto::IViewport&, Carto::IDynamicLayerPrivate& owner) {
        return boost::shared_ptr<Carto::IDynamicLayerView>(boost::make_shared<SublayerView>(&owner, token_sublayer(markerA)));
    };
    c->impl.make_view = [&](Carto::IViewport&, Carto::IDynamicLayerPrivate& owner) {
        return boost::shared_ptr<Carto::IDynamicLayerView>(boost::make_shared<SublayerView>(&owner, token_sublayer(markerC)));
    };
    EXPECT_FALSE(a->impl.next_sublayer(viewport)); // not in a manager
    for (const auto& layer : {a, b, c})
        rig.manager->add_layer(layer, nullptr);
    const auto viewA = a->impl.add_view(viewport), viewC = c->impl.add_view(viewport);
    EXPECT_FALSE(b->impl.add_view(viewport)); // B has no view here
    EXPECT_EQ(a->impl.next_sublayer(viewport), token_sublayer(markerC));
    EXPECT_EQ(b->impl.next_sublayer(viewport), token_sublayer(markerC));
    EXPECT_FALSE(c->impl.next_sublayer(viewport));
    EXPECT_FALSE(a->impl.next_sublayer(other));
    EXPECT_EQ(a->impl.find_sublayer(viewport), token_sublayer(markerA));
    EXPECT_EQ(a->impl.layer_ids(), std::vector<unsigned>{a->id()});

    rig.manager->remove_layer(b);
    EXPECT_FALSE(b->impl.next_sublayer(viewport)); // detached
    EXPECT_EQ(a->impl.next_sublayer(viewport), token_sublayer(markerC));
}

TEST(BaseDynamicLayer, HandsOutOneProxyThatOutlivesTheLayer)
{
    auto layer = FakeDynamicLayer::make(L"marks");
    layer->impl.shapes[2] = Carto::create_point_geometry({10, 20, 0});
    layer->impl.shapes[5] = Carto::create_point_geometry({1, 2, 0});
    const auto proxy = layer->proxy();
    EXPECT_EQ(layer->proxy(), proxy);
    EXPECT_TRUE(proxy->is_valid());
    EXPECT_TRUE(proxy->is_dynamic());
    EXPECT_EQ(proxy->name(), L"marks");
    EXPECT_EQ(proxy->id(), layer->id());
    EXPECT_EQ(proxy->object_count(), 2u);
    EXPECT_EQ(proxy->objects({2, 5}, false).size(), 2u);
    EXPECT_TRUE(proxy->objects({2, 3, 5}, false).empty());
    EXPECT_TRUE(proxy->objects({}, false).empty());
    EXPECT_EQ(proxy->object(5, true)->layer(), proxy);
    EXPECT_THROW(proxy->objects_in_area(Carto::GeometryPtr(), false), std::invalid_argument);

    const unsigned id = layer->id();
    layer.reset();
    EXPECT_FALSE(proxy->is_valid());
    // Gone: empty answers, and the name and id it had.
    EXPECT_EQ(proxy->name(), L"marks");
    EXPECT_EQ(proxy->id(), id);
    EXPECT_EQ(proxy->object_count(), 0u);
    EXPECT_FALSE(proxy->object(2, false));
    EXPECT_TRUE(proxy->all_objects(false).empty());
    EXPECT_FALSE(proxy->bounding_box());
}

TEST(BaseDynamicLayer, RemovalListenersRunOncePerObject)
{
    CartoTest::FakeLayerImpl layer(1000, L"marks");
    std::vector<std::string> ran;
    auto note = [&ran](const std::string& what) { return [&ran, what] { ran.push_back(what); }; };
    EXPECT_EQ(layer.add_object_removal_listener(7, note("7a")), 0u);
    EXPECT_EQ(layer.add_object_removal_listener(7, note("7b")), 1u);
    const unsigned dropped = layer.add_object_removal_listener(7, note("7 dropped"));
    layer.add_object_removal_listener(7, note("7c"));
    layer.add_object_removal_listener(8, note("8"));
    layer.remove_object_removal_listener(dropped);
    layer.remove_object_removal_listener(999); // unknown: nothing

    layer.notify_object_removed(7);
    std::sort(ran.begin(), ran.end());
    EXPECT_EQ(ran, (std::vector<std::string>{"7a", "7b", "7c"}));
    layer.notify_object_removed(7);
    EXPECT_EQ(ran.size(), 3u);

    ran.clear();
    layer.add_object_removal_listener(9, note("9"));
    layer.notify_all_removed();
    std::sort(ran.begin(), ran.end());
    EXPECT_EQ(ran, (std::vector<std::string>{"8", "9"}));
    ran.clear();
    layer.notify_all_removed();
    EXPECT_TRUE(ran.empty());
}

TEST(BaseDynamicLayer, ARemovalListenerMayDropOtherRegistrations)
{
    CartoTest::FakeLayerImpl layer(1000, L"marks");
    int ran = 0;
    unsigned other = 0;
    const unsigned first = layer.add_object_removal_listener(7, [&] {
        ++ran;
        layer.remove_object_removal_listener(other);
        layer.remove_object_removal_listener(first);
    });
    other = layer.add_object_removal_listener(8, [&] { ++ran; });
    layer.notify_object_removed(7);
    layer.notify_object_removed(8);
    EXPECT_EQ(ran, 1);
}

} // namespace
