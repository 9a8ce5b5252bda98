#include "carto/layers/Selection.h"

#include "carto/layers/DynamicLayers.h"
#include "carto/layers/LayerProxies.h"
#include "carto/view/Carto.h"
#include "carto/view/ViewportLayerProxy.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace Carto {

namespace {

bool key_of(const boost::shared_ptr<IObjectProxy>& object, ComplexId& key, boost::shared_ptr<ILayerProxy>& layer)
{
    if (!object)
        return false;
    layer = object->layer();
    if (!layer)
        return false;
    key = ComplexId{layer->id(), object->id()};
    return true;
}

} // namespace

Selection::Selection(const boost::weak_ptr<ICartoPrivate>& owner, const boost::optional<Color>& color)
    : owner_(owner), color_(color)
{
}

Selection::~Selection()
{
    if (const auto owner = owner_.lock())
        owner->unregister_selection(this);
    clear();
}

void Selection::tell_views(const boost::function<void(ISelectionView&)>& tell) const
{
    const std::vector<ISelectionView*> views(views_.begin(), views_.end());
    for (ISelectionView* view : views)
        if (views_.count(view))
            tell(*view);
}

void Selection::add(const boost::shared_ptr<IObjectProxy>& object)
{
    ComplexId key;
    boost::shared_ptr<ILayerProxy> layer;
    if (!key_of(object, key, layer) || subscriptions_.count(key))
        return;
    Selection* self = this;
    const int connection = layer->add_object_removal_listener(key.object_id, [self, key] { self->remove_internal(key); });
    subscriptions_.emplace(key, Subscription{layer, connection});
    objects_.push_back(object);
    tell_views([&object](ISelectionView& view) { view.on_object_added(object); });
}

void Selection::add(const std::vector<boost::shared_ptr<IObjectProxy>>& objects)
{
    for (const auto& object : objects)
        add(object);
}

void Selection::remove(const boost::shared_ptr<IObjectProxy>& object)
{
    ComplexId key;
    boost::shared_ptr<ILayerProxy> layer;
    if (!key_of(object, key, layer))
        return;
    const auto subscription = subscriptions_.find(key);
    if (subscription == subscriptions_.end())
        return;
    subscription->second.layer->remove_object_removal_listener(subscription->second.connection);
    remove_internal(key);
}

void Selection::remove_internal(const ComplexId& id)
{
    subscriptions_.erase(id);
    const auto found = std::find_if(objects_.begin(), objects_.end(), [&id](const boost::shared_ptr<IObjectProxy>& o) {
        const auto layer = o->layer();
        return o->id() == id.object_id && layer && layer->id() == id.layer_id;
    });
    if (found != objects_.end())
        objects_.erase(found);
    tell_views([&id](ISelectionView& view) { view.on_object_removed(id); });
}

void Selection::clear()
{
    for (const auto& subscription : subscriptions_)
        subscription.second.layer->remove_object_removal_listener(subscription.second.connection);
    objects_.clear();
    subscriptions_.clear();
    tell_views([](ISelectionView& view) { view.on_cleared(); });
}

void Selection::set_color(const boost::optional<Color>& color)
{
    if (color == color_)
        return;
    color_ = color;
    tell_views([&color](ISelectionView& view) { view.on_color_changed(color); });
}

boost::shared_ptr<ISelectionView> Selection::create_view(const SelectionViewHost& host)
{
    const auto view = boost::make_shared<SelectionView>(this, host, color_);
    views_.insert(view.get());
    for (const auto& object : std::vector<boost::shared_ptr<IObjectProxy>>(objects_))
        view->on_object_added(object);
    return view;
}

void Selection::remove_view(const ISelectionView* view)
{
    views_.erase(const_cast<ISelectionView*>(view));
}

