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
    // scene unit divided by 1000.
    virtual float fixedpoint_length_to_float(std::int32_t length) const = 0;
};

// The stateless map coordinates helper.
class MapCoordinates : public IMapCoordinates
{
public:
    float fixedpoint_length_to_float(std::int32_t length) const override;
};

} // namespace Carto
