#include "engine/render/software/CBRContext.h"

#include "engine/render/software/CBRFrameBuffer.h"

namespace tme {
namespace tmrender {

void CBRContext::setUp(CBRFrameBuffer& target, const tmmath::matrix4r& combined, std::int32_t affineProjection)
{
    frameBuffer = &target;
    pixelShader->frameBuffer = &target;
    setMatrix(combined, affineProjection);
    vertexStage.copyViewport(target);
}

void CBRContext::setMatrix(const tmmath::matrix4r& combined, std::int32_t affineProjection)
{
    affine = affineProjection;
    // Rows w, x, y, z of the column-major matrix.
    static const int rowOf[4] = {3, 0, 1, 2};
    for (int r = 0; r < 4; ++r)
        for (int column = 0; column < 4; ++column)
            vertexStage.matrix[4 * r + column] = combined[4 * column + rowOf[r]];
}

} // namespace tmrender
} // namespace tme
