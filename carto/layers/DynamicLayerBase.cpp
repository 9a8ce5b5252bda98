#include "carto/layers/DynamicLayerBase.h"

#include "carto/layers/LayerViews.h"

#include <stdexcept>
#include <utility>

namespace Carto {

BaseDynamicLayerImpl::BaseDynamicLayerImpl(unsigned id, const std::wstring& name) : id_(id), name_(name) {}

BaseDynamicLayerImpl::~BaseDynamicLayerImpl() = default;

boost::shared_ptr<IDynamicLayerView> BaseDynamicLayerImpl::add_view(IViewport& viewport)
{
    const boost::shared_ptr<IDynamicLayerView> view = create_view(viewport);
    if (view)
        views_[view.get()] = &viewport;
    return view;
}

void BaseDynamicLayerImpl::remove_view(IDynamicLayerView* view)
{
    views_.erase(view);
}

void BaseDynamicLayerImpl::attach(const DynamicLayerList::iterator& position, DynamicLayerList* list)
{
    managerPosition_ = position;
    managerList_ = list;
}

void BaseDynamicLayerImpl::detach()
{
    managerList_ = nullptr;
    managerPosition_ = boost::none;
}

boost::shared_ptr<tme::tmrender::IProject> BaseDynamicLayerImpl::find_sublayer(const IViewport& viewport) const
{
    for (const auto& view : views_)
        if (view.second == &viewport)
            if (auto sublayer = view.first->sublayer())
                return sublayer;
    return {};
}

boost::shared_ptr<ILayerProxy> BaseDynamicLayerImpl::proxy()
{
    if (!proxy_)
        proxy_ = create_proxy();
    return proxy_;
}

boost::shared_ptr<ILayerConstProxy> BaseDynamicLayerImpl::const_proxy()
{
    if (!constProxy_)
        constProxy_ = create_const_proxy();
    return constProxy_;
}

boost::shared_ptr<tme::tmrender::IProject> BaseDynamicLayerImpl::next_sublayer(const IViewport& viewport) const
{
    if (!managerList_ || !managerPosition_)
        return {};
    for (auto later = std::next(*managerPosition_); later != managerList_->end(); ++later)
        if (auto sublayer = (*later)->private_part()->find_sublayer(viewport))
            return sublayer;
    return {};
}

std::vector<boost::shared_ptr<IObjectProxy>> BaseDynamicLayerImpl::objects(const std::vector<unsigned>& ids,
                                                                            bool with_geometry)
{
    return proxies_of(ids, [this, with_geometry](unsigned id) { return object(id, with_geometry); });
}

unsigned BaseDynamicLayerImpl::add_object_removal_listener(unsigned id, const boost::function<void()>& callback)
{
    before_add_listener(id, callback);
    const unsigned connection = nextConnection_;
    listeners_.emplace(connection, callback);
    connectionsByObject_[id].insert(connection);
    objectByConnection_.emplace(connection, id);
    do
        ++nextConnection_;
    while (listeners_.count(nextConnection_));
    return connection;
}

void BaseDynamicLayerImpl::remove_object_removal_listener(unsigned connection)
{
    const auto object = objectByConnection_.find(connection);
    if (object == objectByConnection_.end())
        return;
    const auto connections = connectionsByObject_.find(object->second);
    connections->second.erase(connection);
    if (connections->second.empty())
        connectionsByObject_.erase(connections);
    objectByConnection_.erase(object);
    listeners_.erase(connection);
}

void BaseDynamicLayerImpl::notify_object_removed(unsigned id)
{
    const auto connections = connectionsByObject_.find(id);
    if (connections == connectionsByObject_.end())
        return;
    std::vector<boost::function<void()>> callbacks;
    for (unsigned connection : connections->second) {
        const auto listener = listeners_.find(connection);
        callbacks.push_back(std::move(listener->second));
        listeners_.erase(listener);
        objectByConnection_.erase(connection);
    }
    connectionsByObject_.erase(connections);
    for (const auto& callback : callbacks)
        callback();
}

void BaseDynamicLayerImpl::notify_all_removed()
{
    std::unordered_map<unsigned, boost::function<void()>> callbacks;
    callbacks.swap(listeners_);
    connectionsByObject_.clear();
    objectByConnection_.clear();
    for (const auto& callback : callbacks)
        callback.second();
}

DynamicLayerConstProxy::DynamicLayerConstProxy(unsigned id, const std::wstring* name, int is_dynamic,
                                               BaseDynamicLayerImpl* layer, const boost::shared_ptr<int>& token)
    : id_(id), name_(name), nameKept_(name ? *name : std::wstring()), isDynamic_(is_dynamic), layer_(layer),
      token_(token)
{
}

bool DynamicLayerConstProxy::is_valid() const
{
    return !token_.expired();
}

GeometryPtr DynamicLayerConstProxy::geometry(const std::vector<unsigned>& ids) const
{
    const auto layer = live_layer();
    return layer ? layer->geometry(ids) : GeometryPtr();
}

const std::wstring& DynamicLayerConstProxy::name() const
{
    return is_valid() && name_ ? *name_ : nameKept_;
}

unsigned DynamicLayerConstProxy::object_count() const
{
    const auto layer = live_layer();
    return layer ? layer->object_count() : 0;
}

std::wstring DynamicLayerConstProxy::object_text(const IViewport& viewport, unsigned id) const
{
    const auto layer = live_layer();
    return layer ? layer->object_text(viewport, id) : std::wstring();
}

boost::optional<Box<int>> DynamicLayerConstProxy::bounding_box() const
{
    const auto layer = live_layer();
    return layer ? layer->bounding_box() : boost::optional<Box<int>>();
}

DynamicLayerProxy::DynamicLayerProxy(unsigned id, const std::wstring* name, int is_dynamic,
                                     BaseDynamicLayerImpl* layer, const boost::shared_ptr<int>& token)
    : readOnly_(id, name, is_dynamic, layer, token)
{
}

boost::shared_ptr<IObjectProxy> DynamicLayerProxy::object(unsigned id, bool with_geometry)
{
    const auto layer = readOnly_.live_layer();
    return layer ? layer->object(id, with_geometry) : boost::shared_ptr<IObjectProxy>();
}

std::vector<boost::shared_ptr<IObjectProxy>> DynamicLayerProxy::objects(const std::vector<unsigned>& ids,
                                                                         bool with_geometry)
{
    const auto layer = readOnly_.live_layer();
    return layer ? layer->objects(ids, with_geometry) : std::vector<boost::shared_ptr<IObjectProxy>>();
}

std::vector<boost::shared_ptr<IObjectProxy>> DynamicLayerProxy::all_objects(bool with_geometry)
{
    const auto layer = readOnly_.live_layer();
    return layer ? layer->all_objects(with_geometry) : std::vector<boost::shared_ptr<IObjectProxy>>();
}

boost::shared_ptr<IObjectEnumerator> DynamicLayerProxy::objects_in_area(const GeometryPtr& area, bool with_geometry)
{
    if (!area)
        throw std::invalid_argument("objects_in_area: the area is null");
    const auto layer = readOnly_.live_layer();
    return layer ? layer->objects_in_area(area, with_geometry) : boost::shared_ptr<IObjectEnumerator>();
}

int DynamicLayerProxy::add_object_removal_listener(unsigned id, const boost::function<void()>& callback)
{
    const auto layer = readOnly_.live_layer();
    return layer ? static_cast<int>(layer->add_object_removal_listener(id, callback)) : 0;
}

void DynamicLayerProxy::remove_object_removal_listener(int connection)
{
    if (const auto layer = readOnly_.live_layer())
        layer->remove_object_removal_listener(static_cast<unsigned>(connection));
}

} // namespace Carto
