// The NMEA logs of the demo trips, read by the same parser as the replaying position source.
#include "platform/PositionSources.h"
#include "tools/nmea_writer/nmea_writer.h"

#include <QNmeaPositionInfoSource>

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace {

// The platform's NMEA source with its sentence parser opened up.
class Parser : public QNmeaPositionInfoSource
{
public:
    Parser() : QNmeaPositionInfoSource(SimulationMode)
    {
        setUserEquivalentRangeError(Platform::NmeaLogPositionSources::kUserEquivalentRangeError);
    }
    // The position of one sentence; without a coordinate when it carries no fix. A GGA sentence
    // has no date: the source takes it from the last RMC sentence.
    QGeoPositionInfo Parse(const std::string& sentence)
    {
        QGeoPositionInfo info;
        bool hasFix = false;
        if (!parsePosInfoFromNmeaData(sentence.data(), static_cast<int>(sentence.size()), &info, &hasFix) || !hasFix)
            return QGeoPositionInfo();
        return info;
    }
    static bool HasFix(const QGeoPositionInfo& info) { return info.coordinate().isValid(); }
};

std::pair<std::string, std::string> Split(const std::string& both)
{
    const auto cut = both.find('$', 1);
    return {both.substr(0, cut), both.substr(cut)};
}

TEST(NmeaLog, SentencesCarryTheirChecksumAndParseBackToTheSample)
{
    EXPECT_EQ(nmea_writer::sentence("GPGGA,1"), "$GPGGA,1*4B\r\n");
    nmea_writer::sample s;
    s.time = 1797498000;
    s.latitude = 55.75;
    s.longitude = 37.62;
    s.speed = 14;
    s.course = 45;
    s.hdop = 2.0;
    Parser parser;
    const auto [gga, rmc] = Split(nmea_writer::sentences(s));
    const QGeoPositionInfo fromGga = parser.Parse(gga);
    ASSERT_TRUE(Parser::HasFix(fromGga));
    EXPECT_NEAR(fromGga.coordinate().latitude(), 55.75, 1e-6);
    EXPECT_NEAR(fromGga.coordinate().longitude(), 37.62, 1e-6);
    // Qt's accuracy: twice the HDOP times the range error.
    EXPECT_NEAR(fromGga.attribute(QGeoPositionInfo::HorizontalAccuracy), 20.0, 1e-6);
    const QGeoPositionInfo fromRmc = parser.Parse(rmc);
    ASSERT_TRUE(Parser::HasFix(fromRmc));
    EXPECT_NEAR(fromRmc.attribute(QGeoPositionInfo::GroundSpeed), 14.0, 0.05);
    EXPECT_NEAR(fromRmc.attribute(QGeoPositionInfo::Direction), 45.0, 1e-6);
    EXPECT_EQ(fromRmc.timestamp().toSecsSinceEpoch(), 1797498000);
}

TEST(NmeaLog, TheDriveLosesItsFixHasPoorAccuracyAndJumpsOutOfTheCity)
{
    const nmea_writer::trip_options options;
    const auto drive = nmea_writer::drive(options);
    Parser parser;
    int lost = 0, poor = 0, outside = 0, fixes = 0;
    for (const auto& s : drive) {
        const QGeoPositionInfo info = parser.Parse(Split(nmea_writer::sentences(s)).first);
        if (!Parser::HasFix(info)) {
            ++lost;
            continue;
        }
        ++fixes;
        if (info.attribute(QGeoPositionInfo::HorizontalAccuracy) > 100)
            ++poor;
        if (info.coordinate().latitude() > options.origin_latitude + 0.5)
            ++outside;
    }
    EXPECT_EQ(lost, 40);
    EXPECT_EQ(poor, 45);
    EXPECT_EQ(outside, 8);
    EXPECT_GT(fixes, 300);
    // Consecutive seconds throughout, so a replay keeps the trip's pace.
    for (std::size_t i = 1; i < drive.size(); ++i)
        ASSERT_EQ(drive[i].time, drive[i - 1].time + 1);
    EXPECT_FALSE(nmea_writer::walk(options).empty());
}

} // namespace
