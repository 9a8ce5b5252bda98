#include "system/objects/SpatialObject.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

using System::SpatialObject;
using System::SpatialPoint;
using System::SpatialRect;

namespace {
constexpr std::int32_t kMax = 2147483647;
constexpr std::int32_t kMin = -2147483647 - 1;
} // namespace

TEST(SpatialObject, CentreAndDistance)
{
    const struct
    {
        SpatialRect rect;
        SpatialPoint centre;
        SpatialPoint from;
        std::int32_t distance;
    } cases[] = {
        {{0, 0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0},
        {{-3, -3, 0, 0}, {-1, -1, 0}, {-1, -1, 0}, 0},
        {{3, 4, 3, 4}, {3, 4, 0}, {0, 0, 0}, 5},
        {{0, 0, 2, 2}, {1, 1, 0}, {0, 0, 0}, 1},
        {{kMax - 1, kMax - 1, kMax - 1, kMax - 1}, {kMax - 1, kMax - 1, 0}, {kMin, kMin, 0}, kMax},
        {{kMax - 2, 0, kMax, 0}, {kMax - 1, 0, 0}, {kMax - 1, 0, 0}, 0},
    };
    for (const auto& c : cases) {
        const SpatialObject object(c.rect);
        EXPECT_EQ(object.GetCenter(), c.centre) << c.rect.minX;
        EXPECT_EQ(object.GetNearestPoint(c.from), c.centre);
        EXPECT_EQ(object.GetDistance(c.from), c.distance) << c.rect.minX;
    }
    const SpatialObject point(7, -3);
    EXPECT_EQ(point.GetRect(), (SpatialRect{7, -3, 7, -3}));
    EXPECT_EQ(point.GetCenter(), (SpatialPoint{7, -3, 0}));
}

TEST(SpatialObject, ExtendCoversBothUnlessOneIsUnset)
{
    SpatialObject object;
    object.Extend(boost::make_shared<SpatialObject>(SpatialRect{10, 10, 20, 20}));
    EXPECT_EQ(object.GetRect(), (SpatialRect{0, 0, 20, 20}));

    const SpatialRect unset{kMax, kMax, 5, 5};
    object.Extend(boost::make_shared<SpatialObject>(unset));
    EXPECT_EQ(object.GetRect(), (SpatialRect{0, 0, 20, 20}));
    object.Extend(nullptr);
    EXPECT_EQ(object.GetRect(), (SpatialRect{0, 0, 20, 20}));

    SpatialObject empty(unset);
    empty.Extend(boost::make_shared<SpatialObject>(SpatialRect{1, 2, kMax, kMax}));
    EXPECT_EQ(empty.GetRect(), (SpatialRect{1, 2, kMax, kMax}));
}
