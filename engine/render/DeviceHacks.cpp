#include "engine/render/DeviceHacks.h"

#include "engine/render/GLFunctions.h"

#include <cstring>

namespace tme {
namespace tmrender {

std::unique_ptr<DeviceHacks> DeviceHacks::instance_;

DeviceHacks::DeviceHacks(const char* renderer)
{
    useScissorClip_ = renderer && std::strncmp(renderer, "Mali-", 5) == 0;
}

DeviceHacks* DeviceHacks::instance()
{
    if (!instance_)
        instance_ = std::make_unique<DeviceHacks>(
            reinterpret_cast<const char*>(glesv2::gl().getString(GL_RENDERER)));
    return instance_.get();
}

} // namespace tmrender
} // namespace tme
