#include "engine/animators/SmoothAppearAnimator.h"

#include "FakeMorphNode.h"

#include "engine/scene/CAlphaColorRenderNode.h"
#include "engine/scene/CMaterialSceneNode.h"
#include "engine/scene/SColorStream.h"
#include "engine/symbols/SymbolColors.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

using namespace tme;
using namespace tme::tmrender;
using Colours = std::vector<std::uint32_t>;

namespace {

struct FadingNode
{
    FadingNode() { node->rebuildRenderNode(1); }
    Colours colours() const
    {
        const SColorStream* s = node->getColorStream();
        return s ? Colours(s->data, s->data + s->count) : Colours{};
    }
    bool opaque() const { return static_cast<CAlphaColorRenderNode*>(node->renderNode)->opaqueDepthWrite != 0; }
    IAnimatedSceneNode* animated() const { return node->getAnimatedNode(); }
    boost::intrusive_ptr<CMaterialSceneNode> node{new CMaterialSceneNode};
};

SmoothAppearAnimator fader(std::uint64_t duration, const Colours& from, const Colours& to,
                           boost::optional<float> threshold = {})
{
    return SmoothAppearAnimator(duration, SColorStream(from), SColorStream(to), threshold);
}

} // namespace

TEST(SmoothAppearAnimatorTest, ColoursFadeFromStartToEnd)
{
    FadingNode n;
    SmoothAppearAnimator animator = fader(100, {0x00000000u, 0xFF00FF00u}, {0xFFFFFFFFu, 0x00000000u});
    EXPECT_TRUE(animator.isTimed());
    animator.attach(n.animated());
    EXPECT_EQ(n.colours(), (Colours{0x00000000u, 0xFF00FF00u}));
    EXPECT_TRUE(animator.advance(100)); // starts the clock only
    EXPECT_EQ(n.colours()[0], 0x00000000u);
    EXPECT_TRUE(animator.advance(150));
    // Half way: 0 + 50 × 255 / 100 = 127 in every byte; a falling byte 255 − 127 = 128.
    EXPECT_EQ(n.colours(), (Colours{0x7F7F7F7Fu, 0x80008000u}));
    EXPECT_FALSE(animator.advance(200));
    EXPECT_EQ(n.colours(), (Colours{0xFFFFFFFFu, 0x00000000u}));
    EXPECT_TRUE(animator.isFinished(n.animated()));
    EXPECT_FALSE(animator.isRunning(n.animated()));
}

TEST(SmoothAppearAnimatorTest, PausesDoNotCountAndZeroDurationsFinishAtOnce)
{
    FadingNode n;
    SmoothAppearAnimator animator = fader(100, {0x00000000u}, {0xFFFFFFFFu});
    animator.attach(n.animated());
    animator.advance(100);
    animator.pause(n.animated(), 120);
    EXPECT_EQ(animator.getState(n.animated()).status, AnimationState::Paused);
    EXPECT_EQ(animator.getState(n.animated()).remaining, 80);
    animator.advance(300);
    animator.resume(n.animated(), 500);
    animator.advance(530);
    EXPECT_EQ(n.colours()[0], 0x7F7F7F7Fu);

    FadingNode instant;
    SmoothAppearAnimator none = fader(0, {0x00000000u}, {0xFF102030u, 0xFF405060u});
    EXPECT_FALSE(none.isTimed());
    none.attach(instant.animated());
    EXPECT_EQ(instant.colours(), (Colours{0xFF102030u, 0xFF405060u}));
    EXPECT_TRUE(none.isFinished(instant.animated()));
    EXPECT_FALSE(none.advance(10));
    EXPECT_EQ(none.getState(instant.animated()).status, AnimationState::NoAnimation);
}

TEST(SmoothAppearAnimatorTest, MissingEndColoursFadeTowardsOpaqueBlack)
{
    FadingNode n;
    SmoothAppearAnimator animator = fader(100, {0x00000000u, 0x00000000u}, {0xFFFFFFFFu});
    animator.attach(n.animated());
    animator.advance(1);
    animator.advance(51);
    EXPECT_EQ(n.colours(), (Colours{0x7F7F7F7Fu, 0x7F000000u}));
}

