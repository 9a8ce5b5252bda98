#pragma once

#include "engine/animators/MorphAnimatorBase.h"

namespace tme {

// Hides the line primitives or the area primitives of the primitive-set nodes it is attached
// to (points always stay); detaching shows them all again. Other nodes are left alone.
class PrimitiveHideAnimator : public UntimedMorphAnimator<tmrender::IMorphAnimator>
{
public:
    PrimitiveHideAnimator(bool showLines, bool showAreas) : showLines(showLines), showAreas(showAreas) {}

    void attach(tmrender::IAnimatedSceneNode* node) override;
    void forget(tmrender::IAnimatedSceneNode*) override {}
    void detach(tmrender::IAnimatedSceneNode* node) override;

    bool showLines;
    bool showAreas;
};

} // namespace tme
