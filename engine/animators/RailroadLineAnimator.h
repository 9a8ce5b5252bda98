#pragma once

#include "engine/animators/MorphAnimatorBase.h"

namespace tme {

// Draws a railway: every line primitive of a line node becomes a band of `width` in dashes of
// about five widths, alternating colours 0 and 1 (starting and ending with half a dash of
// colour 0), with a colour-1 line across the band at every change and an outline in colour 2.
// Built once when attached; nothing depends on time or scale. Dash counts are bounded and a
// node's bands stay within 16-bit vertex numbers (primitives beyond are left out). No per-node
// state. Not locked.
class RailroadLineAnimator : public UntimedMorphAnimator<tmrender::IMorphAnimator>
{
public:
    explicit RailroadLineAnimator(const float& width) : width(width) {}

    void attach(tmrender::IAnimatedSceneNode* node) override;
    void forget(tmrender::IAnimatedSceneNode*) override {}
    void detach(tmrender::IAnimatedSceneNode* node) override;

    const float width;
};

} // namespace tme
