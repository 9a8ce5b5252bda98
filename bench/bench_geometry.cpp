// Exact integer geometry queries of the map view engine against Boost.Geometry on the same
// integer inputs (Boost reads them as doubles): point to polyline and polyline to polyline
// squared distance, polygon meets polyline, point to convex polygon squared distance. Goals: at
// most 1.0 × for the first three, at most 1.25 × for the last.

#include "bench_goal.h"

#include "carto/geometry/Geometry.h"

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/linestring.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#include <boost/make_shared.hpp>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace {

namespace bg = boost::geometry;
using BoostPoint = bg::model::d2::point_xy<double>;
using BoostLine = bg::model::linestring<BoostPoint>;
using BoostPolygon = bg::model::polygon<BoostPoint, false>; // counter-clockwise, closed
using Chain = std::vector<Carto::Point2d<int>>;

const int cityBase = 50000000; // city coordinates, centimetres

// A wandering path of `points` vertices from (x, y), steps of up to `step` units.
Chain walk(int x, int y, int points, int step, std::mt19937& random)
{
    std::uniform_int_distribution<int> d(-step, step);
    Chain chain;
    for (int i = 0; i < points; ++i) {
        chain.push_back({x, y});
        x += d(random), y += d(random);
    }
    return chain;
}

// A convex counter-clockwise ring of `points` vertices about (cx, cy).
Chain convexRing(int cx, int cy, int points, int radius)
{
    Chain ring;
    for (int i = 0; i < points; ++i) {
        const double angle = 2 * M_PI * i / points;
        ring.push_back({cx + int(std::lround(radius * std::cos(angle))), cy + int(std::lround(radius * std::sin(angle)))});
    }
    return ring;
}

BoostPoint boostOf(const Carto::Point2d<int>& p)
{
    return BoostPoint(p.x, p.y);
}

BoostLine boostLineOf(const Chain& chain)
{
    BoostLine line;
    for (const auto& p : chain)
        line.push_back(boostOf(p));
    return line;
}

BoostPolygon boostPolygonOf(const Chain& ring)
{
    BoostPolygon polygon;
    for (const auto& p : ring)
        bg::append(polygon.outer(), boostOf(p));
    bg::correct(polygon);
    return polygon;
}

// Geometries are not copyable: the benchmarks hold them by shared pointer.
using Points = std::vector<boost::shared_ptr<const Carto::PointGeometry>>;
using Polylines = std::vector<boost::shared_ptr<const Carto::PolylineGeometry>>;

Points pointsAround(int cx, int cy, int count, int spread, std::mt19937& random)
{
    std::uniform_int_distribution<int> d(-spread, spread);
    Points points;
    for (int i = 0; i < count; ++i)
        points.push_back(boost::make_shared<const Carto::PointGeometry>(Carto::Point3d<int>{cx + d(random), cy + d(random), 0}));
    return points;
}

// Our squared distances and Boost's comparable ones agree within the rounding of ours.
bool sameDistances(const std::vector<long long>& ours, const std::vector<double>& theirs)
{
    for (std::size_t i = 0; i < ours.size(); ++i)
        if (std::fabs(double(ours[i]) - theirs[i]) > 1.0 + 1e-9 * theirs[i])
            return false;
    return ours.size() == theirs.size();
}

// Times both sides once per program run (Google Benchmark calls a function more than once).
template <typename Ours, typename Theirs>
void reportOnce(bool& reported, const char* name, double limit, Ours ours, Theirs theirs)
{
    if (reported)
        return;
    reported = true;
    const auto times = bench_goal::pairedSecondsPerCall(ours, theirs);
    bench_goal::ratio(name, "boost.geometry", times.first / times.second, bench_goal::Direction::AtMost, limit);
}

// Checks that both sides agree on the `count` distances, runs ours for Google Benchmark and
// reports the goal once: the sums over all distances, ours against Boost's.
template <typename Ours, typename Theirs>
void distanceGoal(benchmark::State& state, bool& reported, const char* name, const char* what, double limit,
                  std::size_t count, Ours oursAt, Theirs theirsAt)
{
    std::vector<long long> a;
    std::vector<double> b;
    for (std::size_t i = 0; i < count; ++i)
        a.push_back(oursAt(i)), b.push_back(theirsAt(i));
    bench_goal::requireSame(sameDistances(a, b), what);
    const auto ours = [&] {
        long long sum = 0;
        for (std::size_t i = 0; i < count; ++i)
            sum += oursAt(i);
        return sum;
    };
    const auto theirs = [&] {
        double sum = 0;
        for (std::size_t i = 0; i < count; ++i)
            sum += theirsAt(i);
        return sum;
    };
    for (auto _ : state)
        benchmark::DoNotOptimize(ours());
    reportOnce(reported, name, limit, ours, theirs);
}

