#include "tools/nmea_writer/nmea_writer.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace nmea_writer {

namespace {

constexpr double metres_per_degree = 111319.49;
constexpr double pi = 3.14159265358979323846;
constexpr double knots_per_mps = 1.0 / 0.514444;

// Walks legs of (course, speed, seconds) from a start point, one sample a second.
class trip_builder
{
public:
    trip_builder(const trip_options& options, double east, double north)
        : options_(options), east_(east), north_(north), time_(options.start) {}

    void leg(double course, double speed, int seconds, double hdop = 0.9, bool fix = true)
    {
        for (int i = 0; i < seconds; ++i) {
            east_ += std::sin(course * pi / 180) * speed;
            north_ += std::cos(course * pi / 180) * speed;
            push(course, speed, hdop, fix, 0, 0);
        }
    }

    // Samples `distance_degrees` north of the true track: a receiver that lost its way.
    void jump(double course, double speed, int seconds, double distance_degrees)
    {
        for (int i = 0; i < seconds; ++i) {
            east_ += std::sin(course * pi / 180) * speed;
            north_ += std::cos(course * pi / 180) * speed;
            push(course, speed, 1.2, true, distance_degrees, 0);
        }
    }

    std::vector<sample> samples;

private:
    void push(double course, double speed, double hdop, bool fix, double extra_lat, double extra_lon)
    {
        sample s;
        s.time = time_++;
        s.latitude = options_.origin_latitude + north_ / metres_per_degree + extra_lat;
        s.longitude = options_.origin_longitude
            + east_ / (metres_per_degree * std::cos(options_.origin_latitude * pi / 180)) + extra_lon;
        s.speed = speed;
        s.course = course;
        s.hdop = hdop;
        s.fix = fix;
        samples.push_back(s);
    }

    trip_options options_;
    double east_;
    double north_;
    std::int64_t time_;
};

std::string degrees_minutes(double value, int degree_digits)
{
    const double magnitude = std::fabs(value);
    const int degrees = static_cast<int>(magnitude);
    const double minutes = (magnitude - degrees) * 60;
    char text[32];
    std::snprintf(text, sizeof text, "%0*d%07.4f", degree_digits, degrees, minutes);
    return text;
}

} // namespace

std::vector<sample> drive(const trip_options& options)
{
    trip_builder trip(options, 2000, 3000);
    trip.leg(0, 0, 5);            // waiting at the start
    trip.leg(45, 8, 20);          // pulling away
    trip.leg(45, 14, 60);         // north-east at 50 km/h
    trip.leg(90, 16, 60);         // east along an avenue
    trip.leg(90, 16, 40, 0.9, false);   // through a tunnel: no fix
    trip.leg(90, 16, 30);         // fix again
    trip.leg(0, 12, 45, 25.0);    // between tall buildings: poor accuracy
    trip.jump(0, 12, 8, 2.0);     // the receiver jumps far out of the city
    trip.leg(0, 12, 30);          // and comes back
    trip.leg(315, 10, 40);
    trip.leg(0, 0, 10);           // parked
    return trip.samples;
}

std::vector<sample> walk(const trip_options& options)
{
    trip_builder trip(options, 15000, 12000);
    trip.leg(0, 0, 5, 1.5);
    trip.leg(30, 1.4, 120, 1.5);
    trip.leg(120, 1.3, 90, 1.5);
    trip.leg(120, 1.3, 20, 1.5, false);   // indoors
    trip.leg(200, 1.4, 90, 3.0);
    trip.leg(0, 0, 10, 1.5);
    return trip.samples;
}

std::string sentence(const std::string& body)
{
    unsigned char checksum = 0;
    for (char c : body)
        checksum ^= static_cast<unsigned char>(c);
    char tail[8];
    std::snprintf(tail, sizeof tail, "*%02X\r\n", checksum);
    return "$" + body + tail;
}

std::string sentences(const sample& s)
{
    const std::time_t t = static_cast<std::time_t>(s.time);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char clock[16];
    std::snprintf(clock, sizeof clock, "%02d%02d%02d.00", tm.tm_hour, tm.tm_min, tm.tm_sec);
    char date[8];
    std::snprintf(date, sizeof date, "%02d%02d%02d", tm.tm_mday, tm.tm_mon + 1, tm.tm_year % 100);
    if (!s.fix) {
        return sentence(std::string("GPGGA,") + clock + ",,,,,0,00,,,M,,M,,")
            + sentence(std::string("GPRMC,") + clock + ",V,,,,,,," + date + ",,,N");
    }
    const std::string lat = degrees_minutes(s.latitude, 2) + (s.latitude >= 0 ? ",N" : ",S");
    const std::string lon = degrees_minutes(s.longitude, 3) + (s.longitude >= 0 ? ",E" : ",W");
    char gga[128];
    std::snprintf(gga, sizeof gga, "GPGGA,%s,%s,%s,1,08,%.1f,150.0,M,14.0,M,,", clock, lat.c_str(), lon.c_str(), s.hdop);
    char rmc[128];
    std::snprintf(rmc, sizeof rmc, "GPRMC,%s,A,%s,%s,%.1f,%.1f,%s,,,A", clock, lat.c_str(), lon.c_str(),
                  s.speed * knots_per_mps, s.course, date);
    return sentence(gga) + sentence(rmc);
}

std::string log(const std::vector<sample>& trip)
{
    std::string text;
    for (const sample& s : trip)
        text += sentences(s);
    return text;
}

} // namespace nmea_writer
