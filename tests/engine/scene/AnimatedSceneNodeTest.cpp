#include "engine/animators/IAnimator.h"
#include "engine/scene/IAnimatedSceneNode.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tme::tmrender;

namespace {

// An animator that records which of its node operations were called, and for which node.
template <typename Base>
class Recording : public Base
{
public:
    explicit Recording(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}

    void attach(IAnimatedSceneNode* node) override { record("attach", node); }
    void forget(IAnimatedSceneNode* node) override { record("forget", node); }
    void detach(IAnimatedSceneNode* node) override { record("detach", node); }
    void restart(IAnimatedSceneNode*) override {}
    bool advance(std::int64_t) override { return false; }
    void finishAll() override {}
    void pause(IAnimatedSceneNode*, std::int64_t) override {}
    void resume(IAnimatedSceneNode*, std::int64_t) override {}
    AnimationState getState(IAnimatedSceneNode*) const override { return AnimationState(); }
    bool isTimed() const override { return false; }
    void setScale(const tmmath::vector3r&, float) override {}
    void updateView(const CSceneViewPort&) override {}

    IAnimatedSceneNode* lastNode = nullptr;

protected:
    void record(const char* what, IAnimatedSceneNode* node)
    {
        log_.push_back(name_ + "." + what);
        lastNode = node;
    }

    std::vector<std::string>& log_;
    std::string name_;
};

using PlainAnimator = Recording<IMorphAnimator>;

// An animator that builds its geometry in an arena.
class RecordingAnimator : public Recording<IMorphAnimatorWithAllocator>
{
public:
    using Recording::Recording;
    void attachWithAllocator(IAnimatedSceneNode* node, RenderObjectArena* allocator) override
    {
        record(allocator ? "attachWithAllocator" : "attachWithAllocator(null)", node);
    }
};

} // namespace

TEST(AnimatedSceneNode, ReplacingTheAnimatorDetachesTheOldAndAttachesTheNew)
{
    std::vector<std::string> log;
    auto first = boost::make_shared<RecordingAnimator>(log, "first");
    auto second = boost::make_shared<RecordingAnimator>(log, "second");
    IAnimatedSceneNode node;
    EXPECT_EQ(node.getAnimator(), nullptr);
    node.setAnimator(first);
    EXPECT_EQ(first->lastNode, &node);
    node.setAnimator(first); // the same one again: detached and attached again
    node.setAnimator(second);
    EXPECT_EQ(node.getAnimator(), second.get());
    EXPECT_EQ(first.use_count(), 1);
    node.setAnimator(boost::shared_ptr<IAnimator>());
    EXPECT_EQ(node.getAnimator(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"first.attach", "first.detach", "first.attach", "first.detach",
                                             "second.attach", "second.detach"}));
}

TEST(AnimatedSceneNode, AnArenaGoesToAnimatorsThatBuildInOne)
{
    std::vector<std::string> log;
    auto* arena = reinterpret_cast<RenderObjectArena*>(&log); // handed through, never used here
    IAnimatedSceneNode node;
    node.setAnimator(boost::make_shared<RecordingAnimator>(log, "a"), arena);
    node.setAnimator(boost::make_shared<RecordingAnimator>(log, "b"));
    node.setAnimator(boost::make_shared<PlainAnimator>(log, "c"), arena); // has no use for one
    EXPECT_EQ(log, (std::vector<std::string>{"a.attachWithAllocator", "a.detach", "b.attach", "b.detach", "c.attach"}));
}

TEST(AnimatedSceneNode, ANodeThatGoesTellsItsAnimator)
{
    std::vector<std::string> log;
    auto animator = boost::make_shared<RecordingAnimator>(log, "a");
    {
        IAnimatedSceneNode node;
        node.setAnimator(animator);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"a.attach", "a.forget"}));
    EXPECT_EQ(animator.use_count(), 1);
    {
        IAnimatedSceneNode bare; // nothing to tell
    }
    EXPECT_EQ(log.size(), 2u);
}

TEST(AnimatedSceneNode, BaseOperationsRefuseAnimationAndAnswerNothing)
{
    IAnimatedSceneNode node;
    EXPECT_FALSE(node.beginAnimation(1));
    ITransformAnimatedSceneNode transform;
    EXPECT_EQ(transform.getTransformAnimationState(), nullptr);
    ISkinAnimatedSceneNode skin;
    EXPECT_EQ(skin.getSavedColorStream(), nullptr);
    EXPECT_EQ(skin.getSavedTextureStream(), nullptr);
    EXPECT_EQ(skin.getSkinValue(), 0);
}
