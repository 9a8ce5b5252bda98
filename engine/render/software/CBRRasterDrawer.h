#pragma once

#include "engine/io/tmMath.h"

namespace tme {
namespace tmrender {

// Places raster images on screen points for the software road of raster materials: projects
// points with the current combined matrix and the viewport, and draws the current image with
// its hotspot at a screen point. This base knows no image and draws nothing; the raster
// material's drawer does.
class CBRRasterDrawer
{
public:
    virtual ~CBRRasterDrawer() = default;

    // out = the viewport position of the point (x, y, 0, 1), divided by w unless w is exactly 1
    // (by the largest float when w is 0).
    void project2D(const float point[2], float out[2]) const;
    void project3D(const float point[3], float out[2]) const;
    // Draws the current raster image with its hotspot at the screen point.
    virtual void drawAt(const float point[2]);

    tmmath::matrix4r combined{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
    float xScale = 1, xOffset = 0, yScale = 1, yOffset = 0;

private:
    void project(float x, float y, float z, float out[2]) const;
};

} // namespace tmrender
} // namespace tme
