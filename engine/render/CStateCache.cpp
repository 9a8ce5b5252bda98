#include "engine/render/CStateCache.h"

#include "engine/render/GLFunctions.h"

namespace tme {
namespace tmrender {
namespace glesv2 {

void CStateCache::setAttributeArrayEnabled(bool enable, GLint location)
{
    const bool recorded = location >= 0 && location < 32;
    const std::uint32_t bit = recorded ? 1u << location : 0u;
    const bool isEnabled = (enabled_ & bit) != 0;
    if (isEnabled && !enable) {
        gl().disableVertexAttribArray(GLuint(location));
        enabled_ &= ~bit;
    } else if (!isEnabled && enable) {
        gl().enableVertexAttribArray(GLuint(location));
        enabled_ |= bit;
    }
}

void CStateCache::setEnabledAttributeArrays(std::uint32_t mask)
{
    for (GLuint location = 0; location < 32; ++location) {
        const std::uint32_t bit = 1u << location;
        if ((mask & bit) == (enabled_ & bit))
            continue;
        if (mask & bit)
            gl().enableVertexAttribArray(location);
        else
            gl().disableVertexAttribArray(location);
    }
    enabled_ = mask;
}

} // namespace glesv2
} // namespace tmrender
} // namespace tme
