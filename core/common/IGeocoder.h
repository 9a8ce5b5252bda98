#pragma once

#include "system/objects/IActiveObject.h"
#include "system/objects/MapPoint.h"

#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

namespace Cartography {

class IActiveGeocodedPoint;
typedef boost::shared_ptr<IActiveGeocodedPoint> IActiveGeocodedPointPtr;

// The geocoder, found through the component registry: gives a map point a name. GUI thread.
// Every operation answers an empty pointer when it makes no point. `kind` goes into the point
// (1 the user's current position, 2 picked on the map); `scale` and `angle` are the map view's
// when the point was taken, kept for showing it again.
class IGeocoder
{
public:
    virtual ~IGeocoder() = default;
    // The point named after `object`, at `point` or, when none is given, at the centre of the
    // object's place on the map; empty for no object or no place.
    virtual IActiveGeocodedPointPtr GeocodeObject(const System::IActiveObjectPtr& object, int kind,
                                                  const boost::optional<System::MapPoint>& point,
                                                  const boost::optional<float>& scale,
                                                  const boost::optional<float>& angle) = 0;
    // The point named after the nearest map object that the scale key's search finds, else by
    // its coordinates.
    virtual IActiveGeocodedPointPtr GeocodePoint(const System::MapPoint& point, int kind,
                                                 const boost::optional<float>& scale,
                                                 const boost::optional<float>& angle, int scaleKey) = 0;
    // The point named by its latitude and longitude ("A location outside of the city" when the
    // open city cannot convert it).
    virtual IActiveGeocodedPointPtr MakeCoordinatePoint(const System::MapPoint& point, int kind,
                                                        const boost::optional<float>& scale,
                                                        const boost::optional<float>& angle, int scaleKey) = 0;
};

} // namespace Cartography
