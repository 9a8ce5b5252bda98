#pragma once

#include "engine/animators/AnimationClock.h"
#include "engine/animators/IAnimator.h"

#include <cstdint>
#include <memory>

namespace tme {
namespace tmrender {
class ITransformAnimatedSceneNode;
}

// Animates the height factor of model instances: the z scale (element 10 of the matrix) of
// the transform nodes it is attached to goes from the start factor to the target over the
// duration, each node on its own clock. With a zero duration, or equal factors, the target is
// set once. Nodes without a transform are left alone. Records nodes by address, never owns
// them. Not locked.
class HeightTransformAnimator : public tmrender::ITransformAnimator
{
public:
    struct RunningEntry : RunClock
    {
        tmrender::ITransformAnimatedSceneNode* node = nullptr;
    };

    HeightTransformAnimator(std::uint64_t duration, float from, float to);
    ~HeightTransformAnimator() override;

    void attach(tmrender::IAnimatedSceneNode* node) override;
    void forget(tmrender::IAnimatedSceneNode* node) override;
    // The node gets the factor 1 back and leaves its animation.
    void detach(tmrender::IAnimatedSceneNode* node) override;
    void restart(tmrender::IAnimatedSceneNode* node) override;
    bool advance(std::int64_t clock) override;
    void finishAll() override;
    void pause(tmrender::IAnimatedSceneNode* node, std::int64_t clock) override;
    void resume(tmrender::IAnimatedSceneNode* node, std::int64_t clock) override;
    tmrender::AnimationState getState(tmrender::IAnimatedSceneNode* node) const override;
    bool isTimed() const override { return true; }
    void setScale(const tmmath::vector3r&, float) override {}
    void updateView(const tmrender::CSceneViewPort&) override {}

    std::uint64_t duration() const;
    float fromFactor() const;
    float toFactor() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace tme
