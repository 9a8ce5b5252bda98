#include "carto/geometry/ComplexGeometry.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

namespace {

using Carto::ComplexGeometry;
using Carto::PolygonGeometry;
using Carto::PolylineGeometry;
using Points = std::vector<Carto::Point2d<int>>;

boost::shared_ptr<const PolygonGeometry> held_box(int x1, int y1, int x2, int y2)
{
    return boost::make_shared<const PolygonGeometry>(Points{{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}});
}

TEST(CartoComplexContainment, PolylinesAcrossPolygons)
{
    const ComplexGeometry pair({held_box(0, 0, 2, 2), held_box(2, 0, 4, 2)});
    const ComplexGeometry road({}, {boost::make_shared<const PolylineGeometry>(Points{{4, 2}, {8, 2}})},
                               {held_box(0, 0, 4, 4)});
    const struct
    {
        const char* what;
        const ComplexGeometry& compound;
        Points line;
        bool contained;
    } cases[] = {
        {"across the shared edge", pair, {{1, 1}, {3, 1}}, true},
        {"out past the second square", pair, {{1, 1}, {5, 1}}, false},
        {"along the top of both, cut at the corner", pair, {{0, 2}, {4, 2}}, true},
        {"a single point", pair, {{9, 9}}, true},
        {"along a member line, then inside the square", road, {{2, 1}, {4, 2}, {7, 2}}, true},
        {"the same backwards", road, {{7, 2}, {4, 2}, {2, 1}}, true},
        {"strictly within a member line", road, {{5, 2}, {6, 2}}, true},
        {"touching the line's end, then outside", road, {{8, 2}, {9, 3}}, false},
        {"along the line and past its end", road, {{5, 2}, {9, 2}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.compound.contains(PolylineGeometry(c.line)), c.contained);
        EXPECT_EQ(c.compound.contains_polyline(PolylineGeometry(c.line)), c.contained);
    }
}

TEST(CartoComplexContainment, PolygonsAcrossPolygons)
{
    const ComplexGeometry pair({held_box(0, 0, 2, 2), held_box(2, 0, 4, 2)});
    const ComplexGeometry gap({held_box(0, 0, 2, 2), held_box(3, 0, 5, 2)});
    const struct
    {
        const char* what;
        const ComplexGeometry& compound;
        int x1, y1, x2, y2;
        bool contained;
    } cases[] = {
        {"straddling the shared edge", pair, 1, 1, 3, 2, true},
        {"out past the second square", pair, 3, 1, 5, 2, false},
        {"the whole union", pair, 0, 0, 4, 2, true},
        {"over a gap between squares", gap, 0, 0, 5, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.compound.contains(*held_box(c.x1, c.y1, c.x2, c.y2)), c.contained);
    }
    EXPECT_FALSE(ComplexGeometry(ComplexGeometry::Points{}).contains(*held_box(0, 0, 1, 1)));
}

} // namespace
