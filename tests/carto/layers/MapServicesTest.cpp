#include "carto/layers/LabelingCache.h"
#include "carto/layers/MapBoxClipper.h"
#include "carto/view/MapCoordinates.h"

#include "tests/carto/support/ViewDoubles.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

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

TEST(MapCoordinates, MetresAndMapLengths)
{
    const Carto::MapCoordinates coordinates;
    const struct
    {
        std::int32_t length;
        float metres;
    } exact[] = {{0, 0.0f}, {100, 1.0f}, {-100, -1.0f}, {250000, 2500.0f}, {-65536, -655.36f}};
    for (const auto& c : exact) {
        EXPECT_FLOAT_EQ(coordinates.to_meters(c.length), c.metres) << c.length;
        EXPECT_EQ(coordinates.from_meters(c.metres), c.length) << c.metres;
    }
    // Beyond what 16.16 holds: nothing at 65536 scene units and more, the extreme of the length's
    // own sign below that, nothing for a NaN or a length under one map unit.
    const float scene = Carto::g_mm_per_scene_unit / 1000.0f; // metres in a scene unit
    EXPECT_EQ(coordinates.from_meters(65536.0f * scene), 0);
    EXPECT_EQ(coordinates.from_meters(40000.0f * scene), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(coordinates.from_meters(-40000.0f * scene), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(coordinates.from_meters(std::nanf("")), 0);
    EXPECT_EQ(coordinates.from_meters(0.001f), 0);
}

} // namespace
