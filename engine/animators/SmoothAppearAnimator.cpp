#include "engine/animators/SmoothAppearAnimator.h"

#include "engine/animators/AnimationClock.h"
#include "engine/animators/AnimatorColours.h"
#include "engine/scene/CMaterialSceneNode.h"
#include "engine/scene/IAnimatedSceneNode.h"
#include "engine/scene/SColorStream.h"
#include "engine/symbols/SymbolColors.h"

#include <boost/make_shared.hpp>

#include <unordered_map>

namespace tme {

using namespace tmrender;

namespace {

SColorStream* streamOf(const std::vector<std::uint32_t>& colours)
{
    return new SColorStream(colours);
}

// A stream of no colours in place of none.
StreamRef<SColorStream> orEmptyColours(StreamRef<SColorStream> stream)
{
    return stream ? stream : StreamRef<SColorStream>(new SColorStream);
}

// `to` takes a copy of `from`'s colours.
void assignAppearColours(SColorStream& to, const SColorStream& from)
{
    if (to.count != from.count) {
        delete[] to.data;
        to.data = from.count != 0 ? new std::uint32_t[from.count] : nullptr;
        to.count = from.count;
    }
    std::copy(from.data, from.data + from.count, to.data);
}

// Hands the node a stream inside an update; with a mode, also switches opaque drawing.
void showColours(ISkinAnimatedSceneNode* node, SColorStream* stream, const boost::optional<bool>& opaque = {})
{
    node->saveAnimationState();
    node->setSavedColorStream(stream);
    if (opaque)
        if (auto* material = dynamic_cast<CMaterialSceneNode*>(node))
            material->setDepthWriting(*opaque);
    node->restoreAnimationState(0);
}

} // namespace

std::uint32_t fadeColor(std::uint32_t start, std::uint32_t end, std::uint64_t elapsed, std::uint64_t duration)
{
    std::uint32_t out = 0;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const std::int64_t s = (start >> shift) & 0xFF;
        const std::int64_t t = (end >> shift) & 0xFF;
        const std::int64_t value = s + std::int64_t(elapsed) * (t - s) / std::int64_t(duration);
        out |= (std::uint32_t(value) & 0xFFu) << shift;
    }
    return out;
}

std::uint32_t opaqueColor(std::uint32_t premultiplied)
{
    const std::uint32_t a = premultiplied >> 24;
    const std::uint32_t reciprocal = tmmath::CNonPremultipliedColor::reciprocal_table_[a];
    std::uint32_t out = 0xFF000000u;
    for (int shift = 16; shift >= 0; shift -= 8) {
        const std::uint64_t c = (premultiplied >> shift) & 0xFF;
        out |= std::uint32_t(((c * reciprocal) >> 16) & 0xFF) << shift;
    }
    return out;
}

struct SmoothAppearAnimator::RunningEntry : RunClock
{
    ISkinAnimatedSceneNode* node = nullptr;
    StreamRef<SColorStream> colors;
};

struct SmoothAppearAnimator::Impl
{
    std::uint64_t duration = 0;
    // Both keyed by the animated face, whose address a node still has while it is destroyed.
    std::unordered_map<IAnimatedSceneNode*, RunningEntry> running;
    std::unordered_map<IAnimatedSceneNode*, ISkinAnimatedSceneNode*> finished;
    StreamRef<SColorStream> startColors;
    // Also what finished and detached nodes show; never changed.
    StreamRef<SColorStream> endColors;
    StreamRef<SColorStream> opaqueColors;
    boost::optional<float> opaqueAbove;
    bool opaqueMode = false;
};

SmoothAppearAnimator::SmoothAppearAnimator(std::uint64_t duration, const SColorStream& startColors,
                                           const SColorStream& endColors, const boost::optional<float>& opaqueAbove)
    : SmoothAppearAnimator(duration, StreamRef<SColorStream>(copyColorStream(startColors)),
                           StreamRef<SColorStream>(copyColorStream(endColors)), opaqueAbove)
{
}

