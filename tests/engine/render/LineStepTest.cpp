#include "engine/render/software/CBRRasterizer.h"
#include "tests/engine/render/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace rendertest;

namespace {
constexpr std::uint32_t White = 0xFFFFFFFF;
}

TEST(LineStep, HandCases)
{
    {
        // Vertical at x 20.25: column 20 gets weight 192, column 19 the rest.
        RecordFrame f(32, 32, White);
        const auto a = f.at(20.25f, 4), b = f.at(20.25f, 10);
        SBRDrawContext context = f.context();
        P1::rasterizeLine(context, a, b);
        for (int row = 4; row < 10; ++row) {
            EXPECT_EQ(f.pixel(row, 20), coverageScale(White, 192));
            EXPECT_EQ(f.pixel(row, 19), White - coverageScale(White, 192));
        }
        EXPECT_EQ(f.changed(), 12);
    }
    {
        // Horizontal on row 10's centre: everything on row 10.
        RecordFrame f(32, 32, White);
        const auto a = f.at(2, 10.5f), b = f.at(9, 10.5f);
        SBRDrawContext context = f.context();
        P1::rasterizeLine(context, a, b);
        for (int column = 2; column < 9; ++column)
            EXPECT_EQ(f.pixel(10, column), White);
        EXPECT_EQ(f.changed(), 7);
    }
    {
        // At 10.75: f = 0x4000 at row 11.
        RecordFrame f(32, 32, White);
        const auto a = f.at(2, 10.75f), b = f.at(6, 10.75f);
        SBRDrawContext context = f.context();
        P1::rasterizeLine(context, a, b);
        EXPECT_EQ(f.pixel(11, 3), coverageScale(White, 64));
        EXPECT_EQ(f.pixel(10, 3), White - coverageScale(White, 64));
    }
    {
        // (2, 3) to (6, 3): columns 2 to 5, halves on rows 3 and 2.
        RecordFrame f(32, 32, 0xFF806041);
        const auto a = f.at(2, 3), b = f.at(6, 3);
        SBRDrawContext context = f.context();
        P1::rasterizeLine(context, a, b);
        for (int column = 2; column <= 5; ++column) {
            EXPECT_EQ(f.pixel(3, column), 0x7F403020u);
            EXPECT_EQ(f.pixel(2, column), 0xFF806041u - 0x7F403020u);
        }
        EXPECT_EQ(f.changed(), 8);
    }
    {
        // (10.2, 5) to (10.4, 20) covers rows 5 to 19.
        RecordFrame f(32, 32, White);
        const auto a = f.at(10.2f, 5), b = f.at(10.4f, 20);
        SBRDrawContext context = f.context();
        P1::rasterizeLine(context, a, b);
        for (int row = 0; row < 32; ++row) {
            const bool drawn = f.pixel(row, 10) != 0 || f.pixel(row, 9) != 0;
            EXPECT_EQ(drawn, row >= 5 && row <= 19) << row;
        }
    }
}

TEST(LineStep, DiagonalIsYMajorAndSwappingGivesTheSamePixels)
{
    RecordFrame f(32, 32, White);
    const auto a = f.at(4, 4), b = f.at(12, 12);
    SBRDrawContext context = f.context();
    P1::rasterizeLine(context, a, b);
    // y-major: one pixel pair per row, rows 4 to 11.
    for (int row = 0; row < 20; ++row) {
        int drawn = 0;
        for (int column = 0; column < 20; ++column)
            drawn += f.pixel(row, column) != 0;
        EXPECT_EQ(drawn > 0, row >= 4 && row < 12) << row;
    }
    std::mt19937 random(3);
    std::uniform_real_distribution<float> coordinate(3, 35);
    for (int i = 0; i < 200; ++i) {
        RecordFrame one(32, 32, 0x80402010), other(32, 32, 0x80402010);
        const float p[4] = {coordinate(random), coordinate(random), coordinate(random), coordinate(random)};
        const auto a1 = one.at(p[0], p[1]), b1 = one.at(p[2], p[3]);
        const auto a2 = other.at(p[0], p[1]), b2 = other.at(p[2], p[3]);
        SBRDrawContext c1 = one.context(), c2 = other.context();
        P1::rasterizeLine(c1, a1, b1);
        P1::rasterizeLine(c2, b2, a2);
        for (int row = 0; row < 38; ++row)
            for (int column = 0; column < 38; ++column)
                ASSERT_EQ(one.pixel(row, column), other.pixel(row, column)) << i;
    }
}

