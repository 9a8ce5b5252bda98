// The walks that send animation commands to a sublayer's subtree, hand it animators and reset
// the animations of its material nodes.
#include "engine/animators/IAnimator.h"
#include "engine/construction/SublayerSceneUtilities.h"
#include "engine/scene/IAnimatedSceneNode.h"

#include <boost/intrusive_ptr.hpp>
#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tme::tmrender;

namespace {

struct AnimatedNode;

// An animator that logs what it is told, naming the node.
struct LoggingAnimator : IAnimator
{
    void attach(IAnimatedSceneNode* node) override { log.push_back("attach " + name(node)); }
    void forget(IAnimatedSceneNode*) override {}
    void detach(IAnimatedSceneNode* node) override { log.push_back("detach " + name(node)); }
    void restart(IAnimatedSceneNode* node) override { log.push_back("restart " + name(node)); }
    bool advance(std::int64_t) override { return false; }
    void finishAll() override { log.push_back("finish"); }
    void pause(IAnimatedSceneNode* node, std::int64_t clock) override
    {
        log.push_back("pause " + name(node) + " " + std::to_string(clock));
    }
    void resume(IAnimatedSceneNode* node, std::int64_t clock) override
    {
        log.push_back("resume " + name(node) + " " + std::to_string(clock));
    }
    AnimationState getState(IAnimatedSceneNode*) const override { return AnimationState(); }
    bool isTimed() const override { return true; }
    void setScale(const tmmath::vector3r&, float) override {}
    void updateView(const CSceneViewPort&) override {}
    static std::string name(IAnimatedSceneNode* node);

    std::vector<std::string> log;
};

struct AnimatedNode : ISceneNode, IAnimatedSceneNode
{
    AnimatedNode(std::string n, std::uint32_t code) : name(std::move(n)), code(code) {}
    std::uint32_t typeCode() const override { return code; }
    IAnimatedSceneNode* getAnimatedNode() override { return this; }
    std::string name;
    std::uint32_t code;
};

std::string LoggingAnimator::name(IAnimatedSceneNode* node)
{
    return static_cast<AnimatedNode*>(node)->name;
}

using NodePtr = boost::intrusive_ptr<AnimatedNode>;

// top (0x3) ─┬─ inner (0x1) ── deep (0x3)
//            └─ plain (0x0)
// material (0x800) ── below (0x801)
struct Subtrees
{
    Subtrees()
    {
        top->addChild(inner.get());
        inner->addChild(deep.get());
        top->addChild(plain.get());
        material->addChild(below.get());
    }
    NodePtr top{new AnimatedNode("top", 0x3)}, inner{new AnimatedNode("inner", 0x1)},
        deep{new AnimatedNode("deep", 0x3)}, plain{new AnimatedNode("plain", 0x0)},
        material{new AnimatedNode("material", 0x800)}, below{new AnimatedNode("below", 0x801)};
    boost::shared_ptr<LoggingAnimator> animator = boost::make_shared<LoggingAnimator>();
};

} // namespace

TEST(SublayerAnimationWalks, AssignmentStopsAtTheFirstFullyAnimatedNodeOfEachPath)
{
    Subtrees s;
    assignAnimator(s.top.get(), s.animator, nullptr);
    EXPECT_EQ(s.animator->log, std::vector<std::string>{"attach top"});
    EXPECT_EQ(s.deep->getAnimator(), nullptr);

    s.animator->log.clear();
    assignAnimator(s.inner.get(), s.animator, nullptr);
    EXPECT_EQ(s.animator->log, std::vector<std::string>{"attach deep"}) << "0x1 alone passes the walk on";

    s.animator->log.clear();
    assignAnimator(s.top.get(), {}, nullptr);
    EXPECT_EQ(s.animator->log, std::vector<std::string>{"detach top"});
    EXPECT_EQ(s.top->getAnimator(), nullptr);
    EXPECT_NE(s.deep->getAnimator(), nullptr);
}

TEST(SublayerAnimationWalks, CommandsReachEveryAnimatedNodeWithBitOne)
{
    struct Case
    {
        std::uint32_t command;
        std::vector<std::string> log;
    };
    const std::int64_t clock = 5000000000LL; // past 32 bits of milliseconds
    const Case cases[] = {
        {animation_reset, {"restart top", "restart inner", "restart deep"}},
        {animation_resume, {"resume top 5000000000", "resume inner 5000000000", "resume deep 5000000000"}},
        {animation_pause, {"pause top 5000000000", "pause inner 5000000000", "pause deep 5000000000"}},
        {animation_finish, {"finish", "finish", "finish"}},
        {7, {}},
        {animation_drop, {"detach top", "detach inner", "detach deep"}},
    };
    Subtrees s;
    for (const NodePtr& node : {s.top, s.inner, s.deep, s.plain})
        node->setAnimator(s.animator);
    s.animator->log.clear();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        s.animator->log.clear();
        sendAnimationCommand(s.top.get(), c.command, clock);
        EXPECT_EQ(s.animator->log, c.log);
    }
    EXPECT_EQ(s.deep->getAnimator(), nullptr);
    EXPECT_NE(s.plain->getAnimator(), nullptr) << "a node without bit 0x1 keeps its animator";
    EXPECT_EQ(s.deep->flags, 0u);
}

TEST(SublayerAnimationWalks, DispatcherResetRestartsMaterialNodesOnly)
{
    Subtrees s;
    s.material->setAnimator(s.animator);
    s.below->setAnimator(s.animator);
    boost::intrusive_ptr<ISceneNode> holder(new ISceneNode);
    holder->addChild(s.material.get());
    s.animator->log.clear();
    resetDispatcherAnimations(holder.get());
    EXPECT_EQ(s.animator->log, std::vector<std::string>{"restart material"});
}
