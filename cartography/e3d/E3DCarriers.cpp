#include "cartography/e3d/E3DCarriers.h"

#include "cartography/e3d/E3DObjectsStorage.h"
#include "core/common/ICartoData.h"

#include "carto/geometry/GeometryFactories.h"
#include "carto/layers/DynamicLayers.h"
#include "carto/layers/LayerProxies.h"
#include "carto/layers/Selection.h"
#include "carto/layers/StyleDynamicLayer.h"
#include "carto/view/Carto.h"
#include "system/registry/Resolve.h"

#include <cmath>

namespace Cartography {

namespace {

constexpr std::int32_t kUnknown = 2147483647;

System::SpatialPoint UnknownPoint()
{
    return System::SpatialPoint{kUnknown, kUnknown, 0};
}

// Registers the object with the storage, when there is one.
template <class T>
void Keep(const boost::shared_ptr<T>& object)
{
    if (const auto storage = Resolve<E3DObjectsStorage>())
        storage->Add(object);
}

template <class T>
void Release(const boost::weak_ptr<T>& object)
{
    if (const auto storage = Resolve<E3DObjectsStorage>())
        storage->Remove(boost::weak_ptr<T>(object));
}

boost::shared_ptr<Carto::ICarto> OpenMap()
{
    const auto data = Resolve<ICartoDataRaw>();
    return data ? data->GetCarto() : boost::shared_ptr<Carto::ICarto>();
}

// The proxies of the listed objects that exist, in list order.
std::vector<boost::shared_ptr<Carto::IObjectProxy>> ProxiesOf(const QList<E3DObjectId>& objects)
{
    std::vector<boost::shared_ptr<Carto::IObjectProxy>> proxies;
    const auto carto = OpenMap();
    if (!carto)
        return proxies;
    proxies.reserve(std::size_t(objects.size()));
    for (const E3DObjectId& id : objects) {
        if (const auto layer = carto->layer_by_id(id.layerId))
            if (auto proxy = layer->object(id.objectId, false))
                proxies.push_back(std::move(proxy));
    }
    return proxies;
}

} // namespace

namespace E3DGeometry {

System::SpatialRect BoundingRect(const Carto::GeometryPtr& geometry)
{
    if (!geometry)
        return System::SpatialRect{kUnknown, kUnknown, kUnknown, kUnknown};
    const Carto::Box<int> box = geometry->bounding_box();
    return System::SpatialRect{box.x1, box.y1, box.x2, box.y2};
}

System::SpatialPoint Center(const Carto::GeometryPtr& geometry)
{
    if (!geometry)
        return UnknownPoint();
    const Carto::Point3d<int> centre = geometry->center();
    return System::SpatialPoint{centre.x, centre.y, centre.z};
}

System::SpatialPoint NearestPoint(const Carto::GeometryPtr& geometry, const System::SpatialPoint& point)
{
    const Carto::GeometryPtr at = Carto::create_point_geometry({point.x, point.y, point.z});
    if (!geometry || !at)
        return UnknownPoint();
    const Carto::NearestPoint nearest = geometry->nearest_point(*at);
    return System::SpatialPoint{nearest.point.x, nearest.point.y, 0};
}

std::int32_t Distance(const Carto::GeometryPtr& geometry, const System::SpatialPoint& point)
{
    const Carto::GeometryPtr at = Carto::create_point_geometry({point.x, point.y, point.z});
    if (!geometry || !at)
        return System::ISpatialObject::distance_unknow;
    const float distance = std::sqrt(static_cast<float>(geometry->squared_distance(*at)));
    return distance >= 2147483647.0f ? kUnknown : static_cast<std::int32_t>(std::lround(distance));
}

} // namespace E3DGeometry

CarrierOfE3DGeometry::CarrierOfE3DGeometry(const boost::shared_ptr<const Carto::IGeometry>& geometry)
    : geometry_(geometry)
{
    Keep(geometry);
}

CarrierOfE3DGeometry::~CarrierOfE3DGeometry()
{
    Release(geometry_);
}

CarrierOfE3DObjectProxy::CarrierOfE3DObjectProxy(const boost::shared_ptr<Carto::IObjectProxy>& proxy) : proxy_(proxy)
{
    Keep(proxy);
}

CarrierOfE3DObjectProxy::~CarrierOfE3DObjectProxy()
{
    Release(proxy_);
}

Carto::GeometryPtr CarrierOfE3DObjectProxy::GetGeometry() const
{
    const auto proxy = proxy_.lock();
    return proxy ? proxy->geometry() : Carto::GeometryPtr();
}

bool CarrierOfE3DObjectProxy::IsValid() const
{
    const auto proxy = proxy_.lock();
    return proxy && proxy->is_valid();
}

int CarrierOfE3DObjectProxy::GetLayer() const
{
    const auto proxy = proxy_.lock();
    const auto layer = proxy ? proxy->layer() : boost::shared_ptr<Carto::ILayerProxy>();
    return layer ? int(layer->id()) : 0;
}

int CarrierOfE3DObjectProxy::GetObjectKey() const
{
    const auto proxy = proxy_.lock();
    return proxy ? int(proxy->id()) : 0;
}

CarrierOfE3DDynamicObject::CarrierOfE3DDynamicObject(const boost::shared_ptr<Carto::IDynamicObject>& object)
    : object_(object)
{
    Keep(object);
}

CarrierOfE3DDynamicObject::~CarrierOfE3DDynamicObject()
{
    Release(object_);
}

boost::shared_ptr<Carto::IObjectProxy> CarrierOfE3DDynamicObject::FreshProxy() const
{
    const auto object = object_.lock();
    return object ? Carto::make_dynamic_object_proxy(*object, false) : boost::shared_ptr<Carto::IObjectProxy>();
}

Carto::GeometryPtr CarrierOfE3DDynamicObject::GetGeometry() const
{
    const auto proxy = FreshProxy();
    return proxy && proxy->is_valid() ? proxy->geometry() : Carto::GeometryPtr();
}

bool CarrierOfE3DDynamicObject::IsValid() const
{
    const auto proxy = FreshProxy();
    return proxy && proxy->is_valid();
}

int CarrierOfE3DDynamicObject::GetLayer() const
{
    const auto proxy = FreshProxy();
    const auto layer = proxy && proxy->is_valid() ? proxy->layer() : boost::shared_ptr<Carto::ILayerProxy>();
    return layer ? int(layer->id()) : 0;
}

int CarrierOfE3DDynamicObject::GetObjectKey() const
{
    const auto object = object_.lock();
    return object ? int(object->id()) : 0;
}

CarrierOfE3DSelection::CarrierOfE3DSelection(const boost::shared_ptr<Carto::ISelection>& selection)
    : selection_(selection)
{
    Keep(selection);
}

CarrierOfE3DSelection::~CarrierOfE3DSelection()
{
    Release(selection_);
}

void CarrierOfE3DSelection::Clear()
{
    if (const auto selection = selection_.lock())
        selection->clear();
}

bool CarrierOfE3DSelection::IsEmpty()
{
    const auto selection = selection_.lock();
    return !selection || selection->objects().empty();
}

void CarrierOfE3DSelection::Add(const QList<E3DObjectId>& objects)
{
    if (const auto selection = selection_.lock())
        selection->add(ProxiesOf(objects));
}

void CarrierOfE3DSelection::Remove(const QList<E3DObjectId>& objects)
{
    if (const auto selection = selection_.lock())
        for (const auto& proxy : ProxiesOf(objects))
            selection->remove(proxy);
}

QList<E3DObjectId> CarrierOfE3DSelection::GetObjects()
{
    QList<E3DObjectId> ids;
    const auto selection = selection_.lock();
    if (!selection)
        return ids;
    // A copy: reading an id must not disturb the walk.
    const std::vector<boost::shared_ptr<Carto::IObjectProxy>> selected = selection->objects();
    ids.reserve(int(selected.size()));
    for (const auto& proxy : selected) {
        const auto layer = proxy->layer();
        ids.append(E3DObjectId{layer ? layer->id() : 0u, proxy->id()});
    }
    return ids;
}

CarrierOfE3DStyleDynamicLayer::CarrierOfE3DStyleDynamicLayer(float priority,
                                                             const boost::shared_ptr<Carto::StyleDynamicLayer>& layer)
    : priority_(priority), layer_(layer)
{
    Keep(layer);
}

CarrierOfE3DStyleDynamicLayer::~CarrierOfE3DStyleDynamicLayer()
{
    Release(layer_);
}

unsigned int CarrierOfE3DStyleDynamicLayer::GetLayerId() const
{
    const auto layer = layer_.lock();
    return layer ? layer->id() : 0u;
}

void CarrierOfE3DStyleDynamicLayer::AddObject(const boost::shared_ptr<CarrierOfE3DDynamicObject>& object)
{
    const auto layer = layer_.lock();
    const auto engineObject = layer && object ? object->GetObject() : boost::shared_ptr<Carto::IDynamicObject>();
    if (engineObject)
        layer->add_object(engineObject);
}

void CarrierOfE3DStyleDynamicLayer::RemoveObject(const unsigned int& objectId)
{
    if (const auto layer = layer_.lock())
        layer->remove_object(objectId);
}

void CarrierOfE3DStyleDynamicLayer::Show()
{
    const auto layer = layer_.lock();
    const auto carto = layer ? OpenMap() : boost::shared_ptr<Carto::ICarto>();
    if (carto)
        carto->dynamic_layer_manager()->add_layer(layer, priority_);
}

void CarrierOfE3DStyleDynamicLayer::Hide()
{
    const auto layer = layer_.lock();
    const auto carto = layer ? OpenMap() : boost::shared_ptr<Carto::ICarto>();
    if (carto)
        carto->dynamic_layer_manager()->remove_layer(layer);
}

} // namespace Cartography