void Selection::on_layer_removed(const boost::shared_ptr<IDynamicLayer>& layer)
{
    if (!layer)
        return;
    const unsigned layerId = layer->id();
    for (auto object = objects_.begin(); object != objects_.end();) {
        const auto objectLayer = (*object)->layer();
        if (!objectLayer || objectLayer->id() != layerId) {
            ++object;
            continue;
        }
        const ComplexId key{layerId, (*object)->id()};
        const auto subscription = subscriptions_.find(key);
        if (subscription != subscriptions_.end()) {
            subscription->second.layer->remove_object_removal_listener(subscription->second.connection);
            subscriptions_.erase(subscription);
        }
        object = objects_.erase(object);
        tell_views([&key](ISelectionView& view) { view.on_object_removed(key); });
    }
}

class SelectionView::Impl
{
public:
    struct LayerRecord
    {
        boost::shared_ptr<IViewportLayerProxy> proxy;
        std::list<unsigned> object_ids;
    };

    Impl(SelectionView* owner, ISelection* selection, const SelectionViewHost& host, const boost::optional<Color>& color)
        : owner(owner), selection(selection), host(host), color(color)
    {
    }
    void redraw() const
    {
        if (host.redraw)
            host.redraw();
    }
    // Every layer drops this view's marks; one redraw when any of them is shown.
    void clear()
    {
        bool shown = false;
        for (const auto& record : layers) {
            record.second.proxy->impl()->remove_all_selections(owner);
            shown = record.second.proxy->is_visible() || shown;
        }
        layers.clear();
        if (shown)
            redraw();
    }

    SelectionView* owner;
    ISelection* selection;
    SelectionViewHost host;
    boost::optional<Color> color;
    boost::unordered_map<unsigned, LayerRecord> layers;
};

SelectionView::SelectionView(ISelection* selection, const SelectionViewHost& host, const boost::optional<Color>& color)
    : impl_(new Impl(this, selection, host, color))
{
}

SelectionView::~SelectionView()
{
    if (impl_->selection)
        impl_->selection->get_private()->remove_view(this);
    impl_->clear();
}

const boost::optional<Color>& SelectionView::color() const
{
    return impl_->color;
}

ISelection* SelectionView::selection() const
{
    return impl_->selection;
}

void SelectionView::on_object_added(const boost::shared_ptr<IObjectProxy>& object)
{
    const auto layer = object ? object->layer() : boost::shared_ptr<ILayerProxy>();
    if (!layer)
        return;
    const unsigned layerId = layer->id();
    auto record = impl_->layers.find(layerId);
    if (record == impl_->layers.end()) {
        const auto proxy = impl_->host.find_layer_proxy ? impl_->host.find_layer_proxy(layerId)
                                                        : boost::shared_ptr<IViewportLayerProxy>();
        if (!proxy)
            return;
        record = impl_->layers.emplace(layerId, Impl::LayerRecord{proxy, {}}).first;
    }
    record->second.object_ids.push_back(object->id());
    const auto proxy = record->second.proxy;
    proxy->impl()->add_selection(this, object);
    if (proxy->is_visible())
        impl_->redraw();
}

void SelectionView::on_object_removed(const ComplexId& id)
{
    const auto record = impl_->layers.find(id.layer_id);
    if (record == impl_->layers.end())
        return;
    const auto proxy = record->second.proxy;
    proxy->impl()->remove_selection(this, id.object_id);
    auto& ids = record->second.object_ids;
    const auto found = std::find(ids.begin(), ids.end(), id.object_id);
    if (found != ids.end())
        ids.erase(found);
    if (proxy->is_visible())
        impl_->redraw();
    if (ids.empty())
        impl_->layers.erase(record);
}

void SelectionView::on_cleared()
{
    impl_->clear();
}

void SelectionView::on_color_changed(const boost::optional<Color>& color)
{
    impl_->color = color;
    bool shown = false;
    for (const auto& record : impl_->layers) {
        record.second.proxy->impl()->update_selection(this);
        shown = record.second.proxy->is_visible() || shown;
    }
    if (shown)
        impl_->redraw();
}

} // namespace Carto
