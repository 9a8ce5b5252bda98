#include "carto/geometry/OverlapAreaSweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

using Carto::Ring;

Ring square(int x0, int y0, int size)
{
    return {{x0, y0}, {x0 + size, y0}, {x0 + size, y0 + size}, {x0, y0 + size}};
}

Ring reversed(Ring ring)
{
    std::reverse(ring.begin(), ring.end());
    return ring;
}

TEST(CartoOverlapArea, SquaresAndOrientation)
{
    Carto::OverlapAreaSweep sweep;
    const struct
    {
        const char* what;
        Ring a, b;
        std::int64_t area;
    } cases[] = {
        {"identical", square(0, 0, 100), square(0, 0, 100), 10000},
        {"touching", square(0, 0, 100), square(100, 0, 100), 0},
        {"disjoint", square(0, 0, 100), square(300, 300, 10), 0},
        {"overlapping corner", square(0, 0, 100), square(50, 50, 100), 2500},
        {"contained", square(0, 0, 100), square(10, 10, 20), 400},
        {"triangle in square", Ring{{0, 0}, {100, 0}, {0, 100}}, square(0, 0, 100), 5000},
        {"vertical only", Ring{{5, 0}, {5, 10}}, square(0, 0, 100), 0},
        {"too few points", Ring{{5, 0}}, square(0, 0, 100), 0},
        {"empty", Ring{}, square(0, 0, 100), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sweep.overlap_area(c.a, c.b), c.area) << c.what;
        EXPECT_EQ(sweep.overlap_area(reversed(c.a), c.b), c.area) << c.what;
        EXPECT_EQ(sweep.overlap_area(c.a, reversed(c.b)), c.area) << c.what;
    }
    EXPECT_EQ(sweep.overlap_area(std::vector<Ring>{square(0, 0, 10), square(20, 0, 10)}, square(0, 0, 25)), 150);
    EXPECT_EQ(sweep.overlap_area(std::vector<Ring>{}, square(0, 0, 25)), 0);
}

TEST(CartoOverlapArea, CityScaleCoordinatesDoNotOverflow)
{
    // A diamond against a square far from the origin, at city coordinates of a million metres.
    Carto::OverlapAreaSweep sweep;
    const int o = 100000000;
    const Ring diamond{{o, o - 500000}, {o + 500000, o}, {o, o + 500000}, {o - 500000, o}};
    const Ring box = square(o - 500000, o - 500000, 1000000);
    EXPECT_EQ(sweep.overlap_area(diamond, box), 500000LL * 500000LL * 2);
    const Ring shifted = square(o, o, 1000000);
    EXPECT_EQ(sweep.overlap_area(diamond, shifted), 500000LL * 500000LL / 2);
}

TEST(CartoOverlapArea, RandomRectanglesAgainstTheirExactIntersection)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coordinate(-1000, 1000), extent(1, 800);
    Carto::OverlapAreaSweep sweep;
    for (int i = 0; i < 200; ++i) {
        const int ax = coordinate(random), ay = coordinate(random), aw = extent(random), ah = extent(random);
        const int bx = coordinate(random), by = coordinate(random), bw = extent(random), bh = extent(random);
        const Ring a{{ax, ay}, {ax + aw, ay}, {ax + aw, ay + ah}, {ax, ay + ah}};
        const Ring b{{bx, by}, {bx + bw, by}, {bx + bw, by + bh}, {bx, by + bh}};
        const std::int64_t w = std::max(0, std::min(ax + aw, bx + bw) - std::max(ax, bx));
        const std::int64_t h = std::max(0, std::min(ay + ah, by + bh) - std::max(ay, by));
        EXPECT_EQ(sweep.overlap_area(a, b), w * h);
    }
}

} // namespace
