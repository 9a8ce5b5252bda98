#pragma once

#include <string>

namespace Cartography {

// What a map object's active object says about its place in the map data: its map object id
// (AutoDetect, -2, while not known) and the code of its map layer (such as L"UMLRHOUS").
class ICartoObject
{
public:
    virtual ~ICartoObject() = default;
    virtual int GetMapObjectId() const = 0;
    // Valid as long as the program runs.
    virtual const std::wstring& GetMapLayerName() const = 0;
};

} // namespace Cartography
