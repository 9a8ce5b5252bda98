#include "location/position/CurrentFix.h"

#include "core/common/ICoordinateTransformation.h"
#include "location/position/ILocationService.h"
#include "system/registry/Resolve.h"

namespace Location {

boost::optional<qzLocation::Data::Location> CurrentValidLocation()
{
    const auto service = Resolve<ILocationService>();
    if (!service)
        return boost::none;
    const qzLocation::Data::Location fix = service->GetLocation();
    if (!fix.IsValid())
        return boost::none;
    return fix;
}

boost::optional<System::MapPoint> MapPointOfFix(const qzLocation::Data::Location& fix)
{
    const auto transformation = Resolve<Core::ICoordinateTransformationGeo>();
    if (!transformation)
        return boost::none;
    Core::GeoPoint geo;
    geo.longitude = fix.longitude().value;
    geo.latitude = fix.latitude().value;
    Core::MapPoint local;
    if (!transformation->GeoToLocal(geo, local))
        return boost::none;
    return System::MapPoint{local.x, local.y, 0};
}

} // namespace Location
