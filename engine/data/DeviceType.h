#pragma once

#include <cstdint>

namespace tme {
namespace tmrender {

// The kind of output a scene draws for; selects visibility ranges, drawing versions and scale
// thresholds of the view settings and the symbols' variants.
enum DeviceType : std::int32_t
{
    screen = 0,
    printer = 1,
};

} // namespace tmrender
} // namespace tme