SmoothAppearAnimator::SmoothAppearAnimator(std::uint64_t duration, StreamRef<SColorStream> startColors,
                                           StreamRef<SColorStream> endColors, const boost::optional<float>& opaqueAbove)
    : impl_(new Impl)
{
    impl_->duration = duration;
    impl_->startColors = orEmptyColours(std::move(startColors));
    impl_->endColors = orEmptyColours(std::move(endColors));
    impl_->opaqueAbove = opaqueAbove;
}

SmoothAppearAnimator::~SmoothAppearAnimator() = default;

std::uint64_t SmoothAppearAnimator::duration() const
{
    return impl_->duration;
}

std::vector<std::uint32_t> SmoothAppearAnimator::startColors() const
{
    return colorValues(*impl_->startColors);
}

std::vector<std::uint32_t> SmoothAppearAnimator::endColors() const
{
    return colorValues(*impl_->endColors);
}

const boost::optional<float>& SmoothAppearAnimator::opaqueAbove() const
{
    return impl_->opaqueAbove;
}

bool SmoothAppearAnimator::isTimed() const
{
    return impl_->duration != 0;
}

bool SmoothAppearAnimator::isFinished(IAnimatedSceneNode* node) const
{
    return impl_->finished.count(node) != 0;
}

bool SmoothAppearAnimator::isRunning(IAnimatedSceneNode* node) const
{
    return impl_->running.count(node) != 0;
}

void SmoothAppearAnimator::finish(RunningEntry& entry) const
{
    assignAppearColours(*entry.colors, *impl_->endColors);
    showColours(entry.node, entry.colors.get());
}

bool SmoothAppearAnimator::step(RunningEntry& entry, std::uint64_t now) const
{
    const Impl& d = *impl_;
    if (d.duration == 0) {
        finish(entry);
        return true;
    }
    SColorStream& colours = *entry.colors;
    if (entry.lastTick == 0) {
        entry.lastTick = now;
        for (std::uint32_t i = 0; i < colours.count; ++i)
            colours.data[i] = colourOrBlack(*d.startColors, i);
        showColours(entry.node, entry.colors.get());
        return false;
    }
    entry.elapsed += now - entry.lastTick;
    if (entry.elapsed >= d.duration) {
        finish(entry);
        return true;
    }
    entry.lastTick = now;
    for (std::uint32_t i = 0; i < colours.count; ++i)
        colours.data[i] = fadeColor(colourOrBlack(*d.startColors, i), colourOrBlack(*d.endColors, i), entry.elapsed,
                                    d.duration);
    showColours(entry.node, entry.colors.get());
    return false;
}

void SmoothAppearAnimator::attach(IAnimatedSceneNode* node)
{
    auto* skin = dynamic_cast<ISkinAnimatedSceneNode*>(node);
    if (!skin)
        return;
    Impl& d = *impl_;
    skin->beginAnimation(1);
    if (d.opaqueMode) {
        showColours(skin, d.opaqueColors.get(), true);
        d.finished.emplace(node, skin);
        return;
    }
    RunningEntry entry;
    entry.node = skin;
    entry.colors.reset(copyColorStream(*d.startColors));
    if (d.duration == 0) {
        finish(entry);
        d.finished.emplace(node, skin);
        return;
    }
    step(entry, 0);
    d.running.emplace(node, entry);
}

void SmoothAppearAnimator::forget(IAnimatedSceneNode* node)
{
    impl_->running.erase(node);
    impl_->finished.erase(node);
}

void SmoothAppearAnimator::detach(IAnimatedSceneNode* node)
{
    Impl& d = *impl_;
    ISkinAnimatedSceneNode* skin = nullptr;
    if (const auto r = d.running.find(node); r != d.running.end())
        skin = r->second.node;
    else if (const auto f = d.finished.find(node); f != d.finished.end())
        skin = f->second;
    if (!skin)
        return;
    showColours(skin, d.endColors.get());
    skin->endAnimation();
    forget(node);
}

void SmoothAppearAnimator::restart(IAnimatedSceneNode* node)
{
    const auto found = impl_->running.find(node);
    if (found == impl_->running.end()) {
        attach(node);
        return;
    }
    found->second.restart();
}

