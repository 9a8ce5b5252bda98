#pragma once

#include <QMetaType>

#include <cstdint>

namespace System {

// A point in map coordinates. The default point (x = y = 2147483647) is the invalid point.
// A Qt metatype registered by the name "System::MapPoint" when the library loads, so it travels
// through queued signals.
struct MapPoint
{
    std::int32_t x = 2147483647;
    std::int32_t y = 2147483647;
    std::int32_t z = 0;

    bool IsValid() const { return !(x == 2147483647 && y == 2147483647); }
    bool operator==(const MapPoint& o) const { return x == o.x && y == o.y && z == o.z; }
    bool operator!=(const MapPoint& o) const { return !(*this == o); }
};

} // namespace System

Q_DECLARE_METATYPE(System::MapPoint)
