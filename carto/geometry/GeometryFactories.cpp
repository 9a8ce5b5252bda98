#include "carto/geometry/GeometryFactories.h"

#include <boost/make_shared.hpp>

namespace Carto {

namespace {

std::int64_t dot(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by)
{
    return ax * bx + ay * by;
}

// Appends p unless it repeats the last point written.
void append_new(std::vector<Point2d<int>>& out, const Point2d<int>& p)
{
    if (out.empty() || !(out.back() == p))
        out.push_back(p);
}

} // namespace

std::vector<Point2d<int>> clean_polyline(std::vector<Point2d<int>> points)
{
    std::vector<Point2d<int>> kept;
    kept.reserve(points.size());
    for (const auto& p : points)
        append_new(kept, p);
    if (kept.size() < 3)
        return kept;

    // A straight stretch keeps its first, farthest and last points; every turn is kept.
    std::vector<Point2d<int>> out{kept[0]};
    Point2d<int> anchor = kept[0];
    Point2d<int> far = kept[1];
    for (std::size_t i = 2; i < kept.size(); ++i) {
        const Point2d<int>& c = kept[i];
        const std::int64_t dx = std::int64_t(far.x) - anchor.x, dy = std::int64_t(far.y) - anchor.y;
        const std::int64_t ex = std::int64_t(c.x) - anchor.x, ey = std::int64_t(c.y) - anchor.y;
        const bool onLine = ex * dy == dx * ey;
        if (onLine && dot(ex, ey, dx, dy) > 0) {
            if (dot(dx, dy, dx, dy) < dot(ex, ey, ex, ey))
                far = c;
            continue;
        }
        if (onLine) {
            anchor = far;
            far = c;
            continue;
        }
        if (anchor == out.back()) {
            if (!(anchor == far))
                out.push_back(far);
        } else {
            out.push_back(anchor);
            out.push_back(far);
        }
        append_new(out, kept[i - 1]);
        anchor = kept[i - 1];
        far = c;
    }
    append_new(out, anchor);
    append_new(out, far);
    append_new(out, kept.back());
    return out;
}

GeometryPtr create_point_geometry(const Point3d<int>& position)
{
    return boost::make_shared<PointGeometry>(position);
}

GeometryPtr create_point_with_priority_geometry(const Point3d<int>& position, std::int16_t priority,
                                                std::int32_t raster_key)
{
    return boost::make_shared<PointWithPriorityGeometry>(position, priority, raster_key);
}

GeometryPtr create_point_with_text_geometry(const Point3d<int>& position, std::int16_t priority,
                                            std::int16_t icon_param, std::int32_t raster_key,
                                            std::uint16_t text_priority, const std::wstring& text)
{
    return boost::make_shared<PointWithTextGeometry>(position, priority, icon_param, raster_key, text_priority, text);
}

GeometryPtr create_polyline_geometry(const std::vector<Point2d<int>>& points)
{
    return boost::make_shared<PolylineGeometry>(clean_polyline(points));
}

GeometryPtr create_polygon_geometry(const std::vector<Point2d<int>>& ring)
{
    return boost::make_shared<PolygonGeometry>(ring);
}

GeometryPtr create_rect_polygon_geometry(const Rect<int>& r)
{
    return create_polygon_geometry({{r.x2, r.y2}, {r.x1, r.y2}, {r.x1, r.y1}, {r.x2, r.y1}});
}

} // namespace Carto
