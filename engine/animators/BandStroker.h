#pragma once

#include "engine/io/tmMath.h"

#include <cstdint>
#include <memory>

namespace tme {

// A stroked band: one triangle strip, the polyline vertex each strip vertex was offset from and,
// on request, a closed line strip around the band (indices into the strip plus the base index,
// in 16-bit arithmetic). The record owns its arrays; a user may take one and null the field.
struct BandStrokeResult
{
    std::unique_ptr<tmmath::vector2r[]> vertices;
    std::unique_ptr<std::uint16_t[]> sourceIndex;
    std::uint32_t count = 0;
    std::unique_ptr<std::uint16_t[]> outline; // null without outline
    std::uint32_t outlineCount = 0;

    // Forgets the arrays without freeing them (their ownership has been taken).
    void clear();
    // Frees the arrays and clears.
    void release();
};

// Strokes the polyline points[indices[0]], …, points[indices[count − 1]] into a band of `width`
// with round or bevelled joins (arcs of about `tolerance`) and the given ends; the source indices
// are the index values. End types are those of a line style's "starting_type" and "ending_type":
// 0 flat, 1 round, 2 arrow (ends only), 3 not given. Widths are positive. Runs on any thread; strokes of one thread reuse
// that thread's scratch storage.
BandStrokeResult strokeIndexedBand(const tmmath::vector2r* points, const std::uint16_t* indices,
                                   const float& width, std::uint32_t count, const float& tolerance,
                                   int startType, int endType, std::uint16_t baseIndex, bool withOutline);
// The same over points[first], …, points[first + count − 1]; source indices are those positions.
BandStrokeResult strokeBand(const tmmath::vector2r* points, const float& width, std::uint32_t first,
                            std::uint32_t count, const float& tolerance, int startType, int endType,
                            std::uint16_t baseIndex, bool withOutline);
// As strokeBand with the width of vertex i taken from widths[i].
BandStrokeResult strokeBandWithWidths(const tmmath::vector2r* points, const float* widths,
                                      std::uint32_t first, std::uint32_t count, const float& tolerance,
                                      int startType, int endType, std::uint16_t baseIndex,
                                      bool withOutline);

// The signed angle from `previous` to `current` in radians, counter-clockwise positive. A
// zero-length direction is scaled by the largest float instead of normalised.
float signedTurnAngle(const tmmath::vector2r& previous, const tmmath::vector2r& current);

} // namespace tme
