#include "engine/render/software/CBRRasterDrawer.h"

namespace tme {
namespace tmrender {

void CBRRasterDrawer::project(float x, float y, float z, float out[2]) const
{
    const float* m = combined.m;
    float px = m[0] * x + m[4] * y + m[8] * z + m[12];
    float py = m[1] * x + m[5] * y + m[9] * z + m[13];
    const float w = m[3] * x + m[7] * y + m[11] * z + m[15];
    if (w != 1.0f) {
        const float r = w == 0.0f ? tmmath::hardfloat::real32_t::Max : 1.0f / w;
        px *= r;
        py *= r;
    }
    out[0] = xOffset + px * xScale;
    out[1] = yOffset + py * yScale;
}

void CBRRasterDrawer::project2D(const float point[2], float out[2]) const
{
    project(point[0], point[1], 0.0f, out);
}

void CBRRasterDrawer::project3D(const float point[3], float out[2]) const
{
    project(point[0], point[1], point[2], out);
}

void CBRRasterDrawer::drawAt(const float[2])
{
}

} // namespace tmrender
} // namespace tme
