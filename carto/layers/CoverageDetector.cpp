#include "carto/layers/CoverageDetector.h"

#include "carto/geometry/GeometryFactories.h"
#include "carto/geometry/OverlapAreaSweep.h"
#include "carto/geometry/Rounding.h"

namespace Carto {

namespace {

using Corner = const float*;

float cross(float ax, float ay, float bx, float by, float px, float py)
{
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

// Inside or on the triangle, whatever its orientation.
bool in_triangle(Corner a, Corner b, Corner c, float x, float y)
{
    const float d1 = cross(a[0], a[1], b[0], b[1], x, y);
    const float d2 = cross(b[0], b[1], c[0], c[1], x, y);
    const float d3 = cross(c[0], c[1], a[0], a[1], x, y);
    const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
    const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
    return !(negative && positive);
}

// Segments p0–p1 and q0–q1 meet at parameters both within [0, 1]; parallel ones never do.
bool segments_cross(float p0x, float p0y, float p1x, float p1y, float q0x, float q0y, float q1x, float q1y)
{
    const float rx = p1x - p0x, ry = p1y - p0y, sx = q1x - q0x, sy = q1y - q0y;
    const float denominator = rx * sy - ry * sx;
    if (denominator == 0.0f)
        return false;
    const float wx = q0x - p0x, wy = q0y - p0y;
    const float t = (wx * sy - wy * sx) / denominator;
    const float u = (wx * ry - wy * rx) / denominator;
    return t >= 0.0f && t <= 1.0f && u >= 0.0f && u <= 1.0f;
}

} // namespace

bool rect_may_meet(const std::array<float, 4>& r, const VisibleArea& area)
{
    const float* b = area.bounds;
    if (r[2] < b[0] || r[3] < b[1] || r[0] > b[2] || r[1] > b[3])
        return false;
    const auto& c = area.corners;
    if (c[0][0] >= r[0] && c[0][0] <= r[2] && c[0][1] >= r[1] && c[0][1] <= r[3])
        return true;
    if (in_triangle(c[0], c[1], c[2], r[0], r[1]) || in_triangle(c[1], c[2], c[3], r[0], r[1]))
        return true;
    const float edges[4][4] = {{r[0], r[1], r[2], r[1]}, {r[2], r[1], r[2], r[3]}, {r[2], r[3], r[0], r[3]},
                               {r[0], r[3], r[0], r[1]}};
    const int outline[5] = {0, 1, 3, 2, 0};
    for (const auto& e : edges)
        for (int i = 0; i < 4; ++i) {
            Corner p = c[outline[i]], q = c[outline[i + 1]];
            if (segments_cross(e[0], e[1], e[2], e[3], p[0], p[1], q[0], q[1]))
                return true;
        }
    return false;
}

CoverageDetector::CoverageDetector(const boost::shared_ptr<const std::vector<ComplexId>>& buildings,
                                   const GeometryList& geometries)
    : buildings_(buildings), geometries_(geometries)
{
    geometries_.resize(buildings_ ? buildings_->size() : 0);
    for (const auto& geometry : geometries_) {
        const Rect<int> r = geometry ? geometry->bounding_rect() : empty_rect();
        rects_.push_back({float(r.x1), float(r.y1), float(r.x2), float(r.y2)});
    }
}

void CoverageDetector::detect(const VisibleArea& area, const Point2d<int>& reference,
                              std::vector<BuildingCoverage>& out) const
{
    out.clear();
    if (geometries_.empty())
        return;
    const auto& c = area.corners;
    const int order[4] = {0, 2, 3, 1};
    std::vector<Point2d<int>> ring;
    for (int i : order)
        ring.push_back({round_to_int(c[i][0]), round_to_int(c[i][1])});
    const PolygonGeometry visible(ring);
    const GeometryPtr point = create_point_geometry({reference.x, reference.y, 0});
    OverlapAreaSweep sweep;
    for (std::size_t i = 0; i < geometries_.size(); ++i) {
        const GeometryPtr& geometry = geometries_[i];
        if (!geometry || !rect_may_meet(rects_[i], area))
            continue;
        BuildingCoverage coverage;
        coverage.visible_area = sweep.overlap_area(*geometry, visible);
        if (coverage.visible_area <= 0)
            continue;
        coverage.building = (*buildings_)[i];
        coverage.area = geometry->area();
        coverage.distance2 = geometry->squared_distance(*point);
        out.push_back(coverage);
    }
}

} // namespace Carto
