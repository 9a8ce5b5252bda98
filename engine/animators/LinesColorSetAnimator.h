#pragma once

#include "engine/animators/IAnimator.h"

#include <cstdint>

namespace tme {

// Draws the line primitives (lines, line loops, line strips) of its nodes in another entry of
// their colour stream than the fill: attaching puts the node in animation mode 1 and gives its
// lines the colour index fixed at construction; detaching gives them index 0 again and makes
// the node leave the mode. Keeps no per-node record; nothing is timed. Nodes that are no morph
// nodes, or refuse mode 1, are left as they are.
class LinesColorSetAnimator : public tmrender::IMorphAnimator
{
public:
    explicit LinesColorSetAnimator(std::int32_t lineColourIndex) : lineColourIndex(lineColourIndex) {}

    void attach(tmrender::IAnimatedSceneNode* node) override;
    void forget(tmrender::IAnimatedSceneNode*) override {}
    void detach(tmrender::IAnimatedSceneNode* node) override;
    void restart(tmrender::IAnimatedSceneNode*) override {}
    bool advance(std::int64_t) override { return false; }
    void finishAll() override {}
    void pause(tmrender::IAnimatedSceneNode*, std::int64_t) override {}
    void resume(tmrender::IAnimatedSceneNode*, std::int64_t) override {}
    tmrender::AnimationState getState(tmrender::IAnimatedSceneNode*) const override { return {}; }
    bool isTimed() const override { return false; }
    void setScale(const tmmath::vector3r&, float) override {}
    void updateView(const tmrender::CSceneViewPort&) override {}

    const std::int32_t lineColourIndex;
};

} // namespace tme
