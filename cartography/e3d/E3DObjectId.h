#pragma once

#include <cstdint>

namespace Cartography {

// The address of one object in the map engine: engine layer id and object id within the layer.
// Ordered by layer id, then by object id.
struct E3DObjectId
{
    std::uint32_t layerId = 0;
    std::uint32_t objectId = 0;

    bool operator<(const E3DObjectId& o) const
    {
        return layerId != o.layerId ? layerId < o.layerId : objectId < o.objectId;
    }
    bool operator==(const E3DObjectId& o) const { return layerId == o.layerId && objectId == o.objectId; }
    bool operator!=(const E3DObjectId& o) const { return !(*this == o); }
};

// The same address as another record type; taken field by field.
struct E3DObjectRef
{
    std::uint32_t layerId = 0;
    std::uint32_t objectId = 0;

    E3DObjectId ToId() const { return E3DObjectId{layerId, objectId}; }
};

// The anchor of an object's geometry; {INT_MAX, INT_MAX, 0} means none.
struct AnchorPoint
{
    std::int32_t x = 2147483647;
    std::int32_t y = 2147483647;
    std::uint32_t extra = 0;

    bool IsNone() const { return x == 2147483647 && y == 2147483647; }
    bool operator==(const AnchorPoint& o) const { return x == o.x && y == o.y && extra == o.extra; }
};

} // namespace Cartography
