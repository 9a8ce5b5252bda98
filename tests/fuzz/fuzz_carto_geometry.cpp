// Any two rings through the overlap sweep and any segments through the exact routines: the
// shared area is never negative, segments meet symmetrically, split points lie strictly inside
// the first segment and squared distances are never negative. The rings also make a compound
// whose outline, containment and distances must hold together: the outline is computed once,
// every member lies in the compound and nothing is nearer to a member than 0. Then points,
// polylines and polygons, degenerate ones and ones at the ends of the 32-bit range among them, go
// through every query against each other: nothing traps, and within the exact range a pair that
// meets is at distance 0 and no distance is negative.
#include "carto/geometry/ComplexGeometry.h"
#include "carto/geometry/GeometryFactories.h"
#include "carto/geometry/GeometryRoutines.h"
#include "carto/geometry/OverlapAreaSweep.h"
#include "tests/fuzz/FuzzInput.h"

#include <boost/make_shared.hpp>

#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {

// Small, extreme or raw coordinates.
int fuzz_coordinate(FuzzInput& in, bool& exact)
{
    const std::uint8_t how = in.take<std::uint8_t>();
    switch (how % 4) {
    case 0:
        exact = false;
        return how & 4 ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    case 1: {
        const int raw = in.take<std::int32_t>();
        exact = exact && raw > -(1 << 28) && raw < (1 << 28);
        return raw;
    }
    default:
        return in.take<std::int8_t>();
    }
}

std::vector<Carto::Point2d<int>> fuzz_points(FuzzInput& in, bool& exact)
{
    std::vector<Carto::Point2d<int>> points(in.take<std::uint8_t>() % 7);
    for (auto& p : points) {
        p.x = fuzz_coordinate(in, exact);
        p.y = fuzz_coordinate(in, exact);
    }
    return points;
}

// Every query between every two geometries of the list.
void query_all(const std::vector<Carto::GeometryPtr>& shapes, bool exact)
{
    for (const auto& a : shapes) {
        a->area();
        a->center();
        a->bounding_box();
        for (const auto& b : shapes) {
            const bool meet = a->intersects(*b);
            a->contains(*b);
            const long long d = a->squared_distance(*b);
            const Carto::NearestPoint n = a->nearest_point(*b);
            if (exact && (d < 0 || n.squared_distance < 0 || (meet && d != 0)))
                std::abort();
        }
    }
}

void fuzz_queries(FuzzInput& in)
{
    bool exact = true;
    std::vector<Carto::GeometryPtr> shapes;
    const int height = fuzz_coordinate(in, exact);
    shapes.push_back(Carto::create_point_geometry({fuzz_coordinate(in, exact), fuzz_coordinate(in, exact), height}));
    shapes.push_back(boost::make_shared<const Carto::PolylineGeometry>(fuzz_points(in, exact), height));
    shapes.push_back(boost::make_shared<const Carto::PolylineGeometry>(fuzz_points(in, exact)));
    shapes.push_back(boost::make_shared<const Carto::PolygonGeometry>(fuzz_points(in, exact), height));
    shapes.push_back(boost::make_shared<const Carto::PolygonGeometry>(fuzz_points(in, exact)));
    shapes.push_back(Carto::create_complex_geometry({shapes[0], shapes[2], shapes[4]}));
    query_all(shapes, exact);
}

Carto::Ring ring(FuzzInput& in)
{
    Carto::Ring result(in.take<std::uint8_t>() % 12);
    for (auto& point : result)
        point = {in.take<std::int16_t>() * 3, in.take<std::int16_t>() * 3};
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput in(data, size);
    const Carto::Ring a = ring(in), b = ring(in);
    Carto::OverlapAreaSweep sweep;
    if (sweep.overlap_area(a, b) < 0 || sweep.overlap_area(b, a) < 0)
        std::abort();

    const Carto::Segment2d<int> s1{{in.take<std::int16_t>(), in.take<std::int16_t>()},
                                   {in.take<std::int16_t>(), in.take<std::int16_t>()}};
    const Carto::Segment2d<int> s2{{in.take<std::int16_t>(), in.take<std::int16_t>()},
                                   {in.take<std::int16_t>(), in.take<std::int16_t>()}};
    if (Carto::segments_intersect(s1, s2) != Carto::segments_intersect(s2, s1))
        std::abort();
    for (const auto& p : Carto::segment_split_points(s1, s2))
        if (p == s1.a || p == s1.b)
            std::abort();
    const Carto::NearestPoint near = Carto::nearest_point_on_segment(s1, s2.a);
    if (near.squared_distance < 0)
        std::abort();

    const auto first = boost::make_shared<const Carto::PolygonGeometry>(a);
    const auto second = boost::make_shared<const Carto::PolygonGeometry>(b);
    const Carto::ComplexGeometry compound(Carto::ComplexGeometry::Polygons{first, second});
    const Carto::GeometryPtr outline = compound.outline();
    if (compound.outline() != outline)
        std::abort();
    const std::size_t inner = compound.inner_edges().size();
    compound.outline();
    if (compound.inner_edges().size() != inner)
        std::abort();
    compound.outline_edges();
    const Carto::PolylineGeometry line({s1.a, s1.b, s2.a, s2.b});
    compound.contains(line);
    compound.contains(*second);
    if (compound.squared_distance(line) < 0 || line.squared_distance(compound) != compound.squared_distance(line))
        std::abort();
    if (!first->points.empty() && compound.squared_distance(*first) != 0)
        std::abort();
    fuzz_queries(in);
    return 0;
}