TEST(SmoothAppearAnimatorTest, AboveTheThresholdNodesShowOpaqueEndColours)
{
    FadingNode running, done;
    SmoothAppearAnimator animator = fader(100, {0x00000000u, 0x00000000u}, {0x80404040u, 0x00000000u}, 5.0f);
    animator.attach(running.animated());
    animator.attach(done.animated());
    animator.finishAll();
    FadingNode late;
    animator.attach(late.animated());
    animator.setScale({0, 0, 0}, 5.0f); // not above
    EXPECT_FALSE(running.opaque());
    animator.setScale({0, 0, 0}, 5.5f);
    for (FadingNode* n : {&running, &done, &late}) {
        EXPECT_EQ(n->colours(), (Colours{0xFF7F7F7Fu, 0xFF000000u}));
        EXPECT_TRUE(n->opaque());
        EXPECT_TRUE(animator.isFinished(n->animated()));
    }
    FadingNode attachedNow;
    animator.attach(attachedNow.animated());
    EXPECT_TRUE(attachedNow.opaque());
    EXPECT_TRUE(animator.isFinished(attachedNow.animated()));
    animator.setScale({0, 0, 0}, 4.0f);
    EXPECT_EQ(late.colours(), (Colours{0x80404040u, 0x00000000u}));
    EXPECT_FALSE(late.opaque());
    EXPECT_EQ(opaqueColor(0x00000000u), 0xFF000000u);
}

TEST(SmoothAppearAnimatorTest, DetachingShowsTheEndColoursAndForgettingTouchesNothing)
{
    FadingNode n;
    SmoothAppearAnimator animator = fader(100, {0x00000000u}, {0xFF0000FFu});
    animator.attach(n.animated());
    animator.detach(n.animated());
    EXPECT_EQ(n.colours(), (Colours{0xFF0000FFu}));
    EXPECT_FALSE(animator.isRunning(n.animated()));
    EXPECT_FALSE(animator.advance(10));
    animator.attach(n.animated());
    animator.forget(n.animated());
    EXPECT_FALSE(animator.advance(20));
    animator_test::FakeMorphNode other; // not a skin node
    animator.attach(&other);
    EXPECT_TRUE(other.modes.empty());
}

// Animators of one style share their start and end streams: fading and finishing write only
// each node's own stream, so the shared ones, and the other animators, never change.
TEST(SmoothAppearAnimatorTest, AnimatorsSharingStreamsLeaveThemAsTheyWere)
{
    const StreamRef<SColorStream> from(new SColorStream(Colours{0x00000000u}));
    const StreamRef<SColorStream> to(new SColorStream(Colours{0xFF0000FFu}));
    SmoothAppearAnimator first(100, from, to, {});
    SmoothAppearAnimator second(100, from, to, {});
    FadingNode a, b;
    first.attach(a.animated());
    second.attach(b.animated());
    first.advance(100);
    first.advance(150);
    EXPECT_EQ(a.colours(), (Colours{0x7F00007Fu}));
    first.finishAll();
    EXPECT_EQ(a.colours(), (Colours{0xFF0000FFu}));
    EXPECT_EQ(b.colours(), (Colours{0x00000000u}));
    EXPECT_TRUE(second.isRunning(b.animated()));
    EXPECT_EQ(colorValues(*from), (Colours{0x00000000u}));
    EXPECT_EQ(colorValues(*to), (Colours{0xFF0000FFu}));
    second.detach(b.animated());
    EXPECT_EQ(b.node->getColorStream(), to.get());

    SmoothAppearAnimator none(10, StreamRef<SColorStream>(), StreamRef<SColorStream>(), {});
    EXPECT_TRUE(none.startColors().empty());
    EXPECT_TRUE(none.endColors().empty());
}

TEST(SmoothAppearAnimatorTest, ClonesKeepTheTimingInTheNewColour)
{
    SmoothAppearAnimator animator = fader(70, {0x00000000u, 0x00000000u}, {0xFF808080u, 0x80404040u}, 3.0f);
    auto tinted = boost::dynamic_pointer_cast<SmoothAppearAnimator>(animator.cloneForCustomColor({0xFFFF0000u}));
    ASSERT_TRUE(tinted);
    EXPECT_EQ(tinted->duration(), 70u);
    EXPECT_EQ(tinted->startColors(), tinted->endColors());
    EXPECT_EQ(tinted->endColors()[0], 0xFFFF0000u);
    EXPECT_TRUE(tinted->opaqueAbove() == boost::optional<float>(3.0f));

    CustomColorSmoothAppearAnimator custom(70, SColorStream(Colours{0, 0}), SColorStream(Colours{0xFF808080u, 0xFF404040u}),
                                           {}, 0);
    auto recoloured = boost::dynamic_pointer_cast<SmoothAppearAnimator>(custom.cloneForCustomColor({0xFFFF0000u}));
    ASSERT_TRUE(recoloured);
    EXPECT_EQ(recoloured->endColors()[0], 0xFFFF0000u);
    EXPECT_EQ(recoloured->endColors()[1], 0xFF7F0000u); // half the luminance of the custom entry
    CustomColorSmoothAppearAnimator badIndex(70, SColorStream(Colours{0}), SColorStream(Colours{0xFF808080u}), {}, 5);
    auto fallback = boost::dynamic_pointer_cast<SmoothAppearAnimator>(badIndex.cloneForCustomColor({0xFFFF0000u}));
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->endColors()[0], 0xFFFF0000u);
}