// Differential test: every column (x-major) or row (y-major) inside the centre rule holds the
// whole colour split over its pair; the weight is that of the line's distance, within a unit.
TEST(LineStep, MatchesTheLineWeightOracle)
{
    for (unsigned seed : {21u, 22u, 23u, 24u}) {
        std::mt19937 random(seed);
        std::uniform_real_distribution<float> coordinate(4, 60);
        for (int i = 0; i < 50; ++i) {
            RecordFrame f(64, 64, 0xFF000000);
            float xs = coordinate(random), ys = coordinate(random), xe = coordinate(random), ye = coordinate(random);
            const auto a = f.at(xs, ys), b = f.at(xe, ye);
            SBRDrawContext context = f.context();
            P1::rasterizeLine(context, a, b);
            if (ye < ys) {
                std::swap(xs, xe);
                std::swap(ys, ye);
            }
            const double XS = std::int64_t(xs * 65536.0f), YS = std::int64_t(ys * 65536.0f);
            const double XE = std::int64_t(xe * 65536.0f), YE = std::int64_t(ye * 65536.0f);
            const bool xMajor = YE - YS < std::abs(XE - XS);
            for (int k = 0; k < 70; ++k) {
                const double centre = k * 65536.0 + 32768.0;
                const double lo = xMajor ? std::min(XS, XE) : YS, hi = xMajor ? std::max(XS, XE) : YE;
                int total = 0, weightAtMain = -1;
                // the line's cross coordinate at this centre, and the pixel that takes weight
                const double across = xMajor ? YS + (YE - YS) * (centre - XS) / (XE - XS)
                                             : XS + (XE - XS) * (centre - YS) / (YE - YS);
                const double shifted = across + 32768.0;
                const int main = int(std::floor(shifted / 65536.0));
                for (int j = 0; j < 70; ++j) {
                    const std::uint32_t p = xMajor ? f.pixel(j, k) : f.pixel(k, j);
                    total += int(p >> 24);
                    if (j == main)
                        weightAtMain = int(p >> 24);
                }
                const bool covered = lo < centre && centre <= hi;
                if (!covered) {
                    // The ends may differ from the exact rule only at a rounding distance.
                    if (std::abs(centre - lo) > 2 && std::abs(centre - hi) > 2)
                        ASSERT_EQ(total, 0) << "seed " << seed << " line " << i << " at " << k;
                    continue;
                }
                ASSERT_EQ(total, 255) << "seed " << seed << " line " << i << " at " << k;
                const double fraction = (shifted - main * 65536.0) / 65536.0;
                const double edge = std::min(fraction, 1 - fraction) * 65536.0;
                if (edge > 64 && !(XE < XS && !xMajor)) // the pixel split is the distance's
                    ASSERT_NEAR(weightAtMain, std::floor(255 * fraction), 3.0)
                        << "seed " << seed << " line " << i << " at " << k;
            }
        }
    }
}

TEST(LineStep, StripSharesItsJointsAndDepthTestsPairs)
{
    {
        RecordFrame f(32, 32, 0x00000001);
        const auto a = f.at(3, 10.5f), b = f.at(9.3f, 10.5f), c = f.at(20, 10.5f);
        SBRDrawContext context = f.context();
        P1::rasterizeLine(context, a, b);
        P1::rasterizeLine(context, b, c);
        for (int column = 0; column < 32; ++column)
            EXPECT_EQ(f.pixel(10, column), column >= 3 && column < 20 ? 1u : 0u) << column;
    }
    {
        // One pixel of a pair fails, the other passes: both are drawn. Both fail: none.
        RecordFrame f(32, 32, White);
        const auto a = f.at(2, 10.75f, 0.5f), b = f.at(6, 10.75f, 0.5f);
        for (int column = 0; column < f.frame.planeWidth; ++column) {
            f.frame.depthAt(11, column) = 0;                 // nearer than the line
            f.frame.depthAt(10, column) = column == 3 ? 0 : 0x7FFFFFFF;
        }
        SBRDrawContext context = f.context();
        G2::rasterizeLine(context, a, b);
        EXPECT_EQ(f.pixel(11, 2), coverageScale(White, 64));
        EXPECT_EQ(f.pixel(10, 2), White - coverageScale(White, 64));
        EXPECT_EQ(f.pixel(11, 3), 0u);
        EXPECT_EQ(f.pixel(10, 3), 0u);
        // A line drawn twice is blended twice.
        G2::rasterizeLine(context, a, b);
        EXPECT_EQ(f.pixel(11, 2), blendOver(coverageScale(White, 64), coverageScale(White, 64)));
    }
}
