#pragma once

#include "engine/io/tmMath.h"

#include <cstdint>
#include <memory>

namespace tme {

// The geometry of a thick polyline: its vertices, a triangle list (three 16-bit indices per
// triangle) and the closed outline loop (16-bit indices, in order around the shape). Owns its
// arrays, each allocated to size; a caller may take one and null the field. Created empty.
struct StrokeResult
{
    std::unique_ptr<tmmath::vector2r[]> vertices;
    std::uint32_t vertexCount = 0;
    std::unique_ptr<std::uint16_t[]> triangles;
    std::uint32_t triangleIndexCount = 0;
    std::unique_ptr<std::uint16_t[]> outline;
    std::uint32_t outlineIndexCount = 0;
};

// Strokes `pointCount` points into a ribbon of the width *width (taken at `sampleIndex`) with
// joins at its bends (round where the outer gap exceeds the chord length, else bevelled), a start
// cap and an end cap or arrow head (kinds 0 flat, 1 round, 2 arrow head (end only), 3 absent).
// Repeated points are passed over; fewer than two distinct points give an empty result. The
// result must stay below 65536 vertices. Any thread; strokes of one thread share its scratch.
void strokePolyline(StrokeResult& result, const tmmath::vector2r* points, const float* width,
                    const float* headLength, const float* headWidth, int sampleIndex,
                    std::uint32_t pointCount, const float* chordLength, int startKind, int endKind);
// As strokePolyline with the width read from widths[sampleIndex].
void strokePolylineWidths(StrokeResult& result, const tmmath::vector2r* points, const float* widths,
                          const float* headLength, const float* headWidth, int sampleIndex,
                          std::uint32_t pointCount, const float* chordLength, int startKind,
                          int endKind);
// Frees the result's arrays and zeroes its fields.
void freeStrokeResult(StrokeResult& result);

} // namespace tme
