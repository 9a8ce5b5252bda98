#pragma once

#include "core/common/QzCoordinateTransformation.h"

#include <cstdint>
#include <string>

namespace qzLocation {
namespace Data {
class Location;
}
} // namespace qzLocation

namespace Core {

using MapPoint = qzCoordinateTransformation::MapPoint;
using GeoPoint = qzCoordinateTransformation::GeoPoint;
using UtmPoint = qzCoordinateTransformation::UtmPoint;

// On input any two opposite corners; on output min x, min y, max x, max y.
struct MapRect
{
    std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
// Longitude, latitude of two opposite corners; on output the minima, then the maxima.
struct GeoRect
{
    double longitude1 = 0, latitude1 = 0, longitude2 = 0, latitude2 = 0;
};

// Conversions between the open city's map coordinates and geographic ones. Any thread; every
// conversion answers false, leaving its output untouched, without a projection or on bad input.
class ICoordinateTransformationGeo
{
public:
    virtual ~ICoordinateTransformationGeo() = default;
    virtual bool LocalToGeo(const MapPoint& in, GeoPoint& out) = 0;
    virtual bool LocalToLocation(const MapPoint& in, qzLocation::Data::Location& out) = 0;
    virtual bool LocalRectToGeo(const MapRect& in, GeoRect& out) = 0;
    virtual bool GeoToLocal(const GeoPoint& in, MapPoint& out) = 0;
    virtual bool LocationToLocal(const qzLocation::Data::Location& in, MapPoint& out) = 0;
    virtual bool GeoRectToLocal(const GeoRect& in, MapRect& out) = 0;
    virtual std::string SpheroidName() = 0;
};

// Conversions between map and UTM coordinates of the open city. Any thread.
class ICoordinateTransformationUtm
{
public:
    virtual ~ICoordinateTransformationUtm() = default;
    virtual bool LocalToUtm(const MapPoint& in, UtmPoint& out) = 0;
    virtual bool UtmToLocal(const UtmPoint& in, MapPoint& out) = 0;
    // "37N"; empty without a projection.
    virtual std::string UtmZoneName() = 0;
};

} // namespace Core
