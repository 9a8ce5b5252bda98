#pragma once

#include "system/objects/IActiveObject.h"

#include <boost/shared_ptr.hpp>

namespace Cartography {

// A point of the map given a name by the geocoder: after the map object found there, or by its
// coordinates. Read-only after construction; any thread.
class IActiveGeocodedPoint : public System::IActiveObject
{
public:
    // 1 made for the user's current position, 2 picked on the map, 0 rebuilt from a stable string.
    virtual int GetPointKind() const = 0;
    // The object the point was named after; empty for a point named by its coordinates.
    virtual boost::shared_ptr<System::IActiveObject> GetFoundObject() const = 0;
};

} // namespace Cartography
