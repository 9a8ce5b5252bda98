// The map view engine's geometry: the exact overlap area of two integer polygons by the vertical
// sweep, against Boost.Geometry's intersection and area of the same polygons (goal: at most 1.0 ×).

#include "bench_goal.h"

#include "carto/geometry/OverlapAreaSweep.h"

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>

#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

namespace {

namespace bg = boost::geometry;
using BoostPoint = bg::model::d2::point_xy<double>;
using BoostPolygon = bg::model::polygon<BoostPoint>;

// A star-shaped ring of `points` vertices about (cx, cy), counter-clockwise, radii in map units.
Carto::Ring star(int cx, int cy, int points, int radius, std::mt19937& random)
{
    std::uniform_int_distribution<int> jitter(radius / 2, radius);
    Carto::Ring ring;
    for (int i = 0; i < points; ++i) {
        const double angle = 2 * M_PI * i / points;
        const int r = jitter(random);
        ring.push_back({cx + int(std::lround(r * std::cos(angle))), cy + int(std::lround(r * std::sin(angle)))});
    }
    return ring;
}

BoostPolygon boostOf(const Carto::Ring& ring)
{
    BoostPolygon polygon;
    for (const auto& p : ring)
        bg::append(polygon.outer(), BoostPoint(p.x, p.y));
    bg::correct(polygon);
    return polygon;
}

void BM_OverlapAreaVersusBoostGeometry(benchmark::State& state)
{
    std::mt19937 random(11);
    const int base = 50000000; // city coordinates, centimetres
    const Carto::Ring a = star(base, base, 48, 40000, random);
    const Carto::Ring b = star(base + 20000, base + 10000, 48, 40000, random);
    const BoostPolygon pa = boostOf(a), pb = boostOf(b);
    Carto::OverlapAreaSweep sweep;

    const std::int64_t ours = sweep.overlap_area(a, b);
    std::vector<BoostPolygon> shared;
    bg::intersection(pa, pb, shared);
    double theirs = 0;
    for (const auto& p : shared)
        theirs += bg::area(p);
    // The sweep truncates the y of its edges to whole units: the two agree to a thousandth.
    bench_goal::requireSame(std::fabs(double(ours) - theirs) <= 0.001 * theirs, "overlap area");

    for (auto _ : state)
        benchmark::DoNotOptimize(sweep.overlap_area(a, b));
    static bool reported = false; // Google Benchmark calls this function more than once
    if (reported)
        return;
    reported = true;
    const auto times = bench_goal::pairedSecondsPerCall([&] { return sweep.overlap_area(a, b); },
                                                        [&] {
                                                            std::vector<BoostPolygon> out;
                                                            bg::intersection(pa, pb, out);
                                                            double area = 0;
                                                            for (const auto& p : out)
                                                                area += bg::area(p);
                                                            return area;
                                                        });
    bench_goal::ratio("overlap area of two 48-point polygons", "boost.geometry", times.first / times.second,
                      bench_goal::Direction::AtMost, 1.0);
}
BENCHMARK(BM_OverlapAreaVersusBoostGeometry)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
