#pragma once

#include <boost/shared_ptr.hpp>

#include <string>

namespace Carto {
class ICarto;
}
namespace Map {
namespace IO {
class IFolder;
}
} // namespace Map
namespace tme {
namespace tml {
class IReadFile;
}
} // namespace tme

namespace Cartography {

// What the map widget takes from the city map component: the opened map, the folders of its
// style and the map view block. Found through the component registry. GUI thread.
class ICartoMapSource
{
public:
    virtual ~ICartoMapSource() = default;
    // The opened city map; empty when none is open.
    virtual boost::shared_ptr<Carto::ICarto> GetCarto() = 0;
    // The named folder of the city ("map3d_style"); empty when there is none.
    virtual boost::shared_ptr<Map::IO::IFolder> GetFolder(const std::string& name) = 0;
    // Whether the folder holds the file; false for an empty folder.
    virtual bool FileExists(const boost::shared_ptr<Map::IO::IFolder>& folder, const std::string& name) = 0;
    // The city's map view block ("map3d_view") standing at its first byte, owned by the
    // source; null when the city has none.
    virtual tme::tml::IReadFile* GetMapViewFile() = 0;
    // The city's smallest map scale; 0 when it names none.
    virtual float GetMinScale() = 0;
};

} // namespace Cartography
