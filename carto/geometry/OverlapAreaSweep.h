#pragma once

#include "carto/geometry/Geometry.h"

#include <cstdint>
#include <vector>

namespace Carto {

using Ring = std::vector<Point2d<int>>;

// The exact area shared by two rings (closed implicitly), by a sweep of vertical lines. A
// reusable working object: its vectors keep their capacity between calls. Holes are not
// considered. Not thread-safe; one per thread.
class OverlapAreaSweep
{
public:
    // Twice the area shared by the two rings, whatever their orientation; rings of fewer than two
    // points cover nothing.
    std::int64_t sweep(const Ring& first, const Ring& second);
    // The area `first` shares with `second`, halved toward zero.
    std::int64_t overlap_area(const Ring& first, const Ring& second);
    // The area the rings of a compound share with `second`: doubled areas summed, then halved.
    std::int64_t overlap_area(const std::vector<Ring>& polygons, const Ring& second);
    // The area a polygon, or the polygons of a compound, share with the polygon's ring; 0 for
    // any other geometry.
    std::int64_t overlap_area(const IGeometry& geometry, const PolygonGeometry& polygon);

private:
    struct Edge
    {
        std::int64_t numerator; // current y × dx
        std::int64_t y;         // numerator ÷ dx, truncated: the current y
        std::int32_t dy;
        std::int32_t dx;
        std::int32_t right;
        std::int32_t ring;
    };
    struct Event
    {
        std::int32_t x;
        std::int32_t edge; // -1: no new edge
    };
    // An edge of the first ring with its extent, for the crossing step.
    struct EdgeBounds
    {
        Point2d<int> from;
        Point2d<int> to;
        std::int32_t minX, maxX, minY, maxY;
    };
    void add_ring(const Ring& ring, std::int32_t flag);
    void add_crossings(const Ring& first, const Ring& second);
    std::int64_t covered_length();

    std::vector<Edge> edges_;
    std::vector<Event> events_;
    std::vector<Edge> active_;
    std::vector<EdgeBounds> bounds_;
};

} // namespace Carto
