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
    // Unit conversions and the view scale; this stand-in converts screen to map and metres to
    // space 1:1 and knows no millimetres or scale (0).
    virtual float screenToMap(float v) const { return v; }
    virtual float metresToSpace(float v) const { return v; }
    virtual float millimetresToScreen(float) const { return 0.0f; }
    virtual float screenToMetres(float) const { return 0.0f; }
    virtual float getScale() const { return 0.0f; }
};

} // namespace tmrender
} // namespace tme
