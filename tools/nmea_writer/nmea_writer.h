#pragma once

#include <cstdint>
#include <string>
#include <vector>

// NMEA 0183 logs of trips through the demo city, for replaying as the phone's position source.
namespace nmea_writer {

// One second of a trip.
struct sample
{
    std::int64_t time = 0;      // seconds since 1970, UTC
    double latitude = 0;        // degrees
    double longitude = 0;       // degrees
    double speed = 0;           // metres per second
    double course = 0;          // degrees clockwise from north
    double hdop = 1.0;          // horizontal dilution of precision
    bool fix = true;            // false: the receiver has no fix this second
};

struct trip_options
{
    std::int64_t start = 1797498000;   // 2026-12-17 09:00:00 UTC
    // The demo city's south-west corner; the city reaches 30 km east and 25 km north.
    double origin_latitude = 55.60;
    double origin_longitude = 37.40;
};

// A drive through the city at town speeds, with a fix loss and recovery, a stretch of poor
// accuracy and a jump out of the city and back.
std::vector<sample> drive(const trip_options& options);
// A walk through the centre at walking pace, with a short fix loss.
std::vector<sample> walk(const trip_options& options);

// The sentence with "$", its "*hh" checksum and CR LF added to `body` (the text between them).
std::string sentence(const std::string& body);
// The GGA and RMC sentences of one second.
std::string sentences(const sample& s);
// A whole log.
std::string log(const std::vector<sample>& trip);

} // namespace nmea_writer
