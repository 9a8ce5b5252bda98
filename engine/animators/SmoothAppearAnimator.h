#pragma once

#include "engine/animators/IAnimator.h"
#include "engine/data/SharedStream.h"

#include <boost/optional.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace tme {
namespace tmrender {
class SColorStream;
}

// Fades material nodes in: every attached node draws a colour stream of its own whose colours
// move linearly from the start to the end colours over the duration, each node on its own clock
// (started by the first step after attaching). Missing start or end colours count as opaque
// black. With a scale threshold, all nodes show the end colours unpremultiplied and opaque
// (drawn with depth writes) while the map scale is above it. Records nodes by address, never
// owns them. Not locked.
class SmoothAppearAnimator : public tmrender::ISkinAnimator
{
public:
    // Copies the colours.
    SmoothAppearAnimator(std::uint64_t duration, const tmrender::SColorStream& startColors,
                         const tmrender::SColorStream& endColors, const boost::optional<float>& opaqueAbove);
    // Shares the streams, which nobody changes afterwards (animators of one style share them);
    // a null stream holds no colours. Finished nodes show the end stream itself.
    SmoothAppearAnimator(std::uint64_t duration, tmrender::StreamRef<tmrender::SColorStream> startColors,
                         tmrender::StreamRef<tmrender::SColorStream> endColors,
                         const boost::optional<float>& opaqueAbove);
    ~SmoothAppearAnimator() override;

    void attach(tmrender::IAnimatedSceneNode* node) override;
    void forget(tmrender::IAnimatedSceneNode* node) override;
    // The node shows the shared end colours and leaves its animation.
    void detach(tmrender::IAnimatedSceneNode* node) override;
    void restart(tmrender::IAnimatedSceneNode* node) override;
    bool advance(std::int64_t clock) override;
    void finishAll() override;
    void pause(tmrender::IAnimatedSceneNode* node, std::int64_t clock) override;
    void resume(tmrender::IAnimatedSceneNode* node, std::int64_t clock) override;
    tmrender::AnimationState getState(tmrender::IAnimatedSceneNode* node) const override;
    bool isTimed() const override;
    // Crossing the threshold ends every fade and shows all nodes the end colours, opaque above
    // it, as they are below.
    void setScale(const tmmath::vector3r& eyePosition, float scale) override;
    void updateView(const tmrender::CSceneViewPort&) override {}
    // The same timing with the end colours tinted by `color`, as start and end: no colour change.
    boost::shared_ptr<tmrender::ISkinAnimator> cloneForCustomColor(const tmmath::CPremultipliedColor& color) const override;

    std::uint64_t duration() const;
    std::vector<std::uint32_t> startColors() const;
    std::vector<std::uint32_t> endColors() const;
    const boost::optional<float>& opaqueAbove() const;
    bool isFinished(tmrender::IAnimatedSceneNode* node) const;
    bool isRunning(tmrender::IAnimatedSceneNode* node) const;

private:
    struct Impl;
    struct RunningEntry;
    bool step(RunningEntry& entry, std::uint64_t now) const;
    void finish(RunningEntry& entry) const;
    std::unique_ptr<Impl> impl_;
};

// A smooth appearing animator whose custom colour sits at one index of its colour stream: its
// clones recolour every colour around that one, so a multi-coloured object keeps its shading.
class CustomColorSmoothAppearAnimator : public SmoothAppearAnimator
{
public:
    CustomColorSmoothAppearAnimator(std::uint64_t duration, const tmrender::SColorStream& startColors,
                                    const tmrender::SColorStream& endColors,
                                    const boost::optional<float>& opaqueAbove, std::int32_t customColorIndex);
    CustomColorSmoothAppearAnimator(std::uint64_t duration, tmrender::StreamRef<tmrender::SColorStream> startColors,
                                    tmrender::StreamRef<tmrender::SColorStream> endColors,
                                    const boost::optional<float>& opaqueAbove, std::int32_t customColorIndex);

    // Recoloured around the custom index; tinted as the base does when the index names no colour.
    boost::shared_ptr<tmrender::ISkinAnimator> cloneForCustomColor(const tmmath::CPremultipliedColor& color) const override;

    const std::int32_t customColorIndex;
};

// Each byte s + (e × (t − s)) / d, truncated toward zero, for `elapsed` e of `duration` d > e.
std::uint32_t fadeColor(std::uint32_t start, std::uint32_t end, std::uint64_t elapsed, std::uint64_t duration);
// The colour unpremultiplied and made fully opaque.
std::uint32_t opaqueColor(std::uint32_t premultiplied);

} // namespace tme
