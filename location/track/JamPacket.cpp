#include "location/track/JamPacket.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace qzLocation {
namespace Data {

namespace {

constexpr double kSecondsPerDay = 86400.0;
// Fix times are OLE dates: a spacing of whole seconds is compared with a millisecond's margin,
// so that rounding of the day fractions never refuses a fix exactly that far apart.
constexpr double kMarginSeconds = 0.001;

// Whether `later` is at least `seconds` after `earlier` (both OLE dates).
bool SpacedBy(double earlier, double later, std::uint32_t seconds)
{
    return (later - earlier) * kSecondsPerDay >= seconds - kMarginSeconds;
}

void CopyText(char (&field)[32], const char* text)
{
    std::memset(field, 0, sizeof field);
    if (text)
        std::strncpy(field, text, sizeof field - 1);
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// printf into a buffer as large as the text needs.
template <class... Args>
QByteArray Format(const char* format, Args... args)
{
    const int size = std::snprintf(nullptr, 0, format, args...);
    if (size <= 0)
        return QByteArray();
    QByteArray text(size, '\0');
    std::snprintf(text.data(), static_cast<std::size_t>(size) + 1, format, args...);
    return text;
}

} // namespace

JamPacket::JamPacket(std::uint32_t cityCode, const std::uint8_t* uidBytes, const char* platformText)
    : city(cityCode)
{
    SetUid(uidBytes);
    SetPlatform(platformText);
    SetApplication("unknown");
    points.reserve(32);
}

void JamPacket::SetApplication(const char* text)
{
    CopyText(application, text);
}

void JamPacket::SetPlatform(const char* text)
{
    CopyText(platform, text);
}

void JamPacket::SetUid(const std::uint8_t* bytes)
{
    if (bytes)
        std::memcpy(uid, bytes, sizeof uid);
    else
        std::memset(uid, 0, sizeof uid);
}

bool JamPacket::ParseUid(const char* text)
{
    std::memset(uid, 0, sizeof uid);
    if (!text)
        return false;
    std::size_t read = 0;
    for (; read < sizeof uid; ++read) {
        const int high = HexDigit(text[2 * read]);
        if (high < 0)
            break;
        const int low = HexDigit(text[2 * read + 1]);
        if (low < 0)
            break;
        uid[read] = static_cast<std::uint8_t>(high << 4 | low);
    }
    return read == sizeof uid && text[2 * read] == '\0';
}

void JamPacket::Clear()
{
    points.clear();
}

bool JamPacket::Append(const Location& point, std::uint32_t minIntervalSeconds)
{
    if (!point.IsComplete())
        return false;
    if (!points.empty() && minIntervalSeconds != 0 &&
        !SpacedBy(points.back().fixTime().value, point.fixTime().value, minIntervalSeconds))
        return false;
    points.push_back(point);
    return true;
}

void JamPacket::RemoveUpTo(double localTime)
{
    points.erase(std::remove_if(points.begin(), points.end(),
                                [localTime](const Location& p) { return !(p.recordTime > localTime); }),
                 points.end());
}

void JamPacket::RemoveOlderThan(std::uint32_t seconds)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    CalendarTime time;
    time.year = static_cast<std::uint16_t>(local.tm_year + 1900);
    time.month = static_cast<std::uint16_t>(local.tm_mon + 1);
    time.day = static_cast<std::uint16_t>(local.tm_mday);
    time.hour = static_cast<std::uint16_t>(local.tm_hour);
    time.minute = static_cast<std::uint16_t>(local.tm_min);
    time.second = static_cast<std::uint16_t>(local.tm_sec);
    RemoveUpTo(ToOleDate(time) - seconds / kSecondsPerDay);
}

std::uint32_t JamPacket::Thin(std::uint32_t minIntervalSeconds)
{
    if (points.size() < 2)
        return 0;
    double smallest = points.back().fixTime().value - points.front().fixTime().value;
    std::vector<Location> kept{points.front()};
    for (std::size_t i = 1; i < points.size(); ++i) {
        const double gap = points[i].fixTime().value - kept.back().fixTime().value;
        if (SpacedBy(kept.back().fixTime().value, points[i].fixTime().value, minIntervalSeconds)) {
            kept.push_back(points[i]);
            smallest = std::min(smallest, gap);
        }
    }
    points.swap(kept);
    return static_cast<std::uint32_t>(smallest * kSecondsPerDay + kMarginSeconds);
}

QByteArray JamPacket::HeaderText() const
{
    static const char digits[] = "0123456789abcdef";
    char hex[33] = {};
    for (std::size_t i = 0; i < sizeof uid; ++i) {
        hex[2 * i] = digits[uid[i] >> 4];
        hex[2 * i + 1] = digits[uid[i] & 15];
    }
    return Format("\"version\": %d, \"application\": \"%s\", \"city\": %u, \"uid\": \"%s\", \"platform\": \"%s\", ",
                  kVersion, application, static_cast<unsigned>(city), hex, platform);
}

void JamPacket::AppendPointText(const Location& point, QByteArray& text) const
{
    // Separators are written as ';' so that any ',' can only be a decimal mark of the C
    // library's locale; then the marks become '.' and the separators ','.
    QByteArray entries =
        Format("\"utc\": %u; \"loc\": { \"lat\": %.6f; \"lon\": %.6f }; \"kph\": %.0f; \"azimuth\": %.0f; "
               "\"satellites\": %u; \"accuracy\": %.1f ",
               static_cast<unsigned>(point.FixTimeSeconds()), point.latitude().value, point.longitude().value,
               point.speed().value * 3.6,   // the record holds m/s; the server reads km/h
               point.direction().value, static_cast<unsigned>(point.satellites), point.accuracy().value);
    entries.replace(',', '.');
    entries.replace(';', ',');
    text += entries;
}

QByteArray JamPacket::ToText() const
{
    QByteArray text;
    const QByteArray header = HeaderText();
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i > 0)
            text += '\x1e';
        text += '{';
        text += header;
        AppendPointText(points[i], text);
        text += '}';
    }
    return text;
}

} // namespace Data
} // namespace qzLocation
