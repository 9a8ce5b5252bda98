#pragma once

#include <QMetaType>

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace qzLocation {
namespace Data {

// A calendar value as the OLE date conversions read and write it; every field 16-bit unsigned.
struct CalendarTime
{
    std::uint16_t year = 0;
    std::uint16_t month = 0;       // 1 to 12
    std::uint16_t dayOfWeek = 0;   // not used by the conversions
    std::uint16_t day = 0;         // 1 to 31
    std::uint16_t hour = 0;
    std::uint16_t minute = 0;
    std::uint16_t second = 0;
    std::uint16_t millisecond = 0;
};

// OLE Automation dates: days since 1899-12-30 00:00, the fraction the time of day.
double ToOleDate(const CalendarTime& time);
// Dates before 1899-12-30 are not supported; seconds come out whole, milliseconds 0.
CalendarTime FromOleDate(double date);
// Seconds since 1970 as UTC (`local` false) or local wall-clock (`local` true) calendar time,
// turned into an OLE date with millisecond 0.
double OleDateFromSeconds(std::int64_t seconds, bool local);

// One position fix: a plain value passed by copy. Optional values are a presence flag and a
// value; an absent value is never read. Speeds are metres per second; times are OLE dates,
// `fixTime` in UTC and `recordTime` in local wall-clock time.
class Location
{
public:
    struct Optional
    {
        bool present = false;
        double value = 0;
    };

    struct EffectiveAzimuth
    {
        std::int32_t source = 0;   // 0 none, 1 the fix's direction, 2 the compass
        double azimuth = 0.0;      // degrees
    };

    enum Method {
        MethodNone = 0,
        MethodSatellite = 1,
        MethodCell = 2,
        MethodWifi = 3,
        MethodIp = 4,
        MethodNetwork = 5,
        MethodPlatform = 6,
        MethodManual = 7,
    };

    // Places of the eight optional values in `values`.
    static constexpr int kLatitude = 0;
    static constexpr int kLongitude = 1;
    static constexpr int kAltitude = 2;
    static constexpr int kDirection = 3;        // degrees clockwise from north; -1: none reported
    static constexpr int kSpeed = 4;            // metres per second
    static constexpr int kFixTime = 5;
    static constexpr int kAccuracy = 6;         // horizontal radius in metres; -1: none reported
    static constexpr int kVerticalAccuracy = 7;

    // The empty record: nothing present, method 0, record time 0.
    Location();
    // A point record: longitude, latitude and accuracy present (longitude first).
    Location(double longitude, double latitude, double accuracy);

    std::int32_t method = 0;
    const char* serviceName = "";   // static text, never owned
    Optional values[8];
    bool hasEffectiveAzimuth = false;
    EffectiveAzimuth effectiveAzimuth;
    double recordTime = 0;          // 0: never set
    bool degraded = false;
    std::int32_t satellites = 0;

    Optional& latitude() { return values[kLatitude]; }
    Optional& longitude() { return values[kLongitude]; }
    Optional& altitude() { return values[kAltitude]; }
    Optional& direction() { return values[kDirection]; }
    Optional& speed() { return values[kSpeed]; }
    Optional& fixTime() { return values[kFixTime]; }
    Optional& accuracy() { return values[kAccuracy]; }
    Optional& verticalAccuracy() { return values[kVerticalAccuracy]; }
    const Optional& latitude() const { return values[kLatitude]; }
    const Optional& longitude() const { return values[kLongitude]; }
    const Optional& altitude() const { return values[kAltitude]; }
    const Optional& direction() const { return values[kDirection]; }
    const Optional& speed() const { return values[kSpeed]; }
    const Optional& fixTime() const { return values[kFixTime]; }
    const Optional& accuracy() const { return values[kAccuracy]; }
    const Optional& verticalAccuracy() const { return values[kVerticalAccuracy]; }

    // Stores `value` as a present optional (no check).
    static void Set(Optional& field, double value) { field = {true, value}; }

    // Clears everything but the effective azimuth.
    void Reset();
    // Coordinates present and an accuracy above 0.
    bool IsValid() const;
    // Valid, with speed, a direction of 0 or more, a fix time, not degraded and a record time.
    bool IsComplete() const;
    // Methods 2 to 5: cell, WiFi, IP, networks.
    bool IsNetworkMethod() const;
    // Stores the longitude brought into [-180, 180].
    void SetLongitude(double longitude);
    // Seconds since 1970 of the fix time read as UTC; 0 without a fix time.
    std::int32_t FixTimeSeconds() const;
    // Seconds since 1970 of the record time read as local time.
    std::int32_t RecordTimeSeconds() const;
    // Metres between the two fixes; 0 when either is not valid.
    double Distance(const Location& other) const;
    static double Distance(const Location& a, const Location& b);

    // A shared empty record.
    static const Location null;
};

// Brings a longitude into [-180, 180] by steps of 360; both ends stay as they are.
double NormalizeLongitude(double longitude);

// One signal source (satellite) of a position source.
struct SignalSource
{
    struct OptionalInt
    {
        bool present = false;
        std::int32_t value = 0;
    };
    std::wstring name;
    std::int32_t id = 0;
    OptionalInt value1;
    OptionalInt value2;
    Location::Optional value3;
    OptionalInt value4;
    bool inUse = false;
};

using SignalSources = std::vector<SignalSource>;
// A list copy that the receiver may keep.
using SignalSourcesSharedPtr = boost::shared_ptr<SignalSources>;

} // namespace Data
} // namespace qzLocation

Q_DECLARE_METATYPE(qzLocation::Data::Location)
Q_DECLARE_METATYPE(qzLocation::Data::SignalSourcesSharedPtr)
