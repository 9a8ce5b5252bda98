#pragma once

#include "engine/scene/ISurface.h"

#include <array>

namespace tme {
namespace tmrender {

// A pixel worker: converts or blends a width × height area, row by row, from `source` to
// `target` (both at the area's first pixel, pitches in bytes), touching nothing outside it.
// Copy workers ignore `tint`.
using SurfaceWorker = void (*)(const unsigned char* source, unsigned sourcePitch, unsigned char* target,
                               unsigned targetPitch, int width, int height, const tmmath::CPremultipliedColor* tint);

// Indexed by source format × 10 + target format; null where the pair is not supported.
using SurfaceTable = std::array<SurfaceWorker, SF_FormatCount * SF_FormatCount>;
extern const SurfaceTable g_copy_workers;
extern const SurfaceTable g_blend_workers;

// The worker of a table for a format pair; null for an unsupported pair or any code of 10 or more.
SurfaceWorker findSurfaceWorker(const SurfaceTable& table, unsigned sourceFormat, unsigned targetFormat);

// Premultiplied `source` over `target`: each channel s + d × (256 − a) / 256, truncated; a source
// of alpha 0 leaves the target as it is.
inline std::uint32_t overBlend(std::uint32_t source, std::uint32_t target)
{
    const std::uint32_t f = 256u - (source >> 24);
    const std::uint32_t rb = (((target & 0x00FF00FFu) * f) >> 8) & 0x00FF00FFu;
    const std::uint32_t ag = (((target >> 8) & 0x00FF00FFu) * f) & 0xFF00FF00u;
    return source + (rb | ag);
}

// Each byte of `source` scaled by the tint byte at the same position, (s × t + 255) >> 8: white
// keeps a byte, and a transparent pixel stays transparent.
inline std::uint32_t tintWord(std::uint32_t source, std::uint32_t tint)
{
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= ((((source >> shift) & 0xFFu) * ((tint >> shift) & 0xFFu) + 0xFFu) >> 8) << shift;
    return out;
}

} // namespace tmrender
} // namespace tme
