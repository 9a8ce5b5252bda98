#include "cartography/e3d/DynamicLayerPrimitives.h"

#include "cartography/e3d/E3DObjectsManagerComponent.h"
#include "cartography/e3d/IPreferences.h"
#include "cartography/e3d/PreferencesMakeuper.h"
#include "system/registry/Resolve.h"

#include <boost/make_shared.hpp>

#include <atomic>

namespace Cartography {

namespace {

boost::shared_ptr<E3DObjectsManagerComponent> Manager()
{
    return Resolve<E3DObjectsManagerComponent>();
}

std::atomic<unsigned int>& DirectionalPointIds()
{
    static std::atomic<unsigned int> next{1};
    return next;
}

} // namespace

DynamicLayerPrimitives::DynamicLayerPrimitives(const QString& name, bool styleLayerFlag)
    : DynamicLayerBase(name), styleLayerFlag_(styleLayerFlag)
{
}

bool DynamicLayerPrimitives::IsOwnKind(const DynamicObjectOfLayer& object) const
{
    return dynamic_cast<const DynamicObjectPrimitive*>(&object) != nullptr;
}

void DynamicLayerPrimitives::OnStyleLayerMade(const QString& dvgName)
{
    const auto preferences = Resolve<IPreferences>();
    if (preferences && CanMakeupPreferences(dvgName))
        preferences->SetPreferences(dvgName, MakeupPreferences(dvgName));
}

float DynamicLayerPrimitives::DirectionOfAzimuth(float azimuth)
{
    return 6.2831855f + (azimuth / -180.0f) * 3.1415927f;
}

E3DObjectId DynamicLayerPrimitives::Post(const QString& styleGroup,
                                         const boost::shared_ptr<CarrierOfE3DDynamicObject>& carrier)
{
    if (!carrier)
        return {};
    const auto object = boost::make_shared<DynamicObjectPrimitive>(StyleIdForDvgName(styleGroup), carrier);
    PostAddObject(object);
    return E3DObjectId{object->GetLayerId(), object->GetObjectId()};
}

E3DObjectId DynamicLayerPrimitives::AddPoint(const unsigned int& id, const QString& styleGroup,
                                             const AnchorPoint& position, const boost::optional<float>& direction)
{
    const auto manager = Manager();
    if (!manager)
        return {};
    return Post(styleGroup, direction ? manager->CreateDirectionalObject(int(id), {position.x, position.y}, direction)
                                      : manager->CreateDynamicPoint(int(id), position));
}

E3DObjectId DynamicLayerPrimitives::AddMultipoint(const unsigned int& id, const QString& styleGroup,
                                                  const Carto::Point2d<int>& position)
{
    const auto manager = Manager();
    return manager ? Post(styleGroup, manager->CreateMultipoint(int(id), {position})) : E3DObjectId{};
}

E3DObjectId DynamicLayerPrimitives::AddPolyline(const unsigned int& id, const QString& styleGroup,
                                                const std::vector<Carto::Point2d<int>>& points)
{
    const auto manager = Manager();
    return manager ? Post(styleGroup, manager->CreateDynamicPolyline(int(id), points)) : E3DObjectId{};
}

E3DObjectId DynamicLayerPrimitives::AddPolygon(const unsigned int& id, const QString& styleGroup,
                                               const std::vector<Carto::Point2d<int>>& ring)
{
    const auto manager = Manager();
    return manager ? Post(styleGroup, manager->CreateDynamicPolygon(int(id), ring)) : E3DObjectId{};
}

E3DObjectId DynamicLayerPrimitives::AddCircle(const unsigned int& id, const QString& styleGroup,
                                              const Carto::Point2d<int>& centre, const int& radius)
{
    const auto manager = Manager();
    return manager ? Post(styleGroup, manager->CreateCircle(int(id), centre, radius)) : E3DObjectId{};
}

E3DObjectId DynamicLayerPrimitives::AddText(const unsigned int& id, const QString& styleGroup,
                                            const std::vector<Carto::Point2d<int>>& path, const QString& text,
                                            int styleA, int styleB, unsigned short priority)
{
    const auto manager = Manager();
    return manager ? Post(styleGroup, manager->CreateTextObject(int(id), path, text, styleA, styleB, priority))
                   : E3DObjectId{};
}

E3DObjectId DynamicLayerPrimitives::AddGeometry(const unsigned int& id, const QString& styleGroup,
                                                const Carto::GeometryPtr& geometry)
{
    const auto manager = Manager();
    return manager ? Post(styleGroup, manager->CreateDynamicObject(int(id), geometry)) : E3DObjectId{};
}

QList<unsigned int> DynamicLayerPrimitives::AddPoints(const QList<PointCreationData>& points)
{
    QList<unsigned int> ids;
    const auto manager = Manager();
    if (!manager || points.isEmpty())
        return ids;
    QList<boost::shared_ptr<DynamicObjectOfLayer>> objects;
    for (const PointCreationData& point : points) {
        const auto carrier =
            manager->CreateDynamicPoint(int(point.id), AnchorPoint{point.position.x, point.position.y, point.extra});
        const auto object = boost::make_shared<DynamicObjectPrimitive>(StyleIdForDvgName(point.dvg_name), carrier);
        objects.append(object);
        ids.append(object->GetObjectId());
    }
    PostAddObjects(objects);
    return ids;
}

DynamicObjectHandle DynamicLayerPrimitives::AddCircle(unsigned int id, const QString& styleGroup,
                                                      const System::MapPoint& centre, int radius)
{
    const E3DObjectId key = AddCircle(id, styleGroup, Carto::Point2d<int>{centre.x, centre.y}, radius);
    return DynamicObjectHandle{key.layerId, key.objectId};
}

DynamicObjectHandle DynamicLayerPrimitives::AddDirectionalPoint(const QString& styleGroup, const System::MapPoint& point,
                                                                const boost::optional<float>& azimuth)
{
    const auto manager = Manager();
    if (!manager)
        return {};
    const unsigned int id = DirectionalPointIds()++;
    const boost::optional<float> direction =
        azimuth ? boost::optional<float>(DirectionOfAzimuth(*azimuth)) : boost::optional<float>();
    const E3DObjectId key =
        Post(styleGroup, manager->CreateDirectionalObject(int(id), {point.x, point.y}, direction));
    return DynamicObjectHandle{key.layerId, key.objectId};
}

QList<unsigned int> DynamicLayerPrimitives::AddEntranceArrows(const QList<EntranceArrowCreationData>& arrows,
                                                              const QString& style)
{
    QList<unsigned int> ids;
    const auto manager = Manager();
    if (!manager || arrows.isEmpty())
        return ids;
    const int styleId = StyleIdForDvgName(style);
    QList<boost::shared_ptr<DynamicObjectOfLayer>> objects;
    for (const EntranceArrowCreationData& arrow : arrows) {
        const std::vector<Carto::Point2d<int>> points(arrow.points.begin(), arrow.points.end());
        const auto object =
            boost::make_shared<DynamicObjectPrimitive>(styleId, manager->CreateEntranceArrow(int(arrow.id), points));
        objects.append(object);
        ids.append(object->GetObjectId());
    }
    PostAddObjects(objects);
    return ids;
}

} // namespace Cartography
