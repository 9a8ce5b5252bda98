#include "location/position/ActiveCurrentLocationPoint.h"

#include "core/common/ICartoData.h"
#include "core/common/ICartoFrame.h"
#include "core/common/IActiveGeocodedPoint.h"
#include "core/common/IGeocoder.h"
#include "location/position/CurrentFix.h"
#include "system/registry/Resolve.h"

namespace Location {

System::ActiveObjectType IActiveCurrentLocationPoint::ObjectType()
{
    static const System::ActiveObjectType aot = System::GetActiveObjectClassId("ActiveCurrentLocationPoint");
    return aot;
}

std::atomic<std::int32_t> ActiveCurrentLocationPoint::global_obj_id_{1};
const System::ActiveObjectType ActiveCurrentLocationPoint::object_type_ = IActiveCurrentLocationPoint::ObjectType();

ActiveCurrentLocationPoint::ActiveCurrentLocationPoint()
    : id_(global_obj_id_.fetch_add(1))
{
}

System::UIString ActiveCurrentLocationPoint::GetTypeCaption() const
{
    return System::UIString("ActiveCurrentLocationPoint", "ActiveCurrentLocationPoint");
}

System::UIString ActiveCurrentLocationPoint::GetCaption() const
{
    return System::UIString("ActiveCurrentLocationPoint", "My location");
}

QString ActiveCurrentLocationPoint::GetDescription() const
{
    return GetCaption().toString();
}

QString ActiveCurrentLocationPoint::GetStableString() const
{
    return QString::fromLatin1(System::GetActiveObjectClassName(GetType()).c_str()) + StableStringSeparator;
}

boost::shared_ptr<System::SpatialObject> ActiveCurrentLocationPoint::GetSpatialObject() const
{
    System::MapPoint point;
    if (!GetCurrentPosition(&point, nullptr, nullptr, nullptr))
        return {};
    return boost::make_shared<System::SpatialObject>(point.x, point.y);
}

bool ActiveCurrentLocationPoint::CanOpen() const
{
    return Resolve<Cartography::ICartoFrame>() && GetCurrentPosition(nullptr, nullptr, nullptr, nullptr);
}

void ActiveCurrentLocationPoint::ShowOnMap()
{
    System::MapPoint point;
    if (!GetCurrentPosition(&point, nullptr, nullptr, nullptr))
        return;
    if (const auto frame = Resolve<Cartography::ICartoFrame>())
        frame->MoveMap(point, boost::none, boost::none, boost::none, {}, 0);
}

bool ActiveCurrentLocationPoint::GetCurrentPosition(System::MapPoint* point, double* accuracy, bool* fresh,
                                                    bool* inCity) const
{
    const auto current = CurrentValidLocation();
    if (!current)
        return false;
    const qzLocation::Data::Location& fix = *current;
    const double longitude = fix.longitude().value;
    const double latitude = fix.latitude().value;
    const auto carto = Resolve<Cartography::ICartoData>();
    if (point && carto)
        *point = carto->GeoToMap(Core::GeoPoint{longitude, latitude});
    if (accuracy)
        *accuracy = fix.accuracy().value;
    if (fresh)
        *fresh = !fix.degraded;
    if (inCity)
        *inCity = carto && carto->ContainsGeoPoint(Core::GeoPoint{longitude, latitude});
    return true;
}

System::IActiveObjectPtr ActiveCurrentLocationPoint::GetGeocodedObject(bool* inCity) const
{
    System::MapPoint point;
    bool pointInCity = false;
    if (!GetCurrentPosition(&point, nullptr, nullptr, &pointInCity))
        return {};
    if (inCity)
        *inCity = pointInCity;
    const auto geocoder = Resolve<Cartography::IGeocoder>();
    if (!geocoder)
        return {};
    return geocoder->GeocodePoint(point, 1, boost::none, boost::none, 5000);
}

} // namespace Location
