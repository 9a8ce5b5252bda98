#pragma once

#include "carto/geometry/GeometryRoutines.h"

#include <gtest/gtest.h>

// The point and squared distance a nearest-point question should answer.
struct NearestExpectation
{
    Carto::Point2d<int> point;
    long long distance2;
};

inline void expect_nearest(const Carto::NearestPoint& n, const NearestExpectation& e, int z)
{
    EXPECT_EQ(n.point, e.point);
    EXPECT_EQ(n.squared_distance, e.distance2);
    EXPECT_EQ(n.z, z);
}
