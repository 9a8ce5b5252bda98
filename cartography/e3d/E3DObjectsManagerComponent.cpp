#include "cartography/e3d/E3DObjectsManagerComponent.h"

#include "cartography/e3d/DataFileClose.h"
#include "core/common/ICartoData.h"

#include "carto/geometry/ComplexGeometry.h"
#include "carto/geometry/GeometryFactories.h"
#include "carto/layers/DynamicObjects.h"
#include "carto/layers/LayerProxies.h"
#include "carto/layers/Selection.h"
#include "carto/layers/StyleDynamicLayer.h"
#include "carto/view/Carto.h"
#include "core/datafiles/QueryCache.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"

#include <boost/make_shared.hpp>

namespace Cartography {

namespace {

Carto::Point3d<int> ToPoint(const AnchorPoint& point)
{
    return Carto::Point3d<int>{point.x, point.y, static_cast<int>(point.extra)};
}

} // namespace

E3DObjectsManagerComponent::E3DObjectsManagerComponent() : QZComponentBase("E3DObjectsManager") {}

E3DObjectsManagerComponent::~E3DObjectsManagerComponent() = default;

void E3DObjectsManagerComponent::Register()
{
    RegisterComponent();
    System::ComponentPrivate::RegisterInterface<IE3DObjectsFactory>(this);
    System::ComponentPrivate::RegisterInterface<IE3DLayersData>(this);
    System::ComponentPrivate::RegisterInterface<IE3DLayersResolver>(this);
    System::ComponentPrivate::RegisterInterface<IE3DSelectionManager>(this);
    System::ComponentPrivate::RegisterInterface<E3DObjectsManager>(this);
    System::ComponentPrivate::RegisterInterface<E3DObjectsManagerComponent>(this);
}

void E3DObjectsManagerComponent::Initialize()
{
    ConnectDataFileAboutToClose(this);
}

boost::shared_ptr<Carto::ICarto> E3DObjectsManagerComponent::OpenMap()
{
    const auto data = ResolveList<ICartoDataRaw>(std::string(), 1);
    return data.empty() ? boost::shared_ptr<Carto::ICarto>() : data.front()->GetCarto();
}

boost::shared_ptr<Carto::ILayerProxy> E3DObjectsManagerComponent::LayerById(std::uint32_t id)
{
    const auto carto = OpenMap();
    return carto ? carto->layer_by_id(id) : boost::shared_ptr<Carto::ILayerProxy>();
}

boost::shared_ptr<Carto::ILayerProxy> E3DObjectsManagerComponent::LayerByCode(const std::wstring& code)
{
    const auto carto = OpenMap();
    return carto ? carto->layer_by_name(code) : boost::shared_ptr<Carto::ILayerProxy>();
}

QList<QList<Carto::Point2d<int>>> E3DObjectsManagerComponent::GetLayerPolylines(const std::wstring& code,
                                                                               const QList<unsigned int>& ids)
{
    QList<QList<Carto::Point2d<int>>> polylines;
    polylines.reserve(ids.size());
    const auto layer = LayerByCode(code);
    if (!layer)
        return polylines;
    for (const unsigned int id : ids) {
        const auto object = layer->object(id, true);
        const Carto::GeometryPtr geometry = object ? object->geometry() : Carto::GeometryPtr();
        if (!geometry || (geometry->type() != Carto::GeometryType::Polyline &&
                          geometry->type() != Carto::GeometryType::Complex))
            continue;
        geometry->visit([&polylines](const Carto::IGeometry& part) {
            if (part.type() != Carto::GeometryType::Polyline)
                return;
            const auto& points = static_cast<const Carto::PolylineGeometry&>(part).points;
            polylines.append(QList<Carto::Point2d<int>>(points.begin(), points.end()));
        });
    }
    return polylines;
}

QMap<MapObjectRef, System::MapPoint> E3DObjectsManagerComponent::GetObjectPoints(const QList<MapObjectRef>& objects)
{
    QMap<MapObjectRef, System::MapPoint> points;
    const auto carto = OpenMap();
    if (!carto)
        return points;
    boost::shared_ptr<Carto::ILayerProxy> layer;
    for (const MapObjectRef& ref : objects) {
        // Runs of one layer fetch it once.
        if (!layer || layer->id() != ref.first)
            layer = carto->layer_by_id(ref.first);
        if (!layer)
            continue;
        const auto object = layer->object(ref.second, true);
        const Carto::GeometryPtr geometry = object && object->is_valid() ? object->geometry() : Carto::GeometryPtr();
        if (!geometry)
            continue;
        const Carto::Point3d<int> anchor = geometry->center();
        points.insert(ref, System::MapPoint{anchor.x, anchor.y, anchor.z});
    }
    return points;
}

System::MapPoint E3DObjectsManagerComponent::GetObjectPoint(const MapObjectRef& object)
{
    return GetObjectPoints(QList<MapObjectRef>{object}).value(object, System::MapPoint());
}

std::uint32_t E3DObjectsManagerComponent::GetBuildingLayerId()
{
    return std::uint32_t(GetLayerHandle(L"UMLRHOUS"));
}

int E3DObjectsManagerComponent::GetLayerHandle(const std::wstring& code)
{
    const auto layer = LayerByCode(code);
    return layer ? int(layer->id()) : 0;
}

std::wstring E3DObjectsManagerComponent::GetLayerCode(int handle)
{
    const auto layer = handle > 0 ? LayerById(std::uint32_t(handle)) : boost::shared_ptr<Carto::ILayerProxy>();
    return layer ? layer->name() : std::wstring();
}

bool E3DObjectsManagerComponent::HasLayer(const std::wstring& code)
{
    return GetLayerHandle(code) != 0;
}

unsigned int E3DObjectsManagerComponent::GetLayerIdForMapLayer(unsigned int mapLayerId)
{
    {
        std::lock_guard<std::recursive_mutex> lock(layerCacheMutex_);
        const auto cached = layerCache_.constFind(mapLayerId);
        if (cached != layerCache_.constEnd())
            return cached.value();
    }
    // The city is read without the lock.
    const auto file = Resolve<Core::IDataFile>();
    const auto cache = file ? file->GetThreadQueryCache() : boost::shared_ptr<Core::QueryCache>();
    auto* query = cache ? cache->GetMapLayerQuery() : nullptr;
    if (!query)
        return 0;
    std::lock_guard<std::recursive_mutex> lock(layerCacheMutex_);
    const auto cached = layerCache_.constFind(mapLayerId);
    if (cached != layerCache_.constEnd())
        return cached.value();
    const wchar_t* code = query->get_code(mapLayerId);
    const unsigned int layerId = code ? unsigned(GetLayerHandle(code)) : 0u;
    layerCache_.insert(mapLayerId, layerId);
    return layerId;
}

QList<CarrierBaseOfE3DObjectOfLayerPtr> E3DObjectsManagerComponent::FindLayerObjects(int layer, std::int32_t left,
                                                                                     std::int32_t top,
                                                                                     std::int32_t right,
                                                                                     std::int32_t bottom)
{
    QList<CarrierBaseOfE3DObjectOfLayerPtr> found;
    if (layer <= 0)
        return found;
    for (const auto& object : GetStaticObjectsInRect(unsigned(layer), Carto::Rect<int>{left, top, right, bottom}))
        found.append(object);
    return found;
}

CarrierBaseOfE3DObjectOfLayerPtr E3DObjectsManagerComponent::FindLayerObject(int layer, int key)
{
    if (layer <= 0 || key <= 0)
        return {};
    return GetStaticObject(unsigned(layer), unsigned(key));
}

boost::shared_ptr<CarrierOfE3DDynamicObject>
E3DObjectsManagerComponent::CreateObjectFromStaticObjects(const QList<E3DObjectId>& objects)
{
    const auto carto = OpenMap();
    if (!carto)
        return {};
    Carto::GeometryList geometries;
    geometries.reserve(std::size_t(objects.size()));
    for (const E3DObjectId& id : objects) {
        const auto layer = carto->layer_by_id(id.layerId);
        const auto object = layer ? layer->object(id.objectId, false) : boost::shared_ptr<Carto::IObjectProxy>();
        if (const Carto::GeometryPtr geometry = object ? object->geometry() : Carto::GeometryPtr())
            geometries.push_back(geometry);
    }
    if (geometries.empty())
        return {};
    return CreateDynamicObject(0, Carto::create_complex_geometry(geometries));
}

boost::shared_ptr<CarrierOfE3DGeometry>
E3DObjectsManagerComponent::CreatePolylineGeometry(const std::vector<Carto::Point2d<int>>& points)
{
    return MakePolylineGeometry(points);
}

boost::shared_ptr<CarrierOfE3DGeometry> E3DObjectsManagerComponent::CreatePointGeometry(const AnchorPoint& point)
{
    return MakePointGeometry(point);
}

boost::shared_ptr<ISelection> E3DObjectsManagerComponent::CreateSelection(const boost::optional<std::uint32_t>& colour)
{
    const auto carto = OpenMap();
    const auto selection = carto ? carto->create_selection(colour) : boost::shared_ptr<Carto::ISelection>();
    if (!selection)
        return {};
    return boost::make_shared<CarrierOfE3DSelection>(selection);
}

void E3DObjectsManagerComponent::SelectObject(const E3DObjectId& object)
{
    SetSelection(QList<E3DObjectId>{object});
}

void E3DObjectsManagerComponent::SelectObject(const E3DObjectRef& object)
{
    SelectObject(object.ToId());
}

void E3DObjectsManagerComponent::SetSelection(const QList<E3DObjectId>& objects)
{
    if (!selection_) {
        if (objects.isEmpty())
            return;
        selection_ = CreateSelection(boost::none);
        if (!selection_)
            return;
    }
    selection_->Clear();
    selection_->Add(objects);
    emit SignalSelectionChanged();
}

void E3DObjectsManagerComponent::SetSelection(const QList<E3DObjectRef>& objects)
{
    QList<E3DObjectId> ids;
    ids.reserve(objects.size());
    for (const E3DObjectRef& ref : objects)
        ids.append(ref.ToId());
    SetSelection(ids);
}

QList<E3DObjectId> E3DObjectsManagerComponent::GetSelection()
{
    return selection_ ? selection_->GetObjects() : QList<E3DObjectId>();
}

bool E3DObjectsManagerComponent::IsSelectionEmpty()
{
    return !selection_ || selection_->IsEmpty();
}

void E3DObjectsManagerComponent::ClearSelection()
{
    if (selection_)
        SetSelection(QList<E3DObjectId>());
}

void E3DObjectsManagerComponent::OnDataFileAboutToClose()
{
    {
        std::lock_guard<std::recursive_mutex> lock(layerCacheMutex_);
        layerCache_.clear();
    }
    ClearSelection();
    selection_.reset();
}

boost::shared_ptr<CarrierOfE3DDynamicObject>
E3DObjectsManagerComponent::WrapDynamicObject(const boost::shared_ptr<Carto::IDynamicObject>& object)
{
    return object ? boost::make_shared<CarrierOfE3DDynamicObject>(object) : boost::shared_ptr<CarrierOfE3DDynamicObject>();
}

boost::shared_ptr<CarrierOfE3DGeometry> E3DObjectsManagerComponent::WrapGeometry(const Carto::GeometryPtr& geometry)
{
    return geometry ? boost::make_shared<CarrierOfE3DGeometry>(geometry) : boost::shared_ptr<CarrierOfE3DGeometry>();
}

boost::shared_ptr<CarrierOfE3DGeometry> E3DObjectsManagerComponent::MakePointGeometry(const AnchorPoint& point)
{
    return WrapGeometry(Carto::create_point_geometry(ToPoint(point)));
}

boost::shared_ptr<CarrierOfE3DGeometry>
E3DObjectsManagerComponent::MakePolylineGeometry(const std::vector<Carto::Point2d<int>>& points)
{
    return WrapGeometry(Carto::create_polyline_geometry(points));
}

boost::shared_ptr<CarrierOfE3DGeometry>
E3DObjectsManagerComponent::MakePolygonGeometry(const std::vector<Carto::Point2d<int>>& ring)
{
    return WrapGeometry(Carto::create_polygon_geometry(ring));
}

boost::shared_ptr<CarrierOfE3DDynamicObject>
E3DObjectsManagerComponent::CreateDynamicObject(const int& objectId, const Carto::GeometryPtr& geometry)
{
    return WrapDynamicObject(Carto::create_dynamic_object(unsigned(objectId), geometry));
}

boost::shared_ptr<CarrierOfE3DDynamicObject> E3DObjectsManagerComponent::CreateDynamicPoint(const int& objectId,
                                                                                            const AnchorPoint& point)
{
    return CreateDynamicObject(objectId, Carto::create_point_geometry(ToPoint(point)));
}

boost::shared_ptr<CarrierOfE3DDynamicObject>
E3DObjectsManagerComponent::CreateDynamicPolyline(const int& objectId, const std::vector<Carto::Point2d<int>>& points)
{
    return CreateDynamicObject(objectId, Carto::create_polyline_geometry(points));
}

boost::shared_ptr<CarrierOfE3DDynamicObject>
E3DObjectsManagerComponent::CreateDynamicPolygon(const int& objectId, const std::vector<Carto::Point2d<int>>& ring)
{
    return CreateDynamicObject(objectId, Carto::create_polygon_geometry(ring));
}

boost::shared_ptr<CarrierOfE3DDynamicObject>
E3DObjectsManagerComponent::CreateDynamicObjectFromGeometry(const int& objectId,
                                                            const boost::shared_ptr<CarrierOfE3DGeometry>& geometry)
{
    return CreateDynamicObject(objectId, geometry ? geometry->GetGeometry() : Carto::GeometryPtr());
}

boost::shared_ptr<CarrierOfE3DDynamicObject>
E3DObjectsManagerComponent::CreateDirectionalObject(const int& objectId, const Carto::Point2d<int>& point,
                                                    const boost::optional<float>& direction)
{
    return WrapDynamicObject(boost::make_shared<Carto::DirectionalDynamicObject>(unsigned(objectId), point, direction));
}

boost::shared_ptr<CarrierOfE3DDynamicObject>
E3DObjectsManagerComponent::CreateMultipoint(const int& objectId, const std::vector<Carto::Point2d<int>>& points)
{
    return WrapDynamicObject(boost::make_shared<Carto::Multipoint>(unsigned(objectId), points));
}

boost::shared_ptr<CarrierOfE3DDynamicObject>
E3DObjectsManagerComponent::CreateTextObject(const int& objectId, const std::vector<Carto::Point2d<int>>& points,
                                             const QString& text, int styleA, int styleB, unsigned short priority)
{
    return WrapDynamicObject(boost::make_shared<Carto::TextDynamicObject>(unsigned(objectId), points,
                                                                          text.toStdWString(), styleA, styleB,
                                                                          priority));
}

boost::shared_ptr<CarrierOfE3DDynamicObject>
E3DObjectsManagerComponent::CreateEntranceArrow(const int& objectId, const std::vector<Carto::Point2d<int>>& points)
{
    return WrapDynamicObject(boost::make_shared<Carto::EntranceArrowDynamicObject>(unsigned(objectId), points));
}

boost::shared_ptr<CarrierOfE3DDynamicObject>
E3DObjectsManagerComponent::CreateCircle(const int& objectId, const Carto::Point2d<int>& centre, const int& radius)
{
    return WrapDynamicObject(boost::make_shared<Carto::CircleDynamicObject>(unsigned(objectId), centre, radius));
}

boost::shared_ptr<CarrierOfE3DStyleDynamicLayer>
E3DObjectsManagerComponent::CreateStyleDynamicLayer(const QString& layerName, const QString& styleName, float priority,
                                                    bool flag)
{
    const auto layer = boost::make_shared<Carto::StyleDynamicLayer>(layerName.toStdWString(), 0,
                                                                    styleName.toStdWString(), flag);
    return boost::make_shared<CarrierOfE3DStyleDynamicLayer>(priority, layer);
}

boost::shared_ptr<CarrierOfE3DObjectProxy> E3DObjectsManagerComponent::GetStaticObject(const unsigned int& layerId,
                                                                                       const unsigned int& objectId)
{
    if (layerId == 0 || objectId == 0)
        return {};
    const auto layer = LayerById(layerId);
    const auto object = layer ? layer->object(objectId, false) : boost::shared_ptr<Carto::IObjectProxy>();
    return object ? boost::make_shared<CarrierOfE3DObjectProxy>(object) : boost::shared_ptr<CarrierOfE3DObjectProxy>();
}

QList<boost::shared_ptr<CarrierOfE3DObjectProxy>>
E3DObjectsManagerComponent::GetStaticObjectsInRect(const unsigned int& layerId, const Carto::Rect<int>& rect)
{
    QList<boost::shared_ptr<CarrierOfE3DObjectProxy>> found;
    const auto layer = LayerById(layerId);
    const Carto::GeometryPtr area = layer ? Carto::create_rect_polygon_geometry(rect) : Carto::GeometryPtr();
    if (!area)
        return found;
    const auto objects = layer->objects_in_area(area, false);
    while (const auto object = objects ? objects->next() : boost::shared_ptr<Carto::IObjectProxy>())
        found.append(boost::make_shared<CarrierOfE3DObjectProxy>(object));
    return found;
}

boost::shared_ptr<CarrierOfE3DGeometry>
E3DObjectsManagerComponent::GetStaticObjectsGeometry(const unsigned int& layerId,
                                                     const std::vector<unsigned int>& objectIds)
{
    if (objectIds.empty())
        return {};
    const auto layer = LayerById(layerId);
    return layer ? WrapGeometry(layer->geometry(objectIds)) : boost::shared_ptr<CarrierOfE3DGeometry>();
}

} // namespace Cartography
