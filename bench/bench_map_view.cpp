// The map view engine's geometry: the exact overlap area of two integer polygons by the vertical
// sweep, against Boost.Geometry's intersection and area of the same polygons (goal: at most 1.0 ×);
// the software widget's presenting of a frame against a row-wise copy of its visible part
// (goal: at most 1.5 ×).

#include "bench_goal.h"

#include "carto/geometry/OverlapAreaSweep.h"
#include "carto/qt/CartoWidget.h"

#include <QImage>
#include <QPainter>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>

#include <cmath>
#include <cstdio>
#include <cstring>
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

// An 854 × 480 view: the renderer's frame has 3 pixels of margin on every side.
void BM_PresentVersusRowCopy(benchmark::State& state)
{
    const unsigned width = 860, height = 486, margin = 3;
    const Carto::Size<unsigned int> size{width, height};
    const Carto::Rect<unsigned int> visible{margin, margin, width - margin, height - margin};
    std::vector<std::uint32_t> frame(width * height);
    std::mt19937 random(5);
    for (auto& p : frame)
        p = 0xFF000000u | (random() & 0xFFFFFFu);
    const auto* pixels = reinterpret_cast<const unsigned char*>(frame.data());
    QImage target(int(width - 2 * margin), int(height - 2 * margin), QImage::Format_RGB32);
    QImage copy(target.size(), QImage::Format_RGB32);
    QPainter painter(&target);

    const auto present = [&] {
        Carto::draw_frame(painter, pixels, size, visible);
        return target.constBits();
    };
    const auto rowCopy = [&] {
        const std::size_t row = (width - 2 * margin) * 4;
        for (unsigned y = 0; y < height - 2 * margin; ++y)
            std::memcpy(copy.scanLine(int(y)), pixels + ((y + margin) * width + margin) * 4, row);
        return copy.constBits();
    };
    for (auto _ : state)
        benchmark::DoNotOptimize(present());
    static bool reported = false;
    if (reported)
        return;
    reported = true;
    present();
    painter.end();
    rowCopy();
    bench_goal::requireSame(target == copy, "presented frame");
    painter.begin(&target);
    const auto times = bench_goal::pairedSecondsPerCall(present, rowCopy);
    bench_goal::ratio("present of an 854x480 view", "row-wise memcpy", times.first / times.second,
                      bench_goal::Direction::AtMost, 1.5);
}
BENCHMARK(BM_PresentVersusRowCopy)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
