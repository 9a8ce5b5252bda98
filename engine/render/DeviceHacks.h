#pragma once

#include <memory>

namespace tme {
namespace tmrender {

// The GPU workarounds of this process, decided once from the GL renderer string by the first
// call of instance, which must run with a GL context current (without one both flags stay
// false). GL thread only.
class DeviceHacks
{
public:
    static DeviceHacks* instance();

    // The renderer string begins with "Mali-": the map widget clips its drawing with the
    // scissor test.
    bool useScissorClip() const { return useScissorClip_; }
    // The polygon offset uses the factor 0 instead of 1 (no GPU needs it).
    bool zeroPolygonOffsetFactor() const { return zeroPolygonOffsetFactor_; }

    // Decides the flags from a renderer string (may be null).
    explicit DeviceHacks(const char* renderer);

private:
    bool useScissorClip_ = false;
    bool zeroPolygonOffsetFactor_ = false;
    static std::unique_ptr<DeviceHacks> instance_; // created lazily on the GL thread
};

} // namespace tmrender
} // namespace tme
