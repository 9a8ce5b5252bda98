#pragma once

#include "carto/geometry/Geometry.h"
#include "carto/layers/Selection.h"

#include <boost/shared_ptr.hpp>

#include <array>
#include <cstdint>
#include <vector>

namespace Carto {

// The ground area the screen shows, in map units: triangles (c0, c1, c2) and (c1, c2, c3) cover
// it, its outline runs c0, c2, c3, c1; `bounds` are min x, min y, max x, max y of the corners.
struct VisibleArea
{
    float corners[4][2];
    float bounds[4];
};

// How much of one building the screen shows and how far it is from the reference point.
struct BuildingCoverage
{
    ComplexId building;
    std::int64_t visible_area = 0; // square map units inside the visible area
    std::int64_t area = 0;         // the building's own area
    std::int64_t distance2 = 0;    // squared distance from the reference point
};

// Measures which buildings a visible area covers. Holds the building list shared, with one shape
// per building (a null shape is never covered). Immutable after construction; `detect` may run on
// one thread at a time.
class CoverageDetector
{
public:
    CoverageDetector(const boost::shared_ptr<const std::vector<ComplexId>>& buildings, const GeometryList& geometries);
    // The buildings whose shape has a part of positive area inside the visible area, in list order;
    // one that only touches it is left out.
    void detect(const VisibleArea& area, const Point2d<int>& reference, std::vector<BuildingCoverage>& out) const;

private:
    boost::shared_ptr<const std::vector<ComplexId>> buildings_;
    GeometryList geometries_;
    std::vector<std::array<float, 4>> rects_;
};

// Whether the float rectangle (min x, min y, max x, max y) may meet the visible quadrilateral:
// never false for one that does.
bool rect_may_meet(const std::array<float, 4>& rect, const VisibleArea& area);

} // namespace Carto
