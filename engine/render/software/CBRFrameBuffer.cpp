#include "engine/render/software/CBRFrameBuffer.h"

#include "engine/render/software/AlignedAlloc.h"
#include "engine/render/software/CBRPSP.h"
#include "engine/scene/CSysMemSurface.h"

#include <algorithm>
#include <stdexcept>

namespace tme {
namespace tmrender {

namespace {

constexpr int MaxSide = 16384;

// 1 / side, or the largest float for an empty side.
float inverse_side(int side)
{
    return side ? 1.0f / float(side) : tmmath::hardfloat::real32_t::Max;
}

} // namespace

CBRFrameBuffer::CBRFrameBuffer(int w, int h, bool withDepth, ISurfacePresenter* shownBy) : presenter(shownBy)
{
    if (w < 0 || h < 0 || w > MaxSide || h > MaxSide)
        throw std::invalid_argument("Frame buffer size out of range");
    width = w;
    height = h;
    planeWidth = w + 2 * Margin;
    planeHeight = h + 2 * Margin;
    surfaces[0] = new CSysMemSurface(SF_ARGB8888, tmmath::vector2i{planeWidth, planeHeight}, 16);
    rowPitch = std::int32_t(surfaces[0]->getPitch());
    pixelCount = surfaces[0]->getPixelCount();
    lockedSurface = surfaces[0];
    colourPlane = static_cast<std::uint32_t*>(lockedSurface->lock());
    clearColour(0);
    if (withDepth) {
        depthPlane = static_cast<std::int32_t*>(aligned_alloc(4 * std::size_t(pixelCount), 16));
        clearDepth();
    }
    drawRect = tmmath::rect2i{Margin, Margin, w + Margin, h + Margin};
    scaleX = float(w) * 0.5f;
    offsetX = float(w + 2 * Margin) * 0.5f;
    scaleY = float(h) * 0.5f;
    offsetY = float(h + 2 * Margin) * 0.5f;
    halfPixelX = inverse_side(w);
    halfPixelY = inverse_side(h);
}

// The colour surface stays locked to the end: it is released without an unlock.
CBRFrameBuffer::~CBRFrameBuffer()
{
    aligned_free(depthPlane);
}

void CBRFrameBuffer::clearColour(std::uint32_t argb)
{
    if (colourPlane)
        std::fill(colourPlane, colourPlane + pixelCount, argb);
}

void CBRFrameBuffer::clearDepth()
{
    if (depthPlane)
        std::fill(depthPlane, depthPlane + pixelCount, 0x7FFFFFFF);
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

