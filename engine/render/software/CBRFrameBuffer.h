#pragma once

#include "engine/io/tmMath.h"
#include "engine/scene/ISurface.h"

#include <boost/intrusive_ptr.hpp>

#include <cstdint>

namespace tme {
namespace tmrender {

class ISurfacePresenter;

// A frame buffer in memory: a colour plane of premultiplied ARGB words and, in the depth
// variant, a depth plane of signed words (smaller is nearer). Both planes are the requested
// size plus `Margin` pixels on every side; the viewport maps clip -1..+1 onto the requested
// area, so drawing a little beyond the viewport stays inside the planes. The colour plane is a
// surface (SF_ARGB8888, 16-byte aligned) that stays locked for the frame buffer's life; the
// presenter, when there is one, shows the drawable rectangle of it.
class CBRFrameBuffer
{
public:
    static constexpr int Margin = 3;

    CBRFrameBuffer(const CBRFrameBuffer&) = delete;
    CBRFrameBuffer& operator=(const CBRFrameBuffer&) = delete;
    virtual ~CBRFrameBuffer();

    virtual bool hasDepthBuffer() const = 0;

    // Sets every colour word to `argb`.
    void clearColour(std::uint32_t argb);
    // Sets every depth word to the farthest value, 0x7FFFFFFF; nothing without a depth plane.
    void clearDepth();

    std::uint32_t& pixelAt(int row, int column)
    {
        return colourPlane[std::size_t(row) * (std::size_t(rowPitch) / 4) + std::size_t(column)];
    }
    std::int32_t& depthAt(int row, int column)
    {
        return depthPlane[std::size_t(row) * (std::size_t(rowPitch) / 4) + std::size_t(column)];
    }

    int width = 0;  // the viewport, in pixels
    int height = 0;
    int planeWidth = 0; // width + 2 × Margin
    int planeHeight = 0;
    std::uint32_t* colourPlane = nullptr;
    std::int32_t* depthPlane = nullptr;
    std::int32_t rowPitch = 0; // bytes per row of both planes
    float scaleX = 0, offsetX = 0, scaleY = 0, offsetY = 0;
    // 1 / width and 1 / height; the largest float for a side of 0.
    float halfPixelX = 0, halfPixelY = 0;

    ISurfacePresenter* presenter = nullptr; // not owned; may be null
    // The colour surface; the one drawn into is also `lockedSurface`.
    boost::intrusive_ptr<ISurface> surfaces[4];
    boost::intrusive_ptr<ISurface> lockedSurface;
    // The drawable area in surface pixels (x0, y0, x1, y1), x1 and y1 exclusive.
    tmmath::rect2i drawRect{};
    std::uint32_t pixelCount = 0; // words of each plane

protected:
    // Throws std::invalid_argument for negative sizes or sizes above 16384 pixels.
    CBRFrameBuffer(int width, int height, bool withDepth, ISurfacePresenter* presenter);
};

// A frame buffer with a colour plane only.
class CBRFrameBufferARGB : public CBRFrameBuffer
{
public:
    CBRFrameBufferARGB(int width, int height, ISurfacePresenter* presenter = nullptr)
        : CBRFrameBuffer(width, height, false, presenter)
    {
    }
    bool hasDepthBuffer() const override { return false; }

protected:
    CBRFrameBufferARGB(int width, int height, bool withDepth, ISurfacePresenter* presenter)
        : CBRFrameBuffer(width, height, withDepth, presenter)
    {
    }
};

// A frame buffer with a colour and a depth plane.
class CBRFrameBufferARGBD : public CBRFrameBufferARGB
{
public:
    CBRFrameBufferARGBD(int width, int height, ISurfacePresenter* presenter = nullptr)
        : CBRFrameBufferARGB(width, height, true, presenter)
    {
    }
    bool hasDepthBuffer() const override { return true; }
};

} // namespace tmrender
} // namespace tme
