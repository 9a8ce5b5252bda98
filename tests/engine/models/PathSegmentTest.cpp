#include "engine/models/SPathSegment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <type_traits>

using tme::tmrender::SPathSegment;

static_assert(sizeof(SPathSegment) == 4 * sizeof(float) && std::is_standard_layout<SPathSegment>::value,
              "a path piece is four floats and nothing else");

TEST(PathSegments, AcceptPointsWhoseParameterLiesWithinOneOfTheCentre)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float big = std::numeric_limits<float>::max();
    const float slightlyOver = 1.0f + 1.0f / 4096.0f; // its square is not a float
    struct Case
    {
        SPathSegment piece;
        float x, y;
        bool accepted;
        float t;
    };
    const Case cases[] = {
        {{0, 0, 1, 0}, 1, 0, true, 1},
        {{0, 0, 1, 0}, -1, 0, true, -1},
        {{0, 0, 1, 0}, 1.5f, 0, false, 0},
        {{0, 0, 1, 0}, 0.5f, 100, true, 0.5f}, // the sideways distance plays no part
        {{0, 0, 2, 0}, 1, 0, false, 0},        // on a long piece, yet t = 2
        {{0, 0, 2, 0}, 0.5f, 0, true, 1},
        {{0, 0, 0.5f, 0}, 2, 0, true, 1},      // beyond a short piece's end
        {{3, 4, 0, 0}, -1e30f, 7, true, 0},    // a piece without length takes every finite point
        {{1, 1, 0, 1}, 5, 1.25f, true, 0.25f},
        {{0, 0, 1, 0}, nan, 0, false, 0},
        {{nan, 0, 1, 0}, 0, 0, false, 0},
        {{0, 0, 0, nan}, 0, 0, false, 0},
        {{0, 0, big, 0}, big, 0, false, 0},    // t overflows to infinity
        {{0, 0, -big, 0}, big, 0, false, 0},
        // Each product is rounded before the sum: 1 + 2^-11, less 1.
        {{0, 0, slightlyOver, 1}, slightlyOver, -1, true, 1.0f / 2048.0f},
    };
    for (const Case& c : cases) {
        const tmmath::vector2r point{c.x, c.y};
        float t = 42.0f;
        EXPECT_EQ(c.piece.segmentParameter(point, &t), c.accepted) << c.x << " " << c.y;
        EXPECT_EQ(t, c.accepted ? c.t : 42.0f) << c.x << " " << c.y; // nothing written on false
        EXPECT_EQ(c.piece.segmentParameter(point, nullptr), c.accepted) << c.x << " " << c.y;
    }
}
