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
    // Unit conversions and the view scale; 0 from a viewport that knows none.
    virtual float millimetresToScreen(float v) const
    {
        (void)v;
        return 0.0f;
    }
    virtual float screenToMetres(float v) const
    {
        (void)v;
        return 0.0f;
    }
    virtual float metresToSpace(float v) const
    {
        (void)v;
        return 0.0f;
    }
    virtual float getScale() const { return 0.0f; }
};

} // namespace tmrender
} // namespace tme
