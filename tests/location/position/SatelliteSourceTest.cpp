// The platform position bridge and the satellite source over a phone whose positions the test pushes.
#include "location/position/QtMobilityLocationSingleton.h"
#include "location/position/SatelliteService.h"
#include "tests/location/position/PositionFixture.h"

#include <gmock/gmock.h>

namespace {

using qzLocation::Data::Location;
using testing::ElementsAre;

class SatelliteSource : public TestSupport::PositionPlatform
{
};

TEST_F(SatelliteSource, BridgeBuildsRecordsFromPlatformPositions)
{
    qzLocation::SatelliteService source;
    source.Start();
    Push(Position(55.75, 37.62, 12, 4.5, 30, 86400));
    const Location fix = source.GetLocation();
    EXPECT_EQ(fix.method, Location::MethodSatellite);
    EXPECT_DOUBLE_EQ(fix.latitude().value, 55.75);
    EXPECT_DOUBLE_EQ(fix.longitude().value, 37.62);
    EXPECT_DOUBLE_EQ(fix.accuracy().value, 12);
    // Ground speed stays in metres per second.
    EXPECT_FLOAT_EQ(fix.speed().value, 4.5);
    EXPECT_DOUBLE_EQ(fix.direction().value, 30);
    // 1970-01-02 00:00 UTC, whatever the time zone.
    EXPECT_DOUBLE_EQ(fix.fixTime().value, 25570.0);
    EXPECT_EQ(fix.RecordTimeSeconds(), now_);
    EXPECT_STREQ(fix.serviceName, "QtMobilitySatelliteService");
}

TEST_F(SatelliteSource, UnsetPlatformAttributesAreUnknownAndAFixWithoutAccuracyIsNotValid)
{
    qzLocation::SatelliteService source;
    source.Start();
    Push(Position(55.75, 37.62, NAN));
    const Location fix = source.GetLocation();
    EXPECT_TRUE(fix.accuracy().present);
    EXPECT_EQ(fix.accuracy().value, -1);
    EXPECT_EQ(fix.speed().value, -1);
    EXPECT_EQ(fix.verticalAccuracy().value, -1);
    EXPECT_FALSE(fix.altitude().present);
    EXPECT_FALSE(fix.IsValid());
}

TEST_F(SatelliteSource, MissingDirectionsAverageThePreviousOnesByTheirCount)
{
    qzLocation::SatelliteService source;
    source.Start();
    // North, then east, then north again: a1 = 0, a2 = 90, a3 = 0 degrees.
    const double path[][2] = {{55.0, 37.0}, {55.001, 37.0}, {55.001, 37.002}, {55.002, 37.002}};
    std::vector<double> directions;
    for (const auto& point : path) {
        Push(Position(point[0], point[1], 10));
        directions.push_back(source.GetLocation().direction().value);
    }
    ASSERT_EQ(directions.size(), 4u);
    EXPECT_EQ(directions[0], -1);   // no previous position yet
    EXPECT_EQ(directions[1], 0);    // empty history
    // History [0, a1]: (0 + 0) / 2.
    EXPECT_NEAR(directions[2], 0.0, 1e-4);
    // History [0, a1, 0, a2 = 90]: 90 / 4, not multiplied by 0.25 regardless of the count.
    EXPECT_NEAR(directions[3], 22.5, 0.01);
}

TEST_F(SatelliteSource, ADirectionOfZeroIsKept)
{
    qzLocation::SatelliteService source;
    source.Start();
    Push(Position(55.0, 37.0, 10, 3, 0));
    Push(Position(55.001, 37.001, 10, 3, 0));
    EXPECT_EQ(source.GetLocation().direction().value, 0);
}

TEST_F(SatelliteSource, WithoutARegisteredSourceFixesAreDropped)
{
    qzLocation::SatelliteService source;
    source.Start();
    qzLocation::QtMobilityLocationSingleton::Instance().SetSatelliteService(nullptr);
    Push(Position(55.0, 37.0, 10));
    EXPECT_FALSE(source.GetLocation().IsValid());
}

TEST_F(SatelliteSource, ListenersHearTheDataStateOnceAndEveryFix)
{
    TestSupport::ListenerLog log;
    qzLocation::SatelliteService source;
    source.AddListener(&log);
    source.Stop();   // never started: nobody hears anything
    source.Start();
    source.Start();
    Push(Position(55.0, 37.0, 10));
    Push(Position(55.0, 37.0, 10));
    source.Stop();
    source.Stop();
    EXPECT_THAT(log.events, ElementsAre("data false", "data true", "location", "location", "data false",
                                        "service false"));
    // Listeners get the fix as built; the kept one is named after the service.
    EXPECT_STREQ(log.locations[0].serviceName, "");
    EXPECT_TRUE(source.GetSignalSources()->empty());
}

TEST_F(SatelliteSource, RemovingAListenerRemovesItsFirstRegistrationOnly)
{
    TestSupport::ListenerLog log;
    qzLocation::SatelliteService source;
    source.AddListener(&log);
    source.AddListener(&log);
    source.RemoveListener(&log);
    source.Start();
    EXPECT_THAT(log.events, ElementsAre("data false"));
}

TEST_F(SatelliteSource, BeforeAnyFixTheCurrentLocationComesFromThePlatform)
{
    qzLocation::SatelliteService source;
    const Location empty = source.GetLocation();
    EXPECT_FALSE(empty.IsValid());
    EXPECT_TRUE(empty.accuracy().present);
    Phone()->Push(Position(55.5, 37.5, 40));   // known to the platform, not yet reported
    const Location current = source.GetCurrentLocation();
    EXPECT_EQ(current.method, Location::MethodSatellite);
    EXPECT_DOUBLE_EQ(current.latitude().value, 55.5);
}

class PhoneWithoutSatellites : public TestSupport::PositionPlatform
{
protected:
    PhoneWithoutSatellites() : PositionPlatform(true, false) {}
};

TEST_F(PhoneWithoutSatellites, SourceNeverStartsAndEveryStartResetsTheDataState)
{
    TestSupport::ListenerLog log;
    qzLocation::SatelliteService source;
    source.AddListener(&log);
    source.Start();
    source.Start();
    EXPECT_FALSE(source.IsStarted());
    EXPECT_FALSE(Phone()->IsUpdating());
    EXPECT_THAT(log.events, ElementsAre("data false", "data false"));
}

} // namespace
