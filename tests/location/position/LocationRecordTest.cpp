// The location record: validity, distance, longitude normalisation and the OLE date conversions.
#include "core/common/Location.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>

namespace {

using qzLocation::Data::CalendarTime;
using qzLocation::Data::Location;

Location Point(double longitude, double latitude, double accuracy)
{
    return Location(longitude, latitude, accuracy);
}

Location Complete()
{
    Location location = Point(37.6, 55.75, 10);
    Location::Set(location.speed(), 3);
    Location::Set(location.direction(), 90);
    Location::Set(location.fixTime(), 40000.5);
    location.recordTime = 40000.5;
    return location;
}

TEST(LocationRecord, ValidNeedsCoordinatesAndAPositiveAccuracy)
{
    struct Case { const char* what; Location location; bool valid; };
    Location noAccuracy;
    Location::Set(noAccuracy.latitude(), 55);
    Location::Set(noAccuracy.longitude(), 37);
    const Case cases[] = {
        {"empty", Location(), false},
        {"no accuracy", noAccuracy, false},
        {"accuracy 0", Point(37, 55, 0), false},
        {"accuracy -1", Point(37, 55, -1), false},
        {"accuracy 0.01", Point(37, 55, 0.01), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.location.IsValid(), c.valid) << c.what;
}

TEST(LocationRecord, CompleteNeedsSpeedADirectionAFixTimeAndNoAging)
{
    EXPECT_TRUE(Complete().IsComplete());
    Location noDirection = Complete();
    Location::Set(noDirection.direction(), -1);
    EXPECT_FALSE(noDirection.IsComplete());
    Location degraded = Complete();
    degraded.degraded = true;
    EXPECT_FALSE(degraded.IsComplete());
    Location noRecordTime = Complete();
    noRecordTime.recordTime = 0;
    EXPECT_FALSE(noRecordTime.IsComplete());
}

TEST(LocationRecord, ResetKeepsTheEffectiveAzimuth)
{
    Location location = Complete();
    location.hasEffectiveAzimuth = true;
    location.effectiveAzimuth = {2, 45.0};
    location.method = Location::MethodSatellite;
    location.Reset();
    EXPECT_FALSE(location.IsValid());
    EXPECT_EQ(location.method, 0);
    EXPECT_EQ(location.recordTime, 0);
    EXPECT_TRUE(location.hasEffectiveAzimuth);
    EXPECT_EQ(location.effectiveAzimuth.source, 2);
}

TEST(LocationRecord, NetworkMethodsAreCellWifiIpAndNetworks)
{
    for (int method = 0; method <= 7; ++method) {
        Location location;
        location.method = method;
        EXPECT_EQ(location.IsNetworkMethod(), method >= 2 && method <= 5) << method;
    }
}

TEST(LocationRecord, LongitudeIsBroughtIntoRange)
{
    const double cases[][2] = {{540, 180}, {-190, 170}, {180, 180}, {-180, -180}, {190, -170}, {10, 10}};
    for (const auto& c : cases) {
        Location location;
        location.SetLongitude(c[0]);
        EXPECT_DOUBLE_EQ(location.longitude().value, c[1]) << c[0];
    }
}

TEST(LocationRecord, DistanceIsEquirectangularAndZeroForInvalidFixes)
{
    const double expected = 0.01 * 6378100 * 0.017453292519943295;
    EXPECT_NEAR(Point(37.6, 55.75, 10).Distance(Point(37.6, 55.76, 10)), expected, 1e-6);
    EXPECT_GT(expected, 1100);
    EXPECT_EQ(Location::Distance(Point(37.6, 55.75, 10), Location()), 0);
    // Across the date line the short way round counts.
    EXPECT_NEAR(Point(179.99, 0, 10).Distance(Point(-179.99, 0, 10)), 0.02 * 6378100 * 0.017453292519943295, 1e-3);
}

TEST(LocationRecord, OleDatesConvertBothWays)
{
    CalendarTime epoch;
    epoch.year = 1899; epoch.month = 12; epoch.day = 30;
    EXPECT_DOUBLE_EQ(qzLocation::Data::ToOleDate(epoch), 0.0);
    CalendarTime noon;
    noon.year = 1900; noon.month = 1; noon.day = 1; noon.hour = 12;
    EXPECT_DOUBLE_EQ(qzLocation::Data::ToOleDate(noon), 2.5);

    CalendarTime when;
    when.year = 2026; when.month = 12; when.day = 17; when.hour = 9; when.minute = 5; when.second = 42;
    const CalendarTime back = qzLocation::Data::FromOleDate(qzLocation::Data::ToOleDate(when));
    EXPECT_EQ(back.year, 2026);
    EXPECT_EQ(back.month, 12);
    EXPECT_EQ(back.day, 17);
    EXPECT_EQ(back.hour, 9);
    EXPECT_EQ(back.minute, 5);
    EXPECT_EQ(back.second, 42);
}

TEST(LocationRecord, FixTimeSecondsReadTheFixTimeAsUtc)
{
    Location location;
    EXPECT_EQ(location.FixTimeSeconds(), 0);
    Location::Set(location.fixTime(), 25569.0);
    EXPECT_EQ(location.FixTimeSeconds(), 0);
    Location::Set(location.fixTime(), 25569.5);
    EXPECT_EQ(location.FixTimeSeconds(), 12 * 3600);
    EXPECT_DOUBLE_EQ(qzLocation::Data::OleDateFromSeconds(86400, false), 25570.0);
}

TEST(LocationRecord, RecordTimeRoundTripsThroughLocalTime)
{
    const std::int64_t now = 1797500000;   // December 2026
    Location location;
    location.recordTime = qzLocation::Data::OleDateFromSeconds(now, true);
    EXPECT_EQ(location.RecordTimeSeconds(), now);
}

} // namespace
