#include "engine/animators/PoiHeightAnimator.h"

#include "engine/animators/AnimationClock.h"
#include "engine/animators/MorphAnimatorBase.h"
#include "engine/data/SharedStream.h"
#include "engine/scene/IAnimatedSceneNode.h"

#include <cstring>
#include <vector>

namespace tme {

using namespace tmrender;

struct PoiHeightAnimator::Impl
{
    bool heightsEnabled = true;
    std::int32_t displayMode = 1;
    std::uint64_t duration = 0;
    std::map<IAnimatedSceneNode*, RunningEntry> running;
    std::set<IAnimatedSceneNode*> settled;

    float targetFactor() const { return heightsEnabled && displayMode == 1 ? 1.0f : 0.0f; }
};

namespace {

// Heights live in the third float of a vertex; only streams with it are rewritten.
bool carriesHeights(const SVertexStream* stream)
{
    return stream && stream->data && (stream->format & VertexHasZ) != 0 && stream->stride >= 3 * sizeof(float);
}

// Every morphed height becomes factor × the source height of the same vertex.
void applyHeights(IMorphAnimatedSceneNode& node, float factor)
{
    const SVertexStream* source = node.getOriginalVertexStream();
    SVertexStream* morphed = node.getMorphVertexStream();
    if (!carriesHeights(source) || !carriesHeights(morphed))
        return;
    node.saveAnimationState();
    const std::uint32_t count = source->count < morphed->count ? source->count : morphed->count;
    for (std::uint32_t i = 0; i < count; ++i) {
        float height;
        std::memcpy(&height, source->data + std::size_t(i) * source->stride + 2 * sizeof(float), sizeof height);
        height *= factor;
        std::memcpy(morphed->data + std::size_t(i) * morphed->stride + 2 * sizeof(float), &height, sizeof height);
    }
    node.morphDataChanged(morphed->data);
    node.restoreAnimationState(0);
}

} // namespace

PoiHeightAnimator::PoiHeightAnimator(bool heightsEnabled, std::uint64_t duration) : impl_(new Impl)
{
    impl_->heightsEnabled = heightsEnabled;
    impl_->duration = duration;
}

PoiHeightAnimator::~PoiHeightAnimator() = default;

bool PoiHeightAnimator::isTimed() const
{
    return impl_->duration != 0;
}

std::int32_t PoiHeightAnimator::displayMode() const
{
    return impl_->displayMode;
}

bool PoiHeightAnimator::isRunning(IAnimatedSceneNode* node) const
{
    return impl_->running.count(node) != 0;
}

bool PoiHeightAnimator::isSettled(IAnimatedSceneNode* node) const
{
    return impl_->settled.count(node) != 0;
}

void PoiHeightAnimator::attach(IAnimatedSceneNode* node)
{
    IMorphAnimatedSceneNode* morph = morphNodeOf(node);
    if (!morph || !carriesHeights(morph->getOriginalVertexStream()) || !morph->beginAnimation(2))
        return;
    morph->saveAnimationState();
    StreamRef<SVertexStream> copy(new SVertexStream);
    copy->copyFrom(*morph->getOriginalVertexStream());
    morph->setMorphVertexStream(copy.get());
    morph->restoreAnimationState(0);
    applyHeights(*morph, impl_->targetFactor());
    impl_->running.erase(node);
    impl_->settled.insert(node);
}

void PoiHeightAnimator::forget(IAnimatedSceneNode* node)
{
    impl_->running.erase(node);
    impl_->settled.erase(node);
}

void PoiHeightAnimator::detach(IAnimatedSceneNode* node)
{
    if (node && (impl_->running.count(node) || impl_->settled.count(node)))
        node->endAnimation();
    forget(node);
}

void PoiHeightAnimator::setDisplayMode(std::int32_t mode)
{
    Impl& d = *impl_;
    if (mode == d.displayMode)
        return;
    d.displayMode = mode;
    for (auto& entry : d.running)
        entry.second.elapsed = mirroredElapsed(entry.second.elapsed, d.duration);
    std::set<IAnimatedSceneNode*> resting;
    resting.swap(d.settled);
    for (IAnimatedSceneNode* node : resting) {
        if (d.duration != 0) {
            d.running.emplace(node, RunningEntry());
            continue;
        }
        if (IMorphAnimatedSceneNode* morph = morphNodeOf(node))
            applyHeights(*morph, d.targetFactor());
        d.settled.insert(node);
    }
}

bool PoiHeightAnimator::advance(std::int64_t clock)
{
    Impl& d = *impl_;
    const std::uint64_t now = std::uint64_t(clock);
    for (auto it = d.running.begin(); it != d.running.end();) {
        RunningEntry& entry = it->second;
        if (entry.lastTick == 0) {
            entry.lastTick = now;
            ++it;
            continue;
        }
        entry.elapsed += now - entry.lastTick;
        entry.lastTick = now;
        IMorphAnimatedSceneNode* morph = morphNodeOf(it->first);
        if (entry.elapsed < d.duration) {
            const float t = runFraction(entry.elapsed, d.duration);
            const float factor = !d.heightsEnabled ? 0.0f : d.displayMode == 0 ? 1.0f - t : t;
            if (morph)
                applyHeights(*morph, factor);
            ++it;
            continue;
        }
        if (morph)
            applyHeights(*morph, d.targetFactor());
        d.settled.insert(it->first);
        it = d.running.erase(it);
    }
    return !d.running.empty();
}

} // namespace tme
