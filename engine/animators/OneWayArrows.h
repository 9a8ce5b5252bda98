#pragma once

#include "engine/data/Trapezium.h"
#include "engine/io/tmMath.h"

#include <cstdint>
#include <vector>

namespace tme {

// The one-way symbol's arrow values; lengths in scene units.
struct OneWayArrowLineAttributes
{
    float lineWidth = 0.0f;       // shaft width at scale factor 1
    float arrowStep = 0.0f;       // centre-line length at scale factor 1
    float arrowLength = 0.0f;     // head length at scale factor 1; the shortest bent shaft
    float arrowWidth = 0.0f;      // head width at scale factor 1
    float arrowDelta = 0.0f;      // distance between arrow starts (not scaled); 0: length + step
    float arrowStart = 0.0f;      // margin at both ends of a line (not scaled)
    float scaleStepFactor = 1.0f; // the scale quantiser's step
    float minScale = 0.0f;
    float maxScale = 0.0f;
    std::int32_t deviceType = 0;  // not used by the arrows
};

// One segment of a measured line; a zero-length segment has direction (0, 0).
struct SegmentRecord
{
    float startX, startY, endX, endY, directionX, directionY, length;
};

// A measured line: its segments, total length and bounding rectangle.
struct PolylineRecord
{
    std::vector<SegmentRecord> segments;
    float length = 0.0f;
    tmmath::rect2r bounds{tmmath::hardfloat::real32_t::Max, tmmath::hardfloat::real32_t::Max,
                          -tmmath::hardfloat::real32_t::Max, -tmmath::hardfloat::real32_t::Max};
};

// Where an arrow goes: position, unit direction and the ratio of its chord to its length.
struct ArrowPlacement
{
    float x, y, directionX, directionY, chordRatio;
};

// The arrows of one node: A × V vertices (arrow k at k V …), a triangle list and a line list
// (outline edges as pairs) over them.
struct OneWayArrowGeometry
{
    std::vector<tmmath::vector2r> vertices;
    std::vector<std::uint16_t> triangles;
    std::vector<std::uint16_t> outlines;
};

// Measures a line of two or more points.
PolylineRecord measurePolyline(const std::vector<tmmath::vector2r>& points);

// Whether a measured line shows in the visible area (corners q0 … q3 and their bounds).
bool polylineVisible(const PolylineRecord& line, const tmmath::trapezium<tmmath::hardfloat::real32_t>& view);

// Appends the arrow placements of one line at the scale factor: regular distances along the
// line, flat on straight stretches, bent along a chord over gentle joints, clear of the ends.
// Stops on a line whose next gap is not positive.
void placeOneWayArrows(const PolylineRecord& line, const OneWayArrowLineAttributes& attributes,
                       float scaleFactor, std::vector<ArrowPlacement>& placements);

// Builds the arrows at the placements; placements past the 16-bit vertex budget are left out.
// Empty when there is no placement or the arrow shape is empty.
OneWayArrowGeometry buildOneWayArrows(const std::vector<ArrowPlacement>& placements,
                                      const OneWayArrowLineAttributes& attributes, float scaleFactor);

} // namespace tme
