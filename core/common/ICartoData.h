#pragma once

#include "core/common/ICoordinateTransformation.h"
#include "system/objects/MapPoint.h"

#include <string>
#include <vector>

namespace Cartography {

// The city map data component, found through the component registry. Safe from any thread.
class ICartoData
{
public:
    virtual ~ICartoData() = default;

    // The map point as longitude and latitude in degrees, by the open city's coordinate
    // transformation; both not-a-number when there is none or the conversion fails. Never opens
    // the map.
    virtual Core::GeoPoint MapToGeo(const System::MapPoint& point) = 0;

    // Reads the file `name` of the open city's map archive "map3d_style" whole into `buffer`
    // (replacing its contents). False when the archive or the file cannot be read; never throws.
    virtual bool ReadStyleFile(const std::string& name, std::vector<char>& buffer) = 0;

    // Whether a city's map is loaded. A component that loads no map answers false.
    virtual bool IsLoaded() { return false; }
    // Whether the geographic point (degrees, longitude first) lies inside the open city's
    // bounding rectangle, bounds included; false without an open city or a conversion.
    virtual bool ContainsGeoPoint(double /*longitude*/, double /*latitude*/) { return false; }
    // The map point of a geographic point (degrees, longitude first); the unset point when a
    // coordinate is not finite or the conversion fails.
    virtual System::MapPoint GeoToMapPoint(double /*longitude*/, double /*latitude*/) { return {}; }
    // Whether the map point lies inside the open city's data; false for the unset point or
    // without an open city.
    virtual bool IsPointInCity(const System::MapPoint& /*point*/) { return false; }
};

} // namespace Cartography
