#pragma once

#include "carto/geometry/Geometry.h"

#include <boost/optional.hpp>

#include <cstdint>
#include <set>

// The values that carry a geometry into the map engine's scene: colours as the engine takes
// them, the identify pair of a drawn object, the text style codes and the set of outline edges
// that a compound's boundary is drawn along.
namespace Carto {

// A packed colour 0xAARRGGBB.
class Color
{
public:
    explicit constexpr Color(std::uint32_t value = 0) : value_(value) {}
    constexpr std::uint32_t value() const { return value_; }
    bool operator==(const Color& o) const { return value_ == o.value_; }

private:
    std::uint32_t value_;
};

// The identify pair a drawn object's nodes carry: the owner's identify number, then the object id.
struct ComplexIdInternal
{
    std::uint32_t owner = 0;
    std::uint32_t object = 0;
};

// The colour with red, green and blue multiplied by its alpha (alpha above 127 counts one more),
// alpha kept; absent stays absent.
boost::optional<std::uint32_t> premultiply_color(const boost::optional<Color>& colour);

// The engine's text style values for the style codes of a text object; unknown codes give the
// defaults (1 for the first, 0 for the second).
int text_style_a(int code);
int text_style_b(int code);

// Segments with the endpoint of smaller x (then smaller y) first, ordered by first x, first y,
// second x, second y.
template <typename T>
struct Segment2dCompare
{
    bool operator()(const Segment2d<T>& s, const Segment2d<T>& t) const
    {
        if (s.a.x != t.a.x)
            return s.a.x < t.a.x;
        if (s.a.y != t.a.y)
            return s.a.y < t.a.y;
        if (s.b.x != t.b.x)
            return s.b.x < t.b.x;
        return s.b.y < t.b.y;
    }
};

using SegmentSet = std::set<Segment2d<int>, Segment2dCompare<int>>;

// The segment with its endpoints in the set's order.
Segment2d<int> normalised_segment(const Point2d<int>& a, const Point2d<int>& b);

// Every segment (consecutive points, no closing one) of every polyline of the geometry's
// outline_edges, normalised; empty when it has none.
SegmentSet outline_segment_set(const IGeometry& geometry);

} // namespace Carto
