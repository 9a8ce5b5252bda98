#pragma once

#include "engine/data/Trapezium.h"

namespace tme {
namespace tmrender {

// The viewport of a map, a project or a dynamic sublayer as render and label passes reach it.
class ISceneViewPort
{
public:
    virtual ~ISceneViewPort() = default;
    // The view's footprint on the map plane at the last update: four corners, then their
    // bounding box.
    virtual const tmmath::trapezium<tmmath::hardfloat::real32_t>& getVisibleArea() const = 0;
    // Screen dots to map metres, and metres to scene units; this stand-in converts 1:1.
    virtual float screenToMap(float v) const { return v; }
    virtual float metresToSpace(float v) const { return v; }
};

} // namespace tmrender
} // namespace tme
