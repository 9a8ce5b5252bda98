#pragma once

#include "engine/animators/IAnimator.h"
#include "engine/animators/TrafficArrowGeometry.h"
#include "engine/symbols/SymbolMakers.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace tme {
namespace tmrender {
class ISkinAnimatedSceneNode;
}

// Draws traffic lines as chains of arrows and animates them: the line strips of every
// primitive-set node it is attached to become arrows (bodies and borders); the arrows' colours
// fade from the animation start colours to the symbol's colours through the material node above
// them, and their heights follow the morph keyframes. Each arrow starts after a delay that grows
// with its distance from the camera; arrows outside the view wait until they come into it.
// One record per material node (the key of the nodes below it). Both a morph and a skin
// animator; records nodes by address, never owns them. Not locked.
class TrafficLineAnimator : public tmrender::IMorphAnimator, public tmrender::ISkinAnimator
{
public:
    struct TrafficAnimationInfo
    {
        tmrender::StreamRef<tmrender::SColorStream> colors;
        std::uint64_t lastTime = 0;
        std::uint64_t startTime = 0; // 0: not started
        bool paused = false;
        std::vector<boost::shared_ptr<TrafficPrimitiveData>> primitives; // still animating
        tmrender::ISkinAnimatedSceneNode* materialNode = nullptr;       // not owned
        std::int32_t slotCount = 0; // colour pairs handed out under this key
    };

    explicit TrafficLineAnimator(const TrafficLineAnimatorSetup& setup);
    ~TrafficLineAnimator() override;

    // A material node is registered; a primitive-set node gets its arrows.
    void attach(tmrender::IAnimatedSceneNode* node) override;
    // Drops the node's record and the arrows it draws.
    void forget(tmrender::IAnimatedSceneNode* node) override;
    // Puts the final state in place, then as forget; a primitive-set node draws its lines again.
    void detach(tmrender::IAnimatedSceneNode* node) override;
    void restart(tmrender::IAnimatedSceneNode* node) override;
    bool advance(std::int64_t clock) override;
    void finishAll() override;
    void pause(tmrender::IAnimatedSceneNode* node, std::int64_t clock) override;
    void resume(tmrender::IAnimatedSceneNode* node, std::int64_t clock) override;
    tmrender::AnimationState getState(tmrender::IAnimatedSceneNode*) const override { return {}; }
    bool isTimed() const override;
    void setScale(const tmmath::vector3r&, float) override {}
    // Takes the camera and the visible ground area; arrows that came into view start.
    void updateView(const tmrender::CSceneViewPort& viewport) override;
    // Traffic lines are never recoloured: none.
    boost::shared_ptr<tmrender::ISkinAnimator> cloneForCustomColor(const tmmath::CPremultipliedColor&) const override
    {
        return {};
    }

    // The record of a material node (or of the one above a primitive-set node); null when none.
    const TrafficAnimationInfo* infoOf(tmrender::IAnimatedSceneNode* node) const;
    float finalHeight() const;
    float startHeight() const;
    // Whether an arrow with these bounds lies in the visible ground area.
    bool isInView(const tmmath::rect2r& bounds) const;

private:
    struct Data;
    TrafficAnimationInfo& infoFor(tmrender::IAnimatedSceneNode* key);
    void attachMaterial(tmrender::ISkinAnimatedSceneNode* node);
    void attachLines(tmrender::IMorphAnimatedSceneNode* node);
    bool stepColors(TrafficAnimationInfo& info, std::uint64_t now);
    bool stepMorph(TrafficAnimationInfo& info, std::uint64_t now);
    void finishNode(tmrender::IAnimatedSceneNode* node);
    void dropArrowsOf(tmrender::IAnimatedSceneNode* node);
    std::uint64_t delayFor(const TrafficPrimitiveData& arrow) const;
    void handColors(TrafficAnimationInfo& info);

    std::uint64_t lastAnimateTime_ = 0;
    boost::shared_ptr<const ArrowLineAttributes> arrowAttributes_;
    std::uint32_t delayCoefficient_;
    std::unique_ptr<Data> data_;
};

// The key of a node: a primitive-set node's nearest material ancestor (null when none), any other
// node itself.
tmrender::IAnimatedSceneNode* trafficNodeKey(tmrender::IAnimatedSceneNode* node);
// Channel by channel a + (b − a) × t, floored.
std::uint32_t lerpColor(std::uint32_t a, std::uint32_t b, float t);

} // namespace tme
