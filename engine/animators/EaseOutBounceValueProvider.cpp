#include "engine/animators/EaseOutBounceValueProvider.h"

namespace tme {

EaseOutBounceValueProvider::EaseOutBounceValueProvider(std::uint64_t startTime, std::uint64_t endTime,
                                                       const float* from, const float* to)
    : startTime(startTime), endTime(endTime), from(*from), to(*to)
{
}

float EaseOutBounceValueProvider::valueAt(std::uint64_t t) const
{
    if (t < startTime || t > endTime)
        return to;
    if (endTime == startTime)
        return from; // an empty interval asked at its own clock value: progress 0
    const float l = static_cast<float>(t - startTime) / static_cast<float>(endTime - startTime);
    float m = 0.0f;
    if (l >= 0.0f && l < 0.25f) {
        const float a = 4.0f * l;
        m = a * a;
    } else if (l >= 0.25f && l < 0.5f) {
        const float a = 5.656f * (l - 0.375f);
        m = 0.5f + a * a;
    } else if (l >= 0.5f && l < 0.75f) {
        const float a = 4.0f * (l - 0.625f);
        m = 0.75f + a * a;
    } else if (l >= 0.75f && l <= 1.0f) {
        const float a = 2.828f * (l - 0.875f);
        m = 0.875f + a * a;
    }
    return from + m * (to - from);
}

} // namespace tme
