#pragma once

#include <cstdint>
#include <memory>

namespace tme {
namespace tmrender {

// A frame buffer in memory: a colour plane of premultiplied ARGB words and, in the depth
// variant, a depth plane of signed words (smaller is nearer). Both planes are the requested
// size plus `Margin` pixels on every side; the viewport maps clip -1..+1 onto the requested
// area, so drawing a little beyond the viewport stays inside the planes.
class CBRFrameBuffer
{
public:
    static constexpr int Margin = 3;

    virtual ~CBRFrameBuffer() = default;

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
    float halfPixelX = 0, halfPixelY = 0;

protected:
    // Throws std::invalid_argument for sizes below 1 or above 16384 pixels.
    CBRFrameBuffer(int width, int height, bool withDepth);

private:
    std::unique_ptr<std::uint32_t[]> colourStore_;
    std::unique_ptr<std::int32_t[]> depthStore_;
};

// A frame buffer with a colour plane only.
class CBRFrameBufferARGB : public CBRFrameBuffer
{
public:
    CBRFrameBufferARGB(int width, int height) : CBRFrameBuffer(width, height, false) {}
};

// A frame buffer with a colour and a depth plane.
class CBRFrameBufferARGBD : public CBRFrameBuffer
{
public:
    CBRFrameBufferARGBD(int width, int height) : CBRFrameBuffer(width, height, true) {}
};

} // namespace tmrender
} // namespace tme
