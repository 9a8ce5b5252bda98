#pragma once

#include "core/common/Location.h"
#include "system/objects/MapPoint.h"

#include <boost/optional.hpp>

namespace Location {

// The location service's current location when it is valid; none without a service.
boost::optional<qzLocation::Data::Location> CurrentValidLocation();

// The fix's map point by the open city's coordinate transformation; none without one, or when
// the conversion fails.
boost::optional<System::MapPoint> MapPointOfFix(const qzLocation::Data::Location& fix);

} // namespace Location
