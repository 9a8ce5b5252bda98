#pragma once

#include "engine/animators/EaseOutBounceValueProvider.h"
#include "engine/animators/EntranceArrowParameters.h"
#include "engine/animators/MorphAnimatorBase.h"
#include "engine/animators/ScaleStepQuantiser.h"

#include <boost/shared_ptr.hpp>

#include <unordered_map>

namespace tme {

// Draws a node's lines as wide arrows (shaft, head and, with a border width, a border band drawn
// before the fill), sized by the stepped map scale. After attach each arrow plays one tip
// movement: a two-point line falls onto its rest place with an ease-out bounce after an initial
// delay, a longer line grows along itself from its first point. Timed: advance drives the
// movements; settled arrows move again only when the stepped scale changes.
class EntranceArrowAnimator : public tmrender::IMorphAnimator
{
public:
    // The generated geometry of one node.
    struct WideArrowInfo
    {
        std::vector<tmmath::vector2r> offsets;  // per vertex, in inner half-widths from its base point
        std::vector<std::uint16_t> vertexBase;  // per vertex, the source vertex it hangs on
        std::vector<std::uint16_t> lineIndices; // the source vertices of the line, in order
        std::uint32_t fillCount = 0;            // vertices of the fill pass; the border pass follows
    };

    // The tip movement of one node.
    struct ArrowMotion
    {
        std::uint32_t lastTime = 0; // low 32 bits of the last advance's clock; 0: not started
        std::uint32_t elapsedTime = 0;
        boost::shared_ptr<EaseOutBounceValueProvider> bounce;
        bool alongLine = false; // more than two points
        float lineLength = 0.0f;
    };

    EntranceArrowAnimator(const EntranceArrowParameters& parameters, float scaleStep, float minimumScale,
                          float maximumScale);

    void attach(tmrender::IAnimatedSceneNode* node) override;
    void forget(tmrender::IAnimatedSceneNode* node) override;
    void detach(tmrender::IAnimatedSceneNode* node) override;
    void restart(tmrender::IAnimatedSceneNode*) override {}
    bool advance(std::int64_t clock) override;
    void finishAll() override;
    void pause(tmrender::IAnimatedSceneNode*, std::int64_t) override {}
    void resume(tmrender::IAnimatedSceneNode*, std::int64_t) override {}
    tmrender::AnimationState getState(tmrender::IAnimatedSceneNode*) const override { return {}; }
    bool isTimed() const override { return true; }
    void setScale(const tmmath::vector3r& eyePosition, float scale) override;
    void updateView(const tmrender::CSceneViewPort&) override {}

    EntranceArrowParameters parameters;
    bool hasBorder;
    ScaleStepQuantiser quantizer;
    float currentScale = 0.0f;
    std::unordered_map<tmrender::IAnimatedSceneNode*, boost::shared_ptr<WideArrowInfo>> arrowInfos;
    std::unordered_map<tmrender::IAnimatedSceneNode*, ArrowMotion> runningArrows;
    std::unordered_map<tmrender::IAnimatedSceneNode*, ArrowMotion> settledArrows;

private:
    void placeStraight(tmrender::IAnimatedSceneNode* node, float displacement);
    void placeAlongLine(tmrender::IAnimatedSceneNode* node, float distance);
    void placeFinally(tmrender::IAnimatedSceneNode* node, const ArrowMotion& motion);
    void settle(tmrender::IAnimatedSceneNode* node);
};

} // namespace tme
