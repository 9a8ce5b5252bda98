#pragma once

namespace tme {

// Maps a map scale to a step of the geometric series minimum × stepᵏ, clamped to [minimum,
// maximum], so that scale-dependent animators rebuild only when the step changes. The switch from
// stepᵏ to stepᵏ⁺¹ lies at the arithmetic mean of the two. A step factor of 1 (and any step that
// is not a positive finite number) makes it a plain clamp; so does a scale that is not positive
// (a NaN scale gives the minimum). A plain value type; copy freely.
struct ScaleStepQuantiser
{
    ScaleStepQuantiser(const float& step, const float& minimum, const float& maximum);

    float value(const float& scale) const;
    // The step factor again: exp(logStep).
    float step() const;

    float minimum;
    float maximum;
    float logStep;
    float phase = 0.0f; // set only when logStep is not 0

private:
    float clamp(float scale) const;
};

} // namespace tme
