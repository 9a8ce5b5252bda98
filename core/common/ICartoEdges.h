#pragma once

#include <utility>

namespace Cartography {

// How far the map's edge widgets reach into the screen, for the screens laid over the map.
class ICartoEdges
{
public:
    virtual ~ICartoEdges() = default;
    // For edge `edge` (0: top), the second value is the reach in pixels.
    virtual std::pair<int, int> GetEdgeExtent(int edge) = 0;
};

} // namespace Cartography
