#include "carto/geometry/GeometryNodes.h"

namespace Carto {

Color premultiply(Color colour)
{
    std::uint32_t alpha = colour >> 24;
    if (alpha > 127)
        ++alpha;
    Color result = colour & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t c = (colour >> shift) & 0xFFu;
        result |= (((c * alpha + 127) >> 8) & 0xFFu) << shift;
    }
    return result;
}

boost::optional<std::uint32_t> premultiply_color(const boost::optional<Color>& colour)
{
    if (!colour)
        return boost::none;
    return premultiply(*colour);
}

int text_style_a(int code)
{
    static const int table[] = {0, 0, 0, 0, 1, 2, 2};
    return code >= 0 && code < 7 ? table[code] : 1;
}

int text_style_b(int code)
{
    return code >= 0 && code < 3 ? code : 0;
}

Segment2d<int> normalised_segment(const Point2d<int>& a, const Point2d<int>& b)
{
    const bool swap = b.x < a.x || (b.x == a.x && b.y < a.y);
    return swap ? Segment2d<int>{b, a} : Segment2d<int>{a, b};
}

SegmentSet outline_segment_set(const IGeometry& geometry)
{
    SegmentSet set;
    const GeometryPtr edges = geometry.outline_edges();
    if (!edges)
        return set;
    edges->visit([&set](const IGeometry& part) {
        if (part.type() != GeometryType::Polyline)
            return;
        const auto& points = static_cast<const PolylineGeometry&>(part).points;
        for (std::size_t i = 1; i < points.size(); ++i)
            set.insert(normalised_segment(points[i - 1], points[i]));
    });
    return set;
}

} // namespace Carto
