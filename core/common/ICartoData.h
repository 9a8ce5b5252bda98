#pragma once

#include "core/common/ICoordinateTransformation.h"
#include "system/objects/MapPoint.h"

#include <QString>

#include <boost/shared_ptr.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace Carto {
class Carto;
class ILayerProxy;
} // namespace Carto
namespace Core {
class IMemoryMappedDataFile;
}
namespace Map {
namespace IO {
class IFolder;
}
} // namespace Map

namespace Cartography {

// The city data file the open map was read from. Empty: a null path and no mapping.
struct MapSourceFile
{
    QString path; // absolute; null when the file does not exist
    boost::shared_ptr<Core::IMemoryMappedDataFile> mappedFile;
};

// The map's rectangle in map units; all zero when no map can be opened.
struct MapBounds
{
    std::int32_t minX = 0, minY = 0, maxX = 0, maxY = 0;
};

// The geographic point standing for no result: both coordinates not-a-number.
inline Core::GeoPoint NanGeoPoint()
{
    Core::GeoPoint p;
    p.longitude = p.latitude = std::numeric_limits<double>::quiet_NaN();
    return p;
}

// The city map data component, found through the component registry. "Opens" means the call
// opens the open city's map on demand. Operations that open may run on a pool thread; the rest
// on the GUI thread. The defaults answer as a component without a map does.
class ICartoData
{
public:
    virtual ~ICartoData() = default;

    // Whether a map is held now. Never opens.
    virtual bool IsOpened() { return false; }
    // The map's bounding rectangle; opens.
    virtual MapBounds GetMapBounds() { return {}; }
    // The map point as longitude and latitude in degrees, by the open city's coordinate
    // transformation; NanGeoPoint() when there is none or the conversion fails. Never opens.
    virtual Core::GeoPoint MapToGeo(const System::MapPoint& point) = 0;
    // The map point of a geographic point; the invalid point when a coordinate is NaN or the
    // conversion fails. Never opens.
    virtual System::MapPoint GeoToMap(const Core::GeoPoint& /*point*/) { return {}; }
    // Whether the point lies inside the city (bounds inclusive, z ignored); false for the
    // invalid point. May open.
    virtual bool ContainsPoint(const System::MapPoint& /*point*/) { return false; }
    // ContainsPoint of GeoToMap.
    virtual bool ContainsGeoPoint(const Core::GeoPoint& point) { return ContainsPoint(GeoToMap(point)); }
    // Hundredths of map units as a float: `value` / 100.
    virtual float FromHundredths(const int& value) { return static_cast<float>(value) / 100.0f; }
    // `value` × 100 truncated toward zero, saturated to the int range; NaN gives 0.
    virtual int ToHundredths(float value)
    {
        const float scaled = value * 100.0f;
        if (std::isnan(scaled))
            return 0;
        if (scaled >= 2147483647.0f)
            return std::numeric_limits<int>::max();
        if (scaled <= -2147483648.0f)
            return std::numeric_limits<int>::min();
        return static_cast<int>(scaled);
    }
    // The data file of the held map; opens; empty when no map can be opened.
    virtual MapSourceFile GetMapSourceFile() { return {}; }
    // Whether the folder holds the file; false for an empty folder or a failed attempt.
    virtual bool FileExists(const boost::shared_ptr<Map::IO::IFolder>& /*folder*/, const std::string& /*name*/)
    {
        return false;
    }
    // Reads the file `name` of the city's style folder "map3d_style" whole into `buffer`
    // (replacing its contents). False, leaving `buffer` as it was, when the file is missing or
    // does not read whole.
    virtual bool ReadStyleFile(const std::string& name, std::vector<char>& buffer) = 0;
};

// The map view engine of the open city, for the map widget and the layers over it. Opens on
// demand like ICartoData.
class ICartoDataRaw
{
public:
    virtual ~ICartoDataRaw() = default;
    // The engine of the open city; empty when no map can be opened.
    virtual boost::shared_ptr<Carto::Carto> GetCarto() = 0;
    // The engine's road layer ("UMLRROAD"); empty without an engine or such a layer.
    virtual boost::shared_ptr<Carto::ILayerProxy> GetRoadLayer() = 0;
};

} // namespace Cartography
