// The polygon converter: a star-shaped exterior with four square holes made into convex pieces
// by create_polygon_geometry_from_rings, against Boost.Polygon's even-odd combination of the same
// rings cut into trapezoids (goal: at most 10 × at 16 and 64 exterior points). 256 and 1024
// points are reported as figures: the converter's crossing and bridge searches are quadratic
// and its ear search steps the remaining area again and again.

#include "bench_goal.h"

#include "carto/geometry/ComplexGeometry.h"
#include "carto/geometry/converter/PolygonFromRings.h"

#include <boost/polygon/polygon.hpp>

#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

namespace {

namespace bp = boost::polygon;
using namespace boost::polygon::operators;
using Ring = std::vector<Carto::Point2d<int>>;

// A star of `points` vertices about the origin, radii between 60% and 100% of 100,000, with four
// clockwise square holes in its core.
std::vector<Ring> star_with_holes(int points)
{
    std::mt19937 random{unsigned(points)};
    std::uniform_int_distribution<int> radius(60000, 100000);
    Ring star;
    for (int i = 0; i < points; ++i) {
        const double angle = 2 * M_PI * i / points;
        const int r = radius(random);
        star.push_back({int(std::lround(r * std::cos(angle))), int(std::lround(r * std::sin(angle)))});
    }
    std::vector<Ring> rings{star};
    for (int h = 0; h < 4; ++h) {
        const int x = (h % 2 ? 10000 : -30000), y = (h / 2 ? 10000 : -30000);
        rings.push_back({{x, y}, {x, y + 20000}, {x + 20000, y + 20000}, {x + 20000, y}});
    }
    return rings;
}

bp::polygon_data<long long> boost_ring(const Ring& ring)
{
    std::vector<bp::point_data<long long>> points;
    for (const auto& p : ring)
        points.emplace_back(p.x, p.y);
    bp::polygon_data<long long> polygon;
    polygon.set(points.begin(), points.end());
    return polygon;
}

double doubled_area(const Ring& ring)
{
    double s = 0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const auto& a = ring[i];
        const auto& b = ring[(i + 1) % ring.size()];
        s += double(a.x) * b.y - double(a.y) * b.x;
    }
    return s;
}

void BM_ConvexPiecesVersusBoostPolygon(benchmark::State& state)
{
    const int points = int(state.range(0));
    const std::vector<Ring> rings = star_with_holes(points);
    std::vector<bp::polygon_data<long long>> trapezoids;
    const auto ours = [&] { return Carto::create_polygon_geometry_from_rings(rings); };
    const auto theirs = [&] {
        bp::polygon_set_data<long long> set;
        for (const Ring& ring : rings)
            set ^= boost_ring(ring);
        trapezoids.clear();
        set.get_trapezoids(trapezoids);
        return trapezoids.size();
    };
    for (auto _ : state)
        benchmark::DoNotOptimize(ours());

    // Both sides cover the star without its holes: ours exactly, the trapezoids up to the
    // rounding of their corners on slanted edges to whole units.
    double oursArea = 0, trapezoidArea = 0;
    ours()->visit([&oursArea](const Carto::IGeometry& g) {
        oursArea += doubled_area(static_cast<const Carto::PolygonGeometry&>(g).points) / 2;
    });
    bp::polygon_set_data<long long> region;
    for (const Ring& ring : rings)
        region ^= boost_ring(ring);
    theirs();
    for (const auto& t : trapezoids)
        trapezoidArea += bp::area(t);
    bench_goal::requireSame(oursArea == double(bp::area(region)) &&
                                std::fabs(trapezoidArea - oursArea) <= 1e-4 * oursArea,
                            "covered area");

    const auto times = bench_goal::pairedSecondsPerCall(ours, theirs, 3, 0.05);
    const double ratio = times.first / times.second;
    char name[96];
    std::snprintf(name, sizeof name, "convex pieces of a %d-point star with 4 holes", points);
    if (points <= 64) {
        bench_goal::ratio(name, "Boost.Polygon", ratio, bench_goal::Direction::AtMost, 10.0,
                          "the peer cuts trapezoids, ours convex pieces");
    } else {
        std::printf("figure %s: ours/Boost.Polygon %.3f (%.2f ms against %.2f ms)\n", name, ratio,
                    times.first * 1e3, times.second * 1e3);
        std::fflush(stdout);
    }
}
BENCHMARK(BM_ConvexPiecesVersusBoostPolygon)->Arg(16)->Arg(64)->Arg(256)->Arg(1024)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
