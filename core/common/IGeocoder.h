#pragma once

#include "system/objects/IActiveObject.h"
#include "system/objects/MapPoint.h"

#include <boost/optional.hpp>

namespace Cartography {

// The geocoder, found through the component registry: names a map point. GUI thread.
class IGeocoder
{
public:
    virtual ~IGeocoder() = default;
    // The active object the geocoder makes for the point; empty when it makes none. The meaning
    // of the other arguments belongs to the geocoder.
    virtual System::IActiveObjectPtr GeocodePoint(const System::MapPoint& point, int kind,
                                                  const boost::optional<int>& first,
                                                  const boost::optional<int>& second, int radius) = 0;
};

} // namespace Cartography