bool SmoothAppearAnimator::advance(std::int64_t clock)
{
    Impl& d = *impl_;
    const std::uint64_t now = std::uint64_t(clock);
    std::vector<IAnimatedSceneNode*> done;
    for (auto& entry : d.running)
        if (!entry.second.paused && step(entry.second, now))
            done.push_back(entry.first);
    for (IAnimatedSceneNode* node : done) {
        d.finished.emplace(node, d.running[node].node);
        d.running.erase(node);
    }
    return !d.running.empty();
}

void SmoothAppearAnimator::finishAll()
{
    Impl& d = *impl_;
    for (auto& entry : d.running) {
        finish(entry.second);
        d.finished.emplace(entry.first, entry.second.node);
    }
    d.running.clear();
}

void SmoothAppearAnimator::pause(IAnimatedSceneNode* node, std::int64_t clock)
{
    const auto found = impl_->running.find(node);
    if (found != impl_->running.end())
        found->second.pause(std::uint64_t(clock));
}

void SmoothAppearAnimator::resume(IAnimatedSceneNode* node, std::int64_t clock)
{
    const auto found = impl_->running.find(node);
    if (found != impl_->running.end())
        found->second.resume(std::uint64_t(clock));
}

AnimationState SmoothAppearAnimator::getState(IAnimatedSceneNode* node) const
{
    const auto found = impl_->running.find(node);
    return found == impl_->running.end() ? AnimationState() : found->second.state(impl_->duration);
}

void SmoothAppearAnimator::setScale(const tmmath::vector3r&, float scale)
{
    Impl& d = *impl_;
    if (!d.opaqueAbove)
        return;
    const bool above = scale > *d.opaqueAbove;
    if (above == d.opaqueMode)
        return;
    d.opaqueMode = above;
    if (above && !d.opaqueColors) {
        std::vector<std::uint32_t> opaque;
        for (std::uint32_t i = 0; i < d.endColors->count; ++i)
            opaque.push_back(opaqueColor(d.endColors->data[i]));
        d.opaqueColors.reset(streamOf(opaque));
    }
    SColorStream* shown = above ? d.opaqueColors.get() : d.endColors.get();
    for (auto& entry : d.running)
        d.finished.emplace(entry.first, entry.second.node);
    d.running.clear();
    for (auto& entry : d.finished)
        showColours(entry.second, shown, above);
}

boost::shared_ptr<ISkinAnimator> SmoothAppearAnimator::cloneForCustomColor(const tmmath::CPremultipliedColor& color) const
{
    StreamRef<SColorStream> tinted(new SColorStream);
    tintColors(*tinted, *impl_->endColors, color);
    return boost::make_shared<SmoothAppearAnimator>(impl_->duration, tinted, tinted, impl_->opaqueAbove);
}

CustomColorSmoothAppearAnimator::CustomColorSmoothAppearAnimator(std::uint64_t duration,
                                                                 const SColorStream& startColors,
                                                                 const SColorStream& endColors,
                                                                 const boost::optional<float>& opaqueAbove,
                                                                 std::int32_t customColorIndex)
    : SmoothAppearAnimator(duration, startColors, endColors, opaqueAbove), customColorIndex(customColorIndex)
{
}

CustomColorSmoothAppearAnimator::CustomColorSmoothAppearAnimator(std::uint64_t duration,
                                                                 StreamRef<SColorStream> startColors,
                                                                 StreamRef<SColorStream> endColors,
                                                                 const boost::optional<float>& opaqueAbove,
                                                                 std::int32_t customColorIndex)
    : SmoothAppearAnimator(duration, std::move(startColors), std::move(endColors), opaqueAbove),
      customColorIndex(customColorIndex)
{
}

boost::shared_ptr<ISkinAnimator> CustomColorSmoothAppearAnimator::cloneForCustomColor(
    const tmmath::CPremultipliedColor& color) const
{
    const SColorStream end(endColors());
    if (customColorIndex < 0 || std::uint32_t(customColorIndex) >= end.count)
        return SmoothAppearAnimator::cloneForCustomColor(color);
    StreamRef<SColorStream> recoloured(new SColorStream);
    recolorColors(*recoloured, end, std::uint32_t(customColorIndex), color);
    return boost::make_shared<SmoothAppearAnimator>(duration(), recoloured, recoloured, opaqueAbove());
}

} // namespace tme
