#pragma once

#include <cstdint>

namespace tme {

// A value that moves from `from` to `to` over [startTime, endTime] of the animation clock along
// an ease-out curve with three rebounds, and is `to` outside that interval. No virtual
// operations; its user holds it by boost::shared_ptr.
class EaseOutBounceValueProvider
{
public:
    EaseOutBounceValueProvider(std::uint64_t startTime, std::uint64_t endTime, const float* from,
                               const float* to);

    float valueAt(std::uint64_t t) const;

    std::uint64_t startTime;
    std::uint64_t endTime;
    float from;
    float to;
};

} // namespace tme
