#pragma once

#include <cstdint>

namespace Carto {

// Millimetres per engine scene unit: a scene unit is 65536 map units of one centimetre.
constexpr float g_mm_per_scene_unit = 655360.0f;

// Conversions of map lengths for application code.
class IMapCoordinates
{
public:
    virtual ~IMapCoordinates() = default;
    // A 16.16 fixed-point length in scene units as metres: the length times millimetres per
    // scene unit divided by 1000 (100 map units are one metre).
    virtual float to_meters(std::int32_t length) const = 0;
    // Metres as a map length: metres times 1000 divided by millimetres per scene unit, in 16.16
    // fixed point. Lengths of 65536 scene units or more, lengths below one map unit and NaN give
    // 0; lengths from 32768 scene units up to that saturate with their own sign.
    virtual std::int32_t from_meters(float meters) const = 0;
};

// The stateless map coordinates helper.
class MapCoordinates : public IMapCoordinates
{
public:
    float to_meters(std::int32_t length) const override;
    std::int32_t from_meters(float meters) const override;
};

} // namespace Carto
