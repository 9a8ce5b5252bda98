#include "engine/animators/HeightTransformAnimator.h"

#include "engine/animators/AnimationClock.h"
#include "engine/scene/IAnimatedSceneNode.h"

#include <unordered_map>
#include <vector>

namespace tme {

using namespace tmrender;

struct HeightTransformAnimator::Impl
{
    std::uint64_t duration = 0;
    float fromFactor = 0.0f;
    float toFactor = 0.0f;
    // Keyed by the animated face, whose address a node still has while it is destroyed.
    std::unordered_map<IAnimatedSceneNode*, RunningEntry> running;
};

namespace {

// The z scale of the node's transform; nothing for a node without one.
void writeHeightFactor(ITransformAnimatedSceneNode* node, float factor)
{
    node->saveAnimationState();
    if (float* matrix = node->getTransformAnimationState())
        matrix[10] = factor;
    node->restoreAnimationState(0);
}

ITransformAnimatedSceneNode* transformNodeOf(IAnimatedSceneNode* node)
{
    return dynamic_cast<ITransformAnimatedSceneNode*>(node);
}

} // namespace

HeightTransformAnimator::HeightTransformAnimator(std::uint64_t duration, float from, float to) : impl_(new Impl)
{
    impl_->duration = from == to ? 0 : duration;
    impl_->fromFactor = impl_->duration == 0 ? to : from;
    impl_->toFactor = to;
}

HeightTransformAnimator::~HeightTransformAnimator() = default;

std::uint64_t HeightTransformAnimator::duration() const
{
    return impl_->duration;
}

float HeightTransformAnimator::fromFactor() const
{
    return impl_->fromFactor;
}

float HeightTransformAnimator::toFactor() const
{
    return impl_->toFactor;
}

void HeightTransformAnimator::attach(IAnimatedSceneNode* node)
{
    ITransformAnimatedSceneNode* transform = transformNodeOf(node);
    if (!transform || !transform->beginAnimation(1) || !transform->getTransformAnimationState())
        return;
    writeHeightFactor(transform, impl_->fromFactor);
    if (impl_->duration == 0)
        return;
    RunningEntry entry;
    entry.node = transform;
    impl_->running.emplace(node, entry);
}

void HeightTransformAnimator::forget(IAnimatedSceneNode* node)
{
    if (impl_->duration != 0)
        impl_->running.erase(node);
}

void HeightTransformAnimator::detach(IAnimatedSceneNode* node)
{
    ITransformAnimatedSceneNode* transform = transformNodeOf(node);
    if (impl_->duration == 0 || !transform)
        return;
    writeHeightFactor(transform, 1.0f);
    impl_->running.erase(node);
    transform->endAnimation();
}

void HeightTransformAnimator::restart(IAnimatedSceneNode* node)
{
    if (impl_->duration == 0)
        return;
    const auto found = impl_->running.find(node);
    if (found == impl_->running.end()) {
        attach(node);
        return;
    }
    found->second.restart();
}

bool HeightTransformAnimator::advance(std::int64_t clock)
{
    Impl& d = *impl_;
    const std::uint64_t now = std::uint64_t(clock);
    std::vector<IAnimatedSceneNode*> finished;
    for (auto& entry : d.running) {
        RunningEntry& e = entry.second;
        if (e.paused)
            continue;
        if (e.lastTick == 0) {
            e.lastTick = now;
            continue;
        }
        e.elapsed += now - e.lastTick;
        e.lastTick = now;
        if (e.elapsed < d.duration) {
            writeHeightFactor(e.node, d.fromFactor + (d.toFactor - d.fromFactor) * runFraction(e.elapsed, d.duration));
        } else {
            writeHeightFactor(e.node, d.toFactor);
            finished.push_back(entry.first);
        }
    }
    for (IAnimatedSceneNode* node : finished)
        d.running.erase(node);
    return !d.running.empty();
}

void HeightTransformAnimator::finishAll()
{
    for (auto& entry : impl_->running)
        writeHeightFactor(entry.second.node, impl_->toFactor);
    impl_->running.clear();
}

void HeightTransformAnimator::pause(IAnimatedSceneNode* node, std::int64_t clock)
{
    const auto found = impl_->running.find(node);
    if (found != impl_->running.end())
        found->second.pause(std::uint64_t(clock));
}

void HeightTransformAnimator::resume(IAnimatedSceneNode* node, std::int64_t clock)
{
    const auto found = impl_->running.find(node);
    if (found != impl_->running.end())
        found->second.resume(std::uint64_t(clock));
}

AnimationState HeightTransformAnimator::getState(IAnimatedSceneNode* node) const
{
    const auto found = impl_->running.find(node);
    return found == impl_->running.end() ? AnimationState() : found->second.state(impl_->duration);
}

} // namespace tme
