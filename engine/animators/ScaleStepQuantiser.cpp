#include "engine/animators/ScaleStepQuantiser.h"

#include <cmath>

namespace tme {

ScaleStepQuantiser::ScaleStepQuantiser(const float& step, const float& minimum, const float& maximum)
    : minimum(minimum), maximum(maximum), logStep(0.0f)
{
    // ln 0, ln of a negative step or of infinity would poison every later value.
    if (step > 0.0f && std::isfinite(step))
        logStep = std::log(step);
    if (logStep != 0.0f)
        phase = 1.0f - std::log(0.5f + 0.5f * step) / logStep;
}

float ScaleStepQuantiser::clamp(float scale) const
{
    const float r = scale < maximum ? scale : maximum;
    return r > minimum ? r : minimum;
}

float ScaleStepQuantiser::value(const float& scale) const
{
    if (std::isnan(scale))
        return clamp(minimum);
    if (logStep == 0.0f)
        return clamp(scale);
    if (minimum == 0.0f)
        return clamp(0.0f); // every step of the series is 0 × stepᵏ
    const float ratio = scale / minimum;
    if (!(ratio > 0.0f) || std::isinf(ratio))
        return clamp(scale);
    const float k = std::floor(std::log(ratio) / logStep + phase);
    return clamp(std::exp(logStep * k) * minimum);
}

float ScaleStepQuantiser::step() const
{
    return std::exp(logStep);
}

} // namespace tme
