#include "core/common/Location.h"

#include <cmath>
#include <ctime>

namespace qzLocation {
namespace Data {

namespace {

constexpr double kDegreesToRadians = 0.017453292519943295;
constexpr double kEarthRadiusMetres = 6378100.0;

CalendarTime FromTm(const std::tm& tm)
{
    CalendarTime time;
    time.year = static_cast<std::uint16_t>(tm.tm_year + 1900);
    time.month = static_cast<std::uint16_t>(tm.tm_mon + 1);
    time.dayOfWeek = static_cast<std::uint16_t>(tm.tm_wday);
    time.day = static_cast<std::uint16_t>(tm.tm_mday);
    time.hour = static_cast<std::uint16_t>(tm.tm_hour);
    time.minute = static_cast<std::uint16_t>(tm.tm_min);
    time.second = static_cast<std::uint16_t>(tm.tm_sec);
    time.millisecond = 0;
    return time;
}

std::tm ToTm(const CalendarTime& time)
{
    std::tm tm{};
    tm.tm_year = time.year - 1900;
    tm.tm_mon = time.month - 1;
    tm.tm_mday = time.day;
    tm.tm_hour = time.hour;
    tm.tm_min = time.minute;
    tm.tm_sec = time.second;
    tm.tm_isdst = -1;
    return tm;
}

} // namespace

double ToOleDate(const CalendarTime& time)
{
    const long year = time.year;
    const long month = time.month;
    const long day = time.day;
    const long a = (month - 14) / 12;
    const long julian = day - 32075 + 1461 * (year + 4800 + a) / 4 + 367 * (month - 2 - 12 * a) / 12
        - 3 * ((year + 4900 + a) / 100) / 4;
    return static_cast<double>(julian - 2415019) + time.hour / 24.0 + time.minute / 1440.0
        + time.second / 86400.0 + time.millisecond / (86400.0 * 1000.0);
}

CalendarTime FromOleDate(double date)
{
    long l = static_cast<long>(date + 2415019) + 68569;
    const long n = 4 * l / 146097;
    l = l - (146097 * n + 3) / 4;
    const long i = 4000 * (l + 1) / 1461001;
    l = l - 1461 * i / 4 + 31;
    const long j = 80 * l / 2447;
    CalendarTime time;
    time.day = static_cast<std::uint16_t>(l - 2447 * j / 80);
    l = j / 11;
    time.month = static_cast<std::uint16_t>(j + 2 - 12 * l);
    time.year = static_cast<std::uint16_t>(100 * (n - 49) + i + l);

    double fraction = date - std::trunc(date) + 0.00000000001;
    if (fraction >= 1.0)
        fraction -= 0.00000000001;
    const int hour = static_cast<int>(fraction * 24);
    const double minutes = (fraction * 24 - hour) * 60;
    const int minute = static_cast<int>(minutes);
    const int second = static_cast<int>((minutes - minute) * 60);
    time.hour = static_cast<std::uint16_t>(hour);
    time.minute = static_cast<std::uint16_t>(minute);
    time.second = static_cast<std::uint16_t>(second);
    return time;
}

double OleDateFromSeconds(std::int64_t seconds, bool local)
{
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    if (local)
        localtime_r(&t, &tm);
    else
        gmtime_r(&t, &tm);
    return ToOleDate(FromTm(tm));
}

double NormalizeLongitude(double longitude)
{
    if (!std::isfinite(longitude))
        return longitude;
    while (longitude < -180.0)
        longitude += 360.0;
    while (longitude > 180.0)
        longitude -= 360.0;
    return longitude;
}

const Location Location::null;

namespace {
// Both types travel in queued signals whoever emits them.
[[maybe_unused]] const int registered = (qRegisterMetaType<Location>("qzLocation::Data::Location"),
                        qRegisterMetaType<SignalSourcesSharedPtr>("qzLocation::Data::SignalSourcesSharedPtr"), 0);
} // namespace

Location::Location()
{
    Reset();
}

Location::Location(double longitude, double latitude, double accuracy)
{
    Reset();
    Set(values[kLongitude], longitude);
    Set(values[kLatitude], latitude);
    Set(values[kAccuracy], accuracy);
}

void Location::Reset()
{
    method = MethodNone;
    serviceName = "";
    for (Optional& value : values)
        value = Optional();
    recordTime = 0;
    degraded = false;
    satellites = 0;
}

bool Location::IsValid() const
{
    return latitude().present && longitude().present && accuracy().present && accuracy().value > 0;
}

bool Location::IsComplete() const
{
    return IsValid() && speed().present && direction().present && direction().value >= 0 && fixTime().present
        && !degraded && recordTime > 0;
}

bool Location::IsNetworkMethod() const
{
    return method >= MethodCell && method <= MethodNetwork;
}

void Location::SetLongitude(double value)
{
    Set(values[kLongitude], NormalizeLongitude(value));
}

std::int32_t Location::FixTimeSeconds() const
{
    if (!fixTime().present)
        return 0;
    std::tm tm = ToTm(FromOleDate(fixTime().value));
    tm.tm_isdst = 0;
    return static_cast<std::int32_t>(timegm(&tm));
}

std::int32_t Location::RecordTimeSeconds() const
{
    std::tm tm = ToTm(FromOleDate(recordTime));
    return static_cast<std::int32_t>(std::mktime(&tm));
}

double Location::Distance(const Location& other) const
{
    return Distance(*this, other);
}

double Location::Distance(const Location& a, const Location& b)
{
    if (!a.IsValid() || !b.IsValid())
        return 0;
    const double dLon = NormalizeLongitude(a.longitude().value - b.longitude().value);
    const double dLat = NormalizeLongitude(a.latitude().value - b.latitude().value);
    const double k = std::cos((a.latitude().value + b.latitude().value) * 0.5 * kDegreesToRadians);
    return std::sqrt(dLat * dLat + (dLon * k) * (dLon * k)) * kEarthRadiusMetres * kDegreesToRadians;
}

} // namespace Data
} // namespace qzLocation
