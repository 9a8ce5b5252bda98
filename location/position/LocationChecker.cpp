#include "location/position/LocationChecker.h"

#include "core/common/ICartoData.h"
#include "location/position/ILocationService.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"

namespace Location {

void LocationChecker::Register()
{
    RegisterComponent();
    System::ComponentPrivate::RegisterInterface<ILocationChecker>(this);
}

bool LocationChecker::IsLocationInCity()
{
    const auto services = ResolveList<ILocationService>(std::string(), 1);
    const auto maps = ResolveList<Cartography::ICartoData>(std::string(), 1);
    if (services.empty() || maps.empty())
        return false;
    const qzLocation::Data::Location location = services.front()->GetLocation();
    if (!location.latitude().present || !location.longitude().present)
        return false;
    return maps.front()->ContainsGeoPoint(Core::GeoPoint{location.longitude().value, location.latitude().value});
}

bool LocationChecker::IsLocationAccurate(int maxAccuracy)
{
    const auto services = ResolveList<ILocationService>(std::string(), 1);
    if (services.empty())
        return false;
    const qzLocation::Data::Location location = services.front()->GetLocation();
    return location.IsValid() && location.accuracy().value < static_cast<double>(maxAccuracy);
}

} // namespace Location
