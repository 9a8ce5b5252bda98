// Line generalization against Boost.Geometry's simplify (Douglas-Peucker) at the same tolerance.
//
// 500 lines of 200 points each (a random walk whose heading turns by up to ±30° per step of 1 to
// 5 units), generalized with a maximum deviation of 0.5 and no long sections; Boost simplifies the
// same lines with a distance of 0.5. Goal: ours/Boost <= 1.
// Also reported: one near-straight line of 5000 points (noise well inside the corridor), which
// the corridor test handles in time quadratic in the run length by design.
#include "bench/bench_timing.h"
#include "engine/animators/LineGeneralizationAnimator.h"

#include <benchmark/benchmark.h>
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/linestring.hpp>
#include <boost/geometry/geometries/point_xy.hpp>

#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

namespace {

namespace bg = boost::geometry;
using BoostPoint = bg::model::d2::point_xy<float>;
using BoostLine = bg::model::linestring<BoostPoint>;
using tmmath::vector2r;

constexpr float tolerance = 0.5f;

std::vector<std::vector<vector2r>> wigglyLines()
{
    std::mt19937 random(20);
    std::uniform_real_distribution<float> turn(-0.5236f, 0.5236f), step(1.0f, 5.0f);
    std::vector<std::vector<vector2r>> lines(500);
    for (auto& line : lines) {
        float x = 0, y = 0, heading = 0;
        for (int i = 0; i < 200; ++i) {
            line.push_back({x, y});
            heading += turn(random);
            const float s = step(random);
            x += s * std::cos(heading);
            y += s * std::sin(heading);
        }
    }
    return lines;
}

std::vector<vector2r> nearStraightLine()
{
    std::mt19937 random(21);
    std::uniform_real_distribution<float> noise(-0.05f, 0.05f);
    std::vector<vector2r> line;
    for (int i = 0; i < 5000; ++i)
        line.push_back({static_cast<float>(i), noise(random)});
    return line;
}

std::vector<BoostLine> toBoost(const std::vector<std::vector<vector2r>>& lines)
{
    std::vector<BoostLine> out;
    for (const auto& line : lines) {
        BoostLine b;
        for (const vector2r& p : line)
            b.push_back(BoostPoint(p.x, p.y));
        out.push_back(std::move(b));
    }
    return out;
}

struct Fixture
{
    std::vector<std::vector<vector2r>> lines = wigglyLines();
    std::vector<BoostLine> boostLines = toBoost(lines);
    std::vector<std::vector<vector2r>> straight{nearStraightLine()};
    std::vector<BoostLine> boostStraight = toBoost(straight);
};

const Fixture& fixture()
{
    static const Fixture f;
    return f;
}

std::size_t oursGeneralize(const std::vector<std::vector<vector2r>>& lines)
{
    static std::vector<std::uint32_t> kept;
    std::size_t total = 0;
    for (const auto& line : lines) {
        tme::generalizeLine(line.data(), static_cast<std::uint32_t>(line.size()), tolerance * tolerance, 0.0f, kept);
        total += kept.size();
    }
    return total;
}

std::size_t boostSimplify(const std::vector<BoostLine>& lines)
{
    std::size_t total = 0;
    BoostLine out;
    for (const BoostLine& line : lines) {
        out.clear();
        bg::simplify(line, out, tolerance);
        total += out.size();
    }
    return total;
}

void BM_OursGeneralize200(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(oursGeneralize(fixture().lines));
}
BENCHMARK(BM_OursGeneralize200);

void BM_BoostSimplify200(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(boostSimplify(fixture().boostLines));
}
BENCHMARK(BM_BoostSimplify200);

using bench_timing::best;

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();

    const Fixture& f = fixture();
    const double ours = best([&] { return oursGeneralize(f.lines); });
    const double boost = best([&] { return boostSimplify(f.boostLines); });
    std::printf("line generalization: %zu lines of 200 points, tolerance %.1f: ours keeps %zu points in %.3f ms, "
                "Boost simplify keeps %zu in %.3f ms: ours/Boost %.2f (goal <= 1)\n",
                f.lines.size(), tolerance, oursGeneralize(f.lines), ours * 1e3, boostSimplify(f.boostLines),
                boost * 1e3, ours / boost);
    const double oursStraight = best([&] { return oursGeneralize(f.straight); });
    const double boostStraight = best([&] { return boostSimplify(f.boostStraight); });
    std::printf("line generalization: one near-straight line of 5000 points: ours keeps %zu in %.3f ms, Boost "
                "simplify keeps %zu in %.3f ms: ours/Boost %.1f (quadratic by design)\n",
                oursGeneralize(f.straight), oursStraight * 1e3, boostSimplify(f.boostStraight), boostStraight * 1e3,
                oursStraight / boostStraight);
    return 0;
}
