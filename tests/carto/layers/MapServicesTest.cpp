#include "carto/layers/LabelingCache.h"
#include "carto/layers/MapBoxClipper.h"

#include "tests/carto/support/ViewDoubles.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using CartoTest::position;

TEST(MapBoxClipper, ClampsEachAxisIntoTheMapBox)
{
    CartoTest::ViewRig rig; // map box x −100000…100000, y −50000…50000, z 0…0
    rig.viewport.bounds = {-100000, -50000, -10, 100000, 50000, 10};
    const Carto::MapBoxClipper clipper(&rig.viewport);
    const float scale = rig.navigator.min_scale();
    struct Case
    {
        Carto::MapPosition in;
        Carto::MapPosition out;
    };
    const Case cases[] = {
        {position(0, 0, scale, 0.5f, 0), position(0, 0, scale, 0.5f, 0)},
        {position(100001, 0, scale), position(100000, 0, scale)},
        {position(-100001, 7, scale), position(-100000, 7, scale)},
        {position(5, 60000, scale, 1.0f, -11), position(5, 50000, scale, 1.0f, -10)},
        {position(100000, -50000, scale, 0.0f, 10), position(100000, -50000, scale, 0.0f, 10)}, // on the bounds
    };
    for (const Case& c : cases)
        EXPECT_EQ(clipper.clip(c.in), c.out) << c.in.x << ", " << c.in.y << ", " << c.in.z;
}

TEST(MapBoxClipper, ClampsTheScaleIntoTheNavigatorsRange)
{
    CartoTest::ViewRig rig;
    const Carto::MapBoxClipper clipper(&rig.viewport);
    const float smallest = rig.navigator.min_scale(), largest = rig.navigator.max_scale();
    ASSERT_LT(smallest, largest);
    EXPECT_EQ(clipper.clip_scale(smallest / 2), smallest);
    EXPECT_EQ(clipper.clip_scale(largest * 2), largest);
    const float between = (smallest + largest) / 2;
    EXPECT_EQ(clipper.clip_scale(between), between);
    EXPECT_EQ(clipper.clip(position(0, 0, largest * 3)).scale, largest);
}

TEST(LabelingCache, KeysAreExactScaleThenDensityAndTheFirstStateStays)
{
    Carto::LabelingCache cache;
    Carto::ILabelingCachePrivate& states = *cache.get_private();
    const auto a = boost::make_shared<tme::tmrender::labeling::LabelingCache>();
    const auto b = boost::make_shared<tme::tmrender::labeling::LabelingCache>();
    states.insert(a, 1000.0f, 96.0f);
    states.insert(b, 1000.0f, 192.0f);
    EXPECT_EQ(states.find(1000.0f, 96.0f), a);
    EXPECT_EQ(states.find(1000.0f, 192.0f), b);
    EXPECT_FALSE(states.find(2000.0f, 96.0f));
    EXPECT_FALSE(states.find(std::nextafter(1000.0f, 2000.0f), 96.0f)); // one bit off: a miss
    states.insert(b, 1000.0f, 96.0f);
    EXPECT_EQ(states.find(1000.0f, 96.0f), a);
}

} // namespace
