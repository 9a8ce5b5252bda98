#pragma once

#include "carto/geometry/Geometry.h"

#include <boost/optional.hpp>

#include <cmath>
#include <limits>
#include <vector>

// Pieces shared by the polyline and polygon implementations.
namespace Carto {
namespace detail {

inline Rect<int> rect_of(const std::vector<Point2d<int>>& points)
{
    Rect<int> r = empty_rect();
    for (const Point2d<int>& p : points)
        merge(r, Rect<int>{p.x, p.y, p.x, p.y});
    return r;
}

// The rectangle raised from 0 to the height; a negative height reaches down to it.
inline Box<int> flat_box(const Rect<int>& r, const boost::optional<int>& height)
{
    if (is_empty(r))
        return empty_box();
    const int h = height.value_or(0);
    return {r.x1, r.y1, std::min(0, h), r.x2, r.y2, std::max(0, h)};
}

// A segment's length in single precision, rounded half away from zero in single precision and
// held to the 32-bit range.
inline std::int32_t rounded_length(const Point2d<int>& a, const Point2d<int>& b)
{
    const long long dx = difference(b.x, a.x), dy = difference(b.y, a.y);
    const float root = std::sqrt(float(wrapping_add(dx * dx, dy * dy)));
    const float rounded = root > 0 ? root + 0.5f : root - 0.5f;
    if (!(rounded < 2147483648.0f))
        return std::numeric_limits<std::int32_t>::max();
    return std::int32_t(rounded);
}

// Edge i of a ring of n points: from point i back to point i - 1, the closing edge first.
inline Segment2d<int> ring_edge(const std::vector<Point2d<int>>& ring, std::size_t i)
{
    return {ring[i], ring[i == 0 ? ring.size() - 1 : i - 1]};
}

// Segment i of a chain, i from 1: from point i - 1 to point i.
inline Segment2d<int> chain_segment(const std::vector<Point2d<int>>& chain, std::size_t i)
{
    return {chain[i - 1], chain[i]};
}

} // namespace detail
} // namespace Carto
