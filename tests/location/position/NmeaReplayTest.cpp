// The real NMEA position source replaying a log into the GPS location service.
#include "location/position/GpsLocationService.h"
#include "tests/location/position/PositionFixture.h"
#include "tests/support/TempHome.h"
#include "tests/support/WaitForEvents.h"
#include "tools/nmea_writer/nmea_writer.h"

#include <gtest/gtest.h>

namespace {

using qzLocation::Data::Location;

TEST(NmeaReplay, TheLogReachesTheGpsServiceWithAccuracySpeedAndCourse)
{
    // Samples of one second replay at once: the source paces by the log's own clock.
    std::vector<nmea_writer::sample> trip(3);
    for (std::size_t i = 0; i < trip.size(); ++i) {
        trip[i].time = 1797498000;
        trip[i].latitude = 55.75 + 0.0001 * static_cast<double>(i);
        trip[i].longitude = 37.62;
        trip[i].speed = 12.5;
        trip[i].course = 90;
        trip[i].hdop = 1.5;
    }
    TestSupport::TempHome home;
    const QString log = home.Write(QStringLiteral("drive.nmea"), QByteArray::fromStdString(nmea_writer::log(trip)));
    const QByteArray previous = qgetenv("QZ_NMEA_LOG");
    qputenv("QZ_NMEA_LOG", log.toLocal8Bit());

    TestSupport::ListenerLog listener;
    {
        ::Location::GpsLocationService gps;
        gps.AddListener(&listener);
        gps.Start();
        ASSERT_TRUE(gps.IsStarted());
        const auto validSeen = [&] {
            for (const Location& l : listener.locations)
                if (l.IsValid())
                    return true;
            return false;
        };
        ASSERT_TRUE(TestSupport::WaitForEvents(validSeen, 10000));
        gps.RemoveListener(&listener);
    }
    qputenv("QZ_NMEA_LOG", previous);

    Location fix;
    for (const Location& l : listener.locations)
        if (l.IsValid())
            fix = l;
    EXPECT_NEAR(fix.latitude().value, 55.75, 0.001);
    EXPECT_NEAR(fix.accuracy().value, 2 * 1.5 * 5.0, 1e-3);
    EXPECT_NEAR(fix.speed().value, 12.5, 0.05);
    EXPECT_NEAR(fix.direction().value, 90, 1e-3);
    EXPECT_DOUBLE_EQ(fix.fixTime().value, qzLocation::Data::OleDateFromSeconds(1797498000, false));
}

} // namespace
