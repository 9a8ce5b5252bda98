// The position marker and accuracy circle on the map's dynamic layers, over fake map components.
#include "location/position/MapElementLocation2.h"
#include "system/registry/Resolve.h"
#include "tests/location/position/FakeSources.h"

#include <gtest/gtest.h>

namespace {

using qzLocation::Data::Location;
using TestSupport::FakeLayer;

Location Fix(double accuracy, double longitude = 37.6, double latitude = 55.75)
{
    Location fix(longitude, latitude, accuracy);
    fix.method = Location::MethodSatellite;
    return fix;
}

Location Turned(double azimuth)
{
    Location fix = Fix(20);
    fix.hasEffectiveAzimuth = true;
    fix.effectiveAzimuth = {2, azimuth};
    return fix;
}

class PositionMarker : public ::testing::Test
{
protected:
    PositionMarker()
    {
        for (System::QZComponentBase* component :
             std::initializer_list<System::QZComponentBase*>{service_, map_, dynamics_, frame_, marker_})
            holders_.push_back(System::MakeComponentHolder(component));
        Resolve<Cartography::IMapElement>();   // initialises the marker: it subscribes to the service
        marker_->OnMapDataOpened();
    }

    FakeLayer& Arrow() { return *dynamics_->layers.value(QStringLiteral("gps_arrow")); }
    FakeLayer& Circle() { return *dynamics_->layers.value(QStringLiteral("gps_accuracy")); }

    TestSupport::FakeLocationService* service_ = new TestSupport::FakeLocationService;
    TestSupport::FakeCityMap* map_ = new TestSupport::FakeCityMap;
    TestSupport::FakeDynamics* dynamics_ = new TestSupport::FakeDynamics;
    TestSupport::FakeFrame* frame_ = new TestSupport::FakeFrame;
    ::Location::MapElementLocation2* marker_ = new ::Location::MapElementLocation2;
    std::vector<boost::shared_ptr<System::ComponentHolder>> holders_;
};

TEST_F(PositionMarker, ShowsFixesUpToTheGoodAccuracyInsideTheCity)
{
    EXPECT_EQ(Arrow().activations, 1);
    struct Case { const char* what; Location fix; bool shown; };
    const Case cases[] = {
        {"accuracy 3000", Fix(3000), true},
        {"accuracy 3000.5", Fix(3000.5), false},
        {"outside the city", Fix(20, 30.3, 59.9), false},
        {"inside again", Fix(20), true},
    };
    for (const Case& c : cases) {
        service_->Announce(c.fix);
        EXPECT_EQ(Arrow().objects.size(), c.shown ? 1 : 0) << c.what;
        EXPECT_EQ(Circle().objects.size(), c.shown ? 1 : 0) << c.what;
    }
    EXPECT_EQ(Circle().objects.first().radius, 2000);
    EXPECT_EQ(Arrow().lastStyle, QStringLiteral("dvg:gps_marker"));
    EXPECT_TRUE(marker_->GetObjectIds().contains(Arrow().objects.firstKey()));
    EXPECT_TRUE(marker_->GetObjectIds().contains(Circle().objects.firstKey()));
}

TEST_F(PositionMarker, TheMarkerTurnsOnlyBeyondFiveDegrees)
{
    service_->Announce(Turned(10.0));
    const unsigned int first = Arrow().objects.firstKey();
    service_->Announce(Turned(14.9));
    EXPECT_EQ(Arrow().objects.firstKey(), first);
    service_->Announce(Turned(15.5));
    const unsigned int turned = Arrow().objects.firstKey();
    EXPECT_NE(turned, first);
    EXPECT_FLOAT_EQ(*Arrow().objects.first().azimuth, 15.5f);
    // Losing the azimuth replaces the marker; so does moving.
    service_->Announce(Fix(20));
    EXPECT_NE(Arrow().objects.firstKey(), turned);
    EXPECT_FALSE(Arrow().objects.first().azimuth);
    EXPECT_EQ(Arrow().objects.size(), 1);
}

TEST_F(PositionMarker, TheCircleIsRemadeWithANewIdAndVanishesWhenTooSmallToSee)
{
    service_->Announce(Fix(20));
    const unsigned int first = Circle().objects.firstKey();
    service_->Announce(Fix(20));
    EXPECT_EQ(Circle().objects.firstKey(), first + 1);
    service_->Announce(Fix(0.004));
    EXPECT_TRUE(Circle().objects.isEmpty());
    frame_->position.scale = 2000;
    frame_->position.x = 1;
    service_->Announce(Fix(9));
    EXPECT_TRUE(Circle().objects.isEmpty());
    service_->Announce(Fix(10));
    ASSERT_EQ(Circle().objects.size(), 1);
    EXPECT_EQ(Circle().objects.first().radius, 1000);
}

TEST_F(PositionMarker, IndoorPlansHideTheMarkerAndTheCityMapBringsItBack)
{
    service_->Announce(Fix(20));
    marker_->OnIndoorPlanShowing();
    EXPECT_FALSE(marker_->IsShown());
    EXPECT_TRUE(Arrow().objects.isEmpty());
    service_->Announce(Fix(25));
    EXPECT_TRUE(Arrow().objects.isEmpty());
    marker_->OnMapFrameShownOutdoor();
    EXPECT_EQ(Arrow().objects.size(), 1);
    EXPECT_EQ(Circle().objects.first().radius, 2500);
}

TEST_F(PositionMarker, WithoutACityMapNothingIsDrawn)
{
    marker_->OnMapDataClosed();
    EXPECT_TRUE(marker_->GetObjectIds().isEmpty());
    EXPECT_EQ(marker_->GetDynamicLayerNames(), QStringList({QStringLiteral("gps_accuracy"), QStringLiteral("gps_arrow")}));
    const auto closedArrow = dynamics_->layers.value(QStringLiteral("gps_arrow"));
    service_->Announce(Fix(20));
    EXPECT_TRUE(closedArrow->objects.isEmpty());
    marker_->OnMapDataOpened();
    service_->Announce(Fix(20));
    EXPECT_EQ(Arrow().objects.size(), 1);
}

TEST(PositionMarkerAlone, HidingBeforeAnyMapOnlyClearsTheFlag)
{
    ::Location::MapElementLocation2 marker;
    marker.HideMarker();
    EXPECT_FALSE(marker.IsShown());
    marker.UpdateMarker(Fix(20));
}

} // namespace
