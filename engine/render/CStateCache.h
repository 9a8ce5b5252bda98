#pragma once

#include <qopengl.h>

#include <cstdint>

namespace tme {
namespace tmrender {
namespace glesv2 {

// The renderer's record of GL state that only it changes, so that nothing is set twice. Here:
// which generic vertex attribute arrays (locations 0-31) are enabled. GL thread only.
class CStateCache
{
public:
    // Enables or disables the array at `location` when its recorded state differs; locations
    // outside 0-31 get the GL call every time and are not recorded.
    void setAttributeArrayEnabled(bool enable, GLint location);
    // Makes the enabled arrays of locations 0-31 exactly those of `mask`.
    void setEnabledAttributeArrays(std::uint32_t mask);

    std::uint32_t enabledAttributeArrays() const { return enabled_; }

private:
    std::uint32_t enabled_ = 0;
};

} // namespace glesv2
} // namespace tmrender
} // namespace tme
