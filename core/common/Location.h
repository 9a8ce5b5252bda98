#pragma once

namespace qzLocation {
namespace Data {

// A location record: eight optional values, each a presence flag and a value. The first is
// the latitude and the second the longitude, both in degrees. A plain value.
class Location
{
public:
    struct Optional
    {
        bool present = false;
        double value = 0;
    };
    static constexpr int kLatitude = 0;
    static constexpr int kLongitude = 1;

    Optional values[8];
};

} // namespace Data
} // namespace qzLocation
