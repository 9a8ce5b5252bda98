#pragma once

#include "engine/animators/MorphAnimatorBase.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <memory>

namespace tme {
namespace tmrender {
struct ParameterScaleFactor;
}

// Moves one shared value between 0 and 1 over a duration when the direction changes (1 towards
// 1, 0 towards 0); the symbol that shares the value reads it itself. Touches no node. Idle until
// the first direction change. Not locked.
class ParameterAnimator : public UntimedMorphAnimator<tmrender::IMorphAnimator>
{
public:
    ParameterAnimator(std::uint64_t duration, const boost::shared_ptr<tmrender::ParameterScaleFactor>& target);
    ~ParameterAnimator() override;

    void attach(tmrender::IAnimatedSceneNode*) override {}
    void forget(tmrender::IAnimatedSceneNode*) override {}
    void detach(tmrender::IAnimatedSceneNode*) override {}
    // The first step after a start only records the clock; true while the value moves.
    bool advance(std::int64_t clock) override;
    bool isTimed() const override;

    // The same direction changes nothing; otherwise starts a run, or reverses the one under way
    // from the mirrored point so that the value does not jump.
    void setDirection(std::int32_t direction);
    std::int32_t direction() const;
    bool isActive() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace tme
