#include "engine/render/software/CBRFrameBuffer.h"

#include "engine/render/software/CBRPSP.h"

#include <algorithm>
#include <stdexcept>

namespace tme {
namespace tmrender {

namespace {
constexpr int MaxSide = 16384;
}

CBRFrameBuffer::CBRFrameBuffer(int w, int h, bool withDepth)
{
    if (w < 1 || h < 1 || w > MaxSide || h > MaxSide)
        throw std::invalid_argument("Frame buffer size out of range");
    width = w;
    height = h;
    planeWidth = w + 2 * Margin;
    planeHeight = h + 2 * Margin;
    rowPitch = planeWidth * 4;
    const std::size_t words = std::size_t(planeWidth) * std::size_t(planeHeight);
    colourStore_.reset(new std::uint32_t[words]());
    colourPlane = colourStore_.get();
    if (withDepth) {
        depthStore_.reset(new std::int32_t[words]);
        depthPlane = depthStore_.get();
        clearDepth();
    }
    scaleX = float(w) / 2.0f;
    offsetX = float(w + 2 * Margin) / 2.0f;
    scaleY = float(h) / 2.0f;
    offsetY = float(h + 2 * Margin) / 2.0f;
    halfPixelX = 1.0f / float(w);
    halfPixelY = 1.0f / float(h);
}

void CBRFrameBuffer::clearColour(std::uint32_t argb)
{
    std::fill(colourPlane, colourPlane + std::size_t(planeWidth) * std::size_t(planeHeight), argb);
}

void CBRFrameBuffer::clearDepth()
{
    if (depthPlane)
        std::fill(depthPlane, depthPlane + std::size_t(planeWidth) * std::size_t(planeHeight), 0x7FFFFFFF);
}

void CBRPSP::setUp(const CBRFrameBuffer& frameBuffer, SColorStream* colours)
{
    pixels = frameBuffer.colourPlane;
    depthBuffer = frameBuffer.depthPlane;
    rowStride = frameBuffer.rowPitch;
    planeWidth = frameBuffer.planeWidth;
    planeHeight = frameBuffer.planeHeight;
    if (colours)
        colours->grab();
    if (colourTable)
        colourTable->drop();
    colourTable = colours;
    colour = 0;
    colourIndex = -1;
    if (colours && colours->count > 0) {
        colourIndex = 0;
        colour = colours->data[0];
    }
}

bool CBRPSP::selectColour(std::int32_t index)
{
    if (index == colourIndex)
        return colourIndex >= 0;
    if (!colourTable || index < 0 || std::uint32_t(index) >= colourTable->count)
        return false;
    colourIndex = index;
    colour = colourTable->data[index];
    return true;
}

} // namespace tmrender
} // namespace tme

