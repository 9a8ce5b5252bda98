#pragma once

#include <cmath>
#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace tme {
namespace tmrender {

// Premultiplied source-over of `colour` onto `pixel`.
inline std::uint32_t blendOver(std::uint32_t pixel, std::uint32_t colour)
{
    const std::uint32_t k = 256u - (colour >> 24);
    return (((((pixel & 0x00FF00FFu) * k) >> 8) & 0x00FF00FFu) | ((((pixel & 0xFF00FF00u) >> 8) * k) & 0xFF00FF00u)) +
           colour;
}

// `colour` scaled by the weight w / 256 (w in 0 .. 256), each channel rounded down. The rest,
// colour − coverageScale(colour, w), subtracts without borrows: the two parts add up to colour.
inline std::uint32_t coverageScale(std::uint32_t colour, std::uint32_t w)
{
    return ((((colour & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu) | ((((colour & 0xFF00FF00u) >> 8) * w) & 0xFF00FF00u);
}

namespace raster {

// blendOver of `colour` onto `count` consecutive pixels, four at a time where the processor
// allows: each channel becomes (channel × k) >> 8, then the colour is added as a 32-bit word.
inline void blendSpan(std::uint32_t* pixels, std::int64_t count, std::uint32_t colour)
{
    std::int64_t i = 0;
#ifdef __SSE2__
    const __m128i k = _mm_set1_epi16(std::int16_t(256u - (colour >> 24)));
    const __m128i add = _mm_set1_epi32(std::int32_t(colour));
    const __m128i zero = _mm_setzero_si128();
    for (; i + 4 <= count; i += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + i));
        const __m128i lo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(p, zero), k), 8);
        const __m128i hi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(p, zero), k), 8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + i), _mm_add_epi32(_mm_packus_epi16(lo, hi), add));
    }
#endif
    for (; i < count; ++i)
        pixels[i] = blendOver(pixels[i], colour);
}

// Screen positions beyond ±8192 pixels lie outside every plane: they saturate there, so that
// no fixed-point difference, slope or product can overflow.
constexpr std::int64_t PositionLimit = std::int64_t(1) << 29;
constexpr std::int64_t DepthLimit = std::int64_t(1) << 30;
constexpr std::int64_t SlopeLimit = 0x7FFFFFFF;

// 16.16 fixed point of a screen coordinate, truncated toward zero, saturated. NaN never gets
// here: the steps drop primitives with a NaN coordinate.
inline std::int64_t toFixed(float value)
{
    const float scaled = value * 65536.0f;
    if (!(scaled < float(PositionLimit)))
        return PositionLimit;
    if (!(scaled > -float(PositionLimit)))
        return -PositionLimit;
    return static_cast<std::int64_t>(scaled);
}

// Depth in units of 2^-26, truncated toward zero, saturated.
inline std::int64_t toDepth(float value)
{
    const float scaled = value * 67108864.0f;
    if (!(scaled < float(DepthLimit)))
        return DepthLimit;
    if (!(scaled > -float(DepthLimit)))
        return -DepthLimit;
    return static_cast<std::int64_t>(scaled);
}

inline std::int64_t saturateSlope(std::int64_t value)
{
    return value > SlopeLimit ? SlopeLimit : (value < -SlopeLimit ? -SlopeLimit : value);
}

// The pixel row or column of a 16.16 value: the centre it lies at or beyond.
inline std::int64_t cell(std::int64_t fixed)
{
    return (fixed + 0x8000) >> 16;
}

// Where a step draws: the span program's planes as the rasterizers address them.
struct Target
{
    std::uint8_t* pixels;
    std::uint8_t* depth;
    std::int64_t stride;
    std::int64_t width;
    std::int64_t height;

    std::uint32_t* pixelRow(std::int64_t row) const
    {
        return reinterpret_cast<std::uint32_t*>(pixels + row * stride);
    }
    const std::int32_t* depthRow(std::int64_t row) const
    {
        return reinterpret_cast<const std::int32_t*>(depth + row * stride);
    }
    bool contains(std::int64_t row, std::int64_t column) const
    {
        return row >= 0 && row < height && column >= 0 && column < width;
    }
};

inline bool finite2(float x, float y)
{
    return std::isfinite(x) && std::isfinite(y);
}

} // namespace raster
} // namespace tmrender
} // namespace tme