void BM_PointToPolylineDistance(benchmark::State& state)
{
    std::mt19937 random(3);
    const Carto::PolylineGeometry line(walk(cityBase, cityBase, 64, 3000, random));
    const BoostLine boostLine = boostLineOf(line.points);
    const auto points = pointsAround(cityBase, cityBase, 256, 60000, random);
    static bool reported = false;
    distanceGoal(
        state, reported, "point to 64-point polyline distance", "point to polyline distances", 1.0, points.size(),
        [&](std::size_t i) { return line.squared_distance(*points[i]); },
        [&](std::size_t i) { return bg::comparable_distance(boostOf(points[i]->point2d), boostLine); });
}
BENCHMARK(BM_PointToPolylineDistance)->Unit(benchmark::kMicrosecond);

void BM_PolylineToPolylineDistance(benchmark::State& state)
{
    std::mt19937 random(5);
    Polylines lines;
    std::vector<BoostLine> boostLines;
    std::uniform_int_distribution<int> offset(-40000, 40000);
    for (int i = 0; i < 16; ++i) {
        lines.push_back(boost::make_shared<const Carto::PolylineGeometry>(walk(cityBase + offset(random), cityBase + offset(random), 32, 3000, random)));
        boostLines.push_back(boostLineOf(lines.back()->points));
    }
    static bool reported = false;
    distanceGoal(
        state, reported, "32-point polyline to polyline distance", "polyline to polyline distances", 1.0,
        lines.size() - 1, [&](std::size_t i) { return lines[0]->squared_distance(*lines[i + 1]); },
        [&](std::size_t i) { return bg::comparable_distance(boostLines[0], boostLines[i + 1]); });
}
BENCHMARK(BM_PolylineToPolylineDistance)->Unit(benchmark::kMicrosecond);

void BM_PolygonIntersectsPolyline(benchmark::State& state)
{
    std::mt19937 random(7);
    const Carto::PolygonGeometry polygon(convexRing(cityBase, cityBase, 32, 20000));
    const BoostPolygon boostPolygon = boostPolygonOf(polygon.points);
    Polylines lines;
    std::vector<BoostLine> boostLines;
    std::uniform_int_distribution<int> offset(-60000, 60000);
    for (int i = 0; i < 64; ++i) {
        lines.push_back(boost::make_shared<const Carto::PolylineGeometry>(walk(cityBase + offset(random), cityBase + offset(random), 16, 4000, random)));
        boostLines.push_back(boostLineOf(lines.back()->points));
    }
    const auto ours = [&] {
        int hits = 0;
        for (const auto& l : lines)
            hits += polygon.intersects(*l);
        return hits;
    };
    const auto theirs = [&] {
        int hits = 0;
        for (const auto& l : boostLines)
            hits += bg::intersects(boostPolygon, l);
        return hits;
    };
    for (std::size_t i = 0; i < lines.size(); ++i)
        bench_goal::requireSame(polygon.intersects(*lines[i]) == bg::intersects(boostPolygon, boostLines[i]),
                                "polygon meets polyline");
    bench_goal::require(ours() > 0 && ours() < int(lines.size()), "a mix of meeting and apart polylines");
    for (auto _ : state)
        benchmark::DoNotOptimize(ours());
    static bool reported = false;
    reportOnce(reported, "32-gon meets 16-point polyline", 1.0, ours, theirs);
}
BENCHMARK(BM_PolygonIntersectsPolyline)->Unit(benchmark::kMicrosecond);

void BM_PointToPolygonDistance(benchmark::State& state)
{
    std::mt19937 random(9);
    const Carto::PolygonGeometry polygon(convexRing(cityBase, cityBase, 32, 20000));
    const BoostPolygon boostPolygon = boostPolygonOf(polygon.points);
    const auto points = pointsAround(cityBase, cityBase, 256, 40000, random);
    static bool reported = false;
    distanceGoal(
        state, reported, "point to 32-gon distance", "point to polygon distances", 1.25, points.size(),
        [&](std::size_t i) { return polygon.squared_distance(*points[i]); },
        [&](std::size_t i) { return bg::comparable_distance(boostOf(points[i]->point2d), boostPolygon); });
}
BENCHMARK(BM_PointToPolygonDistance)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
