#pragma once

#include "carto/geometry/Geometry.h"

#include "engine/scene/ISceneNode.h"

#include <boost/optional.hpp>

#include <cstdint>
#include <set>
#include <string>

// The values that carry a geometry into the map engine's scene: colours as the engine takes
// them, the identify pair of a drawn object, the text style codes and the set of outline edges
// that a compound's boundary is drawn along.
namespace Carto {

// A packed colour 0xAARRGGBB.
using Color = std::uint32_t;

// The identify pair a drawn object's nodes carry: the owner's identify number, then the object id.
struct ComplexIdInternal
{
    std::uint32_t owner = 0;
    std::uint32_t object = 0;
};

// The colour with red, green and blue multiplied by its alpha (alpha above 127 counts one more),
// alpha kept.
Color premultiply(Color colour);
// The same; absent stays absent.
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

// Builders of the scene nodes that draw a geometry. Every node made carries the identify pair
// (object id, owner number) so that a tap finds the object again: icons with type 0, primitive sets
// with type 1, directional and multipoint constructions with type 2. Coordinates and heights go to
// the engine through tmmath::from_fixedpoint. Each returns a new node tree that nothing else
// holds yet; std::bad_alloc is the only error.

// A vertex node over one stream with all polyline and polygon vertices, one primitive set per part
// (line strip or triangle fan) and, for polygons, their boundary as line strips over the same
// vertices without the edges shared with another polygon part; point parts become icons. Without
// line or area parts the root is an empty bounding node holding the icons.
tme::tmrender::SceneNodePtr build_geometry_node(const IGeometry& geometry, const ComplexIdInternal& id);
// A directional marker at a point geometry's position, turned to `direction` when one is given;
// other kinds are placed at their centre.
tme::tmrender::SceneNodePtr build_directional_node(const IGeometry& geometry, const ComplexIdInternal& id,
                                                   const boost::optional<float>& direction);
// A label with `text` at a point geometry's position or along a polyline's points; other kinds
// give a label without placement points. The style codes go through text_style_a and text_style_b.
tme::tmrender::SceneNodePtr build_text_node(const IGeometry& geometry, const ComplexIdInternal& id,
                                            const std::wstring& text, std::uint16_t priority, int style_a, int style_b);
// A point set over a point geometry's position or the point parts of a compound; other kinds give
// an empty set.
tme::tmrender::SceneNodePtr build_multipoint_node(const IGeometry& geometry, const ComplexIdInternal& id);

} // namespace Carto
