#include "cartography/screen/CurrentLocationPoint.h"

#include "cartography/screen/IReferencePoint.h"
#include "core/common/ICartoData.h"
#include "core/common/IActiveGeocodedPoint.h"
#include "core/common/ICoordinateTransformation.h"
#include "core/common/IGeocoder.h"
#include "location/position/ILocationService.h"
#include "system/objects/SpatialObject.h"
#include "system/registry/Resolve.h"

namespace Cartography {

namespace {

System::IActiveObjectPtr Fail(int* status, int value)
{
    if (status != nullptr)
        *status = value;
    return {};
}

} // namespace

System::IActiveObjectPtr MakeCurrentLocationPoint(int maxAccuracy, int* status)
{
    const auto service = Resolve<Location::ILocationService>();
    if (!service)
        return Fail(status, LocationServicesMissing);
    const qzLocation::Data::Location location = service->GetLocation();
    if (!location.IsValid() || location.accuracy().value > maxAccuracy)
        return Fail(status, LocationNotGood);
    const auto map = Resolve<ICartoData>();
    const auto transformation = Resolve<Core::ICoordinateTransformationGeo>();
    if (!map || !transformation)
        return Fail(status, LocationServicesMissing);
    const double longitude = location.longitude().value;
    const double latitude = location.latitude().value;
    if (!map->ContainsGeoPoint(Core::GeoPoint{longitude, latitude}))
        return Fail(status, LocationOutsideCity);
    Core::GeoPoint geo;
    geo.longitude = longitude;
    geo.latitude = latitude;
    Core::MapPoint local;
    if (!transformation->GeoToLocal(geo, local))
        return Fail(status, LocationPointMade);
    System::MapPoint point;
    point.x = local.x;
    point.y = local.y;
    if (!point.IsValid())
        return Fail(status, LocationPointMade);
    const auto geocoder = Resolve<IGeocoder>();
    if (!geocoder)
        return Fail(status, LocationServicesMissing);
    System::IActiveObjectPtr object = geocoder->GeocodePoint(point, 1, boost::none, boost::none, 1400);
    if (status != nullptr)
        *status = object ? LocationPointMade : LocationNotGeocoded;
    return object;
}

bool HasPosition()
{
    System::IActiveObjectPtr point;
    const auto references = Resolve<IReferencePoint>();
    const auto data = references ? references->GetData() : boost::shared_ptr<IReferencePoint::Data>();
    if (data)
        point = data->object;
    else
        point = MakeCurrentLocationPoint(3000);
    return point && point->GetSpatialObject();
}

} // namespace Cartography
