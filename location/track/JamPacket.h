#pragma once

#include "core/common/Location.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace qzLocation {
namespace Data {

// The fixes of a moving phone waiting to be sent to the traffic collection server, with the
// identity sent along with every one. Not locked: its owner guards it.
class JamPacket
{
public:
    // `uid`: 16 identity bytes or null (all zero); `platform`: a text or null (empty).
    JamPacket(std::uint32_t city, const std::uint8_t* uid, const char* platform);

    // Drops every point.
    virtual void Clear();
    // Stores a copy of a complete point at least `minIntervalSeconds` after the last stored fix
    // (by fix time; 0: no spacing); answers whether it was stored.
    virtual bool Append(const Location& point, std::uint32_t minIntervalSeconds);
    // Drops the points whose record time is not later than the OLE date.
    virtual void RemoveUpTo(double localTime);
    // Drops the points recorded more than `seconds` before the current local time.
    virtual void RemoveOlderThan(std::uint32_t seconds);
    // Keeps the points at least the interval apart; answers the smallest kept interval in whole
    // seconds (0 with fewer than two points).
    virtual std::uint32_t Thin(std::uint32_t minIntervalSeconds);
    // One record per point, separated by the byte 0x1E; empty without points.
    virtual QByteArray ToText() const;
    virtual void AppendPointText(const Location& point, QByteArray& text) const;

    void SetApplication(const char* text);
    void SetPlatform(const char* text);
    void SetUid(const std::uint8_t* bytes);
    // Reads 32 hexadecimal digits into the identity; true only when exactly those were read.
    bool ParseUid(const char* text);

    std::uint32_t city = 0;
    char application[32] = {};
    std::uint8_t uid[16] = {};
    char platform[32] = {};
    std::vector<Location> points;

    static constexpr int kVersion = 1;

protected:
    ~JamPacket() = default;

private:
    QByteArray HeaderText() const;
};

} // namespace Data
} // namespace qzLocation
