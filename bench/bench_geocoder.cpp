// The geocoder on the large demo city: 1000 seeded points named at the scale keys 1400, 15000 and
// 1000000 with the real map object factory and data, the map's layers in Boost.Geometry R-trees.
// Goals per key: GeocodePoint at most 10 times the bare window queries it makes (replayed on the
// same trees), and its 99th percentile under a quarter of a 60 Hz frame (4.175 ms). Stops,
// sights, streets and areas lie on points and squares drawn from their map object ids.
#include "bench/bench_goal.h"
#include "bench/bench_map_city.h"

#include "core/common/IActiveGeocodedPoint.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>

namespace {

constexpr int kPoints = 1000;

std::vector<System::MapPoint> SeededPoints(const demo_city::city_plan& plan)
{
    std::mt19937 rng(20261218);
    std::vector<System::MapPoint> points(kPoints);
    for (System::MapPoint& point : points) {
        point.x = std::int32_t(rng() % std::uint32_t(plan.width));
        point.y = std::int32_t(rng() % std::uint32_t(plan.height));
        point.z = 0;
    }
    return points;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench_map_city::MapCity city;
    const std::vector<System::MapPoint> points = SeededPoints(city.plan);
    Cartography::Geocoder& geocoder = *city.geocoder;

    for (const int key : {1400, 15000, 1000000}) {
        // One pass records the window queries the geocoder makes and counts the named points.
        city.layers->record = true;
        city.layers->recorded.clear();
        int named = 0;
        for (const System::MapPoint& point : points)
            named += geocoder.GeocodePoint(point, 2, float(key), 0.f, key)->GetFoundObject() ? 1 : 0;
        city.layers->record = false;
        const std::vector<bench_map_city::RtreeLayers::Query> queries = city.layers->recorded;
        std::printf("key %d: %d of %d points named after an object, %zu window queries\n", key, named, kPoints,
                    queries.size());
        bench_goal::require(named > 0, "the geocoder names no point after an object");

        const auto ours = [&] {
            int found = 0;
            for (const System::MapPoint& point : points)
                found += geocoder.GeocodePoint(point, 2, float(key), 0.f, key)->GetFoundObject() ? 1 : 0;
            return found;
        };
        const auto windows = [&] {
            int found = 0;
            for (const auto& query : queries)
                found += city.layers->Window(query.layer, query.rect).size();
            return found;
        };
        const auto times = bench_goal::pairedSecondsPerCall(ours, windows, 5, 0.3);
        std::printf("key %d: GeocodePoint of %d points %.0f us, their window queries %.0f us\n", key, kPoints,
                    times.first * 1e6, times.second * 1e6);
        bench_goal::ratio("geocoder_point_" + std::to_string(key), "window_queries", times.first / times.second,
                          bench_goal::Direction::AtMost, 10);

        // The 99th percentile of single calls (the median of three runs per point).
        std::vector<std::vector<double>> runs(points.size());
        for (int run = 0; run < 3; ++run)
            for (std::size_t i = 0; i < points.size(); ++i) {
                const auto start = std::chrono::steady_clock::now();
                benchmark::DoNotOptimize(geocoder.GeocodePoint(points[i], 2, float(key), 0.f, key));
                runs[i].push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            }
        std::vector<double> single;
        for (std::vector<double>& times : runs) {
            std::sort(times.begin(), times.end());
            single.push_back(times[1]);
        }
        std::sort(single.begin(), single.end());
        bench_goal::absolute("geocoder_point_p99_" + std::to_string(key), single[single.size() * 99 / 100], "ms",
                             0.25 * 16.7, "the median of three calls per point");
    }
    return 0;
}
