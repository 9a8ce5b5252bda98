#include "engine/animators/ParameterAnimator.h"

#include "engine/animators/AnimationClock.h"
#include "engine/scene/ITextRenderNodeProvider.h"

namespace tme {

struct ParameterAnimator::Impl
{
    boost::shared_ptr<tmrender::ParameterScaleFactor> target;
    std::int32_t direction = 1;
    std::uint64_t duration = 0;
    bool active = false;
    std::uint64_t lastTick = 0;
    std::uint64_t elapsed = 0;
};

ParameterAnimator::ParameterAnimator(std::uint64_t duration,
                                     const boost::shared_ptr<tmrender::ParameterScaleFactor>& target)
    : impl_(new Impl)
{
    impl_->target = target;
    impl_->duration = duration;
}

ParameterAnimator::~ParameterAnimator() = default;

bool ParameterAnimator::isTimed() const
{
    return impl_->duration != 0;
}

std::int32_t ParameterAnimator::direction() const
{
    return impl_->direction;
}

bool ParameterAnimator::isActive() const
{
    return impl_->active;
}

void ParameterAnimator::setDirection(std::int32_t direction)
{
    Impl& d = *impl_;
    if (direction == d.direction)
        return;
    d.direction = direction;
    if (!d.active) {
        d.lastTick = 0;
        d.elapsed = 0;
        d.active = true;
        return;
    }
    d.elapsed = mirroredElapsed(d.elapsed, d.duration);
}

bool ParameterAnimator::advance(std::int64_t clock)
{
    Impl& d = *impl_;
    const std::uint64_t now = std::uint64_t(clock);
    if (!d.active || now == d.lastTick)
        return false;
    if (d.lastTick == 0) {
        d.lastTick = now;
        return true;
    }
    d.elapsed += now - d.lastTick;
    d.lastTick = now;
    if (d.elapsed < d.duration) {
        float t = runFraction(d.elapsed, d.duration);
        if (d.direction == 0)
            t = 1.0f - t;
        if (d.target)
            d.target->value = t;
        return true;
    }
    if (d.target)
        d.target->value = d.direction == 1 ? 1.0f : 0.0f;
    d.active = false;
    return false;
}

} // namespace tme
