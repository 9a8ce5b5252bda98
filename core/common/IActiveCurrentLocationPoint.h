#pragma once

#include "system/objects/IActiveObject.h"
#include "system/objects/MapPoint.h"

#include <boost/shared_ptr.hpp>

namespace Location {

// The active object "My location": the user's current position, answered from the location
// service at the moment of each call. GUI thread.
class IActiveCurrentLocationPoint : public System::IActiveObject
{
public:
    // False when the current position is unknown; otherwise fills what is asked for: the map
    // point, the accuracy in metres, whether the fix is fresh and whether it lies in the city.
    virtual bool GetCurrentPosition(System::MapPoint* point, double* accuracy, bool* fresh, bool* inCity) = 0;
    // The object the geocoder names at the current position; empty when the position is
    // unknown or nothing is found there. `inCity` (optional) tells whether it lies in the city.
    virtual boost::shared_ptr<System::IActiveObject> GetGeocodedObject(bool* inCity) = 0;
};

} // namespace Location
