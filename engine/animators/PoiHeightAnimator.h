#pragma once

#include "engine/animators/IAnimator.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>

namespace tme {

// Raises and lowers the heights of point-of-interest geometry when the map switches between
// three-dimensional (display mode 1) and flat (0) display. Each node draws a copy of its own
// vertices whose heights (the third coordinate) are the source heights times a factor: 1 in
// mode 1 with heights enabled, else 0; a mode change moves the factor over the duration.
// Nodes whose vertices carry no height are left alone. Records nodes by address, never owns
// them. Not locked.
class PoiHeightAnimator : public tmrender::IMorphAnimator
{
public:
    struct RunningEntry
    {
        std::uint64_t lastTick = 0;
        std::uint64_t elapsed = 0;
    };

    PoiHeightAnimator(bool heightsEnabled, std::uint64_t duration);
    ~PoiHeightAnimator() override;

    void attach(tmrender::IAnimatedSceneNode* node) override;
    void forget(tmrender::IAnimatedSceneNode* node) override;
    void detach(tmrender::IAnimatedSceneNode* node) override;
    void restart(tmrender::IAnimatedSceneNode*) override {}
    // True while some node's heights still move.
    bool advance(std::int64_t clock) override;
    void finishAll() override {}
    void pause(tmrender::IAnimatedSceneNode*, std::int64_t) override {}
    void resume(tmrender::IAnimatedSceneNode*, std::int64_t) override {}
    tmrender::AnimationState getState(tmrender::IAnimatedSceneNode*) const override { return {}; }
    bool isTimed() const override;
    void setScale(const tmmath::vector3r&, float) override {}
    void updateView(const tmrender::CSceneViewPort&) override {}

    // The current mode changes nothing; otherwise running nodes reverse from their mirrored
    // point and settled ones start moving (or, with a zero duration, take their new heights).
    void setDisplayMode(std::int32_t mode);
    std::int32_t displayMode() const;
    bool isRunning(tmrender::IAnimatedSceneNode* node) const;
    bool isSettled(tmrender::IAnimatedSceneNode* node) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace tme
