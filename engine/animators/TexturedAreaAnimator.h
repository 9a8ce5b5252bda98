#pragma once

#include "engine/animators/IAnimator.h"
#include "engine/animators/ScaleStepQuantiser.h"

#include <unordered_set>

namespace tme {

// Keeps the texture scale of tiled-texture area nodes at the map scale rounded to a power of the
// style's step, so that the pattern keeps about the same size on the screen and changes only at
// the step boundaries. Nothing is timed; other nodes are left alone. Not locked.
class TexturedAreaAnimator : public tmrender::ISkinAnimator
{
public:
    explicit TexturedAreaAnimator(const float& step);

    // The node takes the current factor (0 before the first scale).
    void attach(tmrender::IAnimatedSceneNode* node) override;
    void forget(tmrender::IAnimatedSceneNode* node) override { nodes_.erase(node); }
    // The node keeps its last factor.
    void detach(tmrender::IAnimatedSceneNode* node) override;
    void restart(tmrender::IAnimatedSceneNode*) override {}
    bool advance(std::int64_t) override { return false; }
    void finishAll() override {}
    void pause(tmrender::IAnimatedSceneNode*, std::int64_t) override {}
    void resume(tmrender::IAnimatedSceneNode*, std::int64_t) override {}
    tmrender::AnimationState getState(tmrender::IAnimatedSceneNode*) const override { return {}; }
    bool isTimed() const override { return false; }
    // Writes the nodes only when the rounded scale changes.
    void setScale(const tmmath::vector3r& eyePosition, float scale) override;
    void updateView(const tmrender::CSceneViewPort&) override {}
    // A fresh animator with the same step; the colour is not used.
    boost::shared_ptr<tmrender::ISkinAnimator> cloneForCustomColor(const tmmath::CPremultipliedColor&) const override;

    float currentScale() const { return currentScale_; }

private:
    ScaleStepQuantiser quantiser_;
    float currentScale_ = 0.0f;
    std::unordered_set<tmrender::IAnimatedSceneNode*> nodes_;
};

} // namespace tme
