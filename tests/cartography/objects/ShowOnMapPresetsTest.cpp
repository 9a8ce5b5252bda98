#include "cartography/objects/ShowOnMapPresets.h"

#include "ui/framework/SimpleButton.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Cartography {
namespace {

ViewScales Scales(float minScale, float maxScale, boost::optional<float> objectScale = boost::none)
{
    ViewScales scales;
    scales.minScale = minScale;
    scales.maxScale = maxScale;
    scales.objectScale = objectScale;
    return scales;
}

TEST(ShowOnMapPresetsTest, ObjectScaleAndItsNeighbours)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const boost::optional<float>& missing : {boost::optional<float>(), boost::optional<float>(0.0f),
                                                  boost::optional<float>(-5.0f), boost::optional<float>(nan)}) {
        EXPECT_EQ(GetObjectScale(Scales(100, 300, missing)), 4000.0f);
        EXPECT_EQ(GetDoubleObjectScale(Scales(100, 300, missing)), 8000.0f);
    }
    const ViewScales given = Scales(100, 300, 100.0f);
    EXPECT_EQ(GetObjectScale(given), 100.0f);
    EXPECT_EQ(GetCloserObjectScale(given), 95.0f);
    EXPECT_EQ(GetFartherObjectScale(given), 105.0f);
    EXPECT_EQ(GetDoubleObjectScale(given), 200.0f);
    EXPECT_FLOAT_EQ(GetWideObjectScale(given), 170.0f);  // B 300, O 100
    EXPECT_FLOAT_EQ(GetNearObjectScale(Scales(100, 300, 200.0f)), 190.0f);
}

TEST(ShowOnMapPresetsTest, PointAndDetailFloors)
{
    const struct
    {
        float minScale, point, detail;
    } cases[] = {
        {1000.0f, 3000.0f, 2420.0f},
        {2000.0f, 3000.0f, 2420.0f},  // 1.5 x A equals the floor
        {2420.0f, 3630.0f, 2420.0f},
        {4000.0f, 6000.0f, 4000.0f},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetPointScale(Scales(c.minScale, 1e6f)), c.point) << c.minScale;
        EXPECT_EQ(GetDetailScale(Scales(c.minScale, 1e6f)), c.detail) << c.minScale;
    }
}

TEST(ShowOnMapPresetsTest, TargetScaleByKind)
{
    const ViewScales scales = Scales(1000.0f, 50000.0f, 2000.0f);
    EXPECT_EQ(TargetScaleOfShowOnMapKind(1, scales, 7000.0f), 7000.0f);
    EXPECT_EQ(TargetScaleOfShowOnMapKind(2, scales, 7000.0f), 7000.0f * 1.3f);
    EXPECT_EQ(TargetScaleOfShowOnMapKind(3, scales, 7000.0f), GetCloserObjectScale(scales));
    EXPECT_EQ(TargetScaleOfShowOnMapKind(4, scales, 7000.0f), GetFartherObjectScale(scales));
    EXPECT_EQ(TargetScaleOfShowOnMapKind(5, scales, 7000.0f), 4000.0f);
    EXPECT_EQ(TargetScaleOfShowOnMapKind(6, scales, 7000.0f), GetWideObjectScale(scales));
    EXPECT_EQ(TargetScaleOfShowOnMapKind(7, scales, 7000.0f), GetNearObjectScale(scales));
    EXPECT_EQ(TargetScaleOfShowOnMapKind(8, scales, 7000.0f), 2420.0f);
    for (int kind : {9, 0, -1, 10})
        EXPECT_EQ(TargetScaleOfShowOnMapKind(kind, scales, 7000.0f), 1000.0f) << kind;
}

boost::shared_ptr<System::SimpleButton> Button()
{
    return boost::make_shared<System::SimpleButton>(nullptr, nullptr, System::SimpleButton::Params());
}

TEST(ShowOnMapPresetsTest, PointMenuFilter)
{
    const auto needsPoint = Button();
    const auto plain = Button();
    const auto unavailable = Button();
    unavailable->SetAvailable(false);
    PointMenuFilter filter;
    filter.validPointButtons = {needsPoint};

    filter.pointValid = true;
    EXPECT_FALSE(IsFilteredOut(filter, needsPoint));
    EXPECT_FALSE(IsFilteredOut(filter, plain));
    EXPECT_TRUE(IsFilteredOut(filter, unavailable));
    filter.pointValid = false;
    EXPECT_TRUE(IsFilteredOut(filter, needsPoint));
    EXPECT_FALSE(IsFilteredOut(filter, plain));
}

TEST(ShowOnMapPresetsTest, RecordsAsMade)
{
    const StepAccelerator pan(10.0f, 2500.0f, 700.0f, 350.0f);
    EXPECT_EQ(pan.factor, 1.0f);
    EXPECT_TRUE(pan.lastStep.isNull());
    EXPECT_TRUE(pan.rampStart.isNull());
    EXPECT_FALSE(MapViewSetup(0, 1, boost::none).initialPosition);
    const Carto::MapPosition position{1, 2, 3, 8000.0f, 0.5f};
    const MapViewSetup setup(1, 2, position);
    ASSERT_TRUE(setup.initialPosition);
    EXPECT_EQ(*setup.initialPosition, position);
    EXPECT_EQ(setup.trafficStyle, 1);
    EXPECT_EQ(setup.projection, 2);
}

} // namespace
} // namespace Cartography
