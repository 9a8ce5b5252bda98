#pragma once

#include "system/objects/IActiveObject.h"

namespace Cartography {

// Why MakeCurrentLocationPoint made no object.
enum CurrentLocationStatus {
    LocationPointMade = 0,       // also: the position did not convert to a map point
    LocationNotGood = 1,         // no valid fix, or one less accurate than asked
    LocationOutsideCity = 2,     // the fix lies outside the open city
    LocationNotGeocoded = 3,     // the geocoder named nothing there
    LocationServicesMissing = 4, // no location service, map data, transformation or geocoder
};

// The geocoded object at the phone's current position when the location service holds a fix
// within `maxAccuracy` metres inside the open city; null otherwise, with the reason in `status`
// when given. GUI thread.
System::IActiveObjectPtr MakeCurrentLocationPoint(int maxAccuracy, int* status = nullptr);

// The reference point in force: the current switch's record when there is one, else the
// current position (good to 3000 m); whether it has a map position.
bool HasPosition();

} // namespace Cartography
