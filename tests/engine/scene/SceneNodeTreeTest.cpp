#include "engine/scene/ISceneNode.h"
#include "engine/scene/SRenderTreeContext.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace tme::tmrender;

namespace {

std::vector<std::string> g_log;

// A node that records the calls that reach it under its name, and can answer a hit test.
class Node : public ISceneNode
{
public:
    explicit Node(std::string name, bool* deleted = nullptr) : name_(std::move(name)), deleted_(deleted) {}
    ~Node() override
    {
        if (deleted_)
            *deleted_ = true;
    }

    void onParentChanged() override { g_log.push_back(name_ + ".parent"); }
    bool isIdentifiable() const override { return identifiable; }
    bool identifySelf(IIdentifyProcessor&) override
    {
        g_log.push_back(name_ + ".identify");
        if (onIdentify)
            onIdentify(*this);
        return hits;
    }
    bool hitTest(IIdentifyProcessor& processor) override
    {
        g_log.push_back(name_ + ".hit");
        return ISceneNode::hitTest(processor);
    }
    void linkRenderNodes(boost::shared_ptr<ISceneLinker>& linker) override
    {
        g_log.push_back(name_ + ".link");
        ISceneNode::linkRenderNodes(linker);
    }
    bool enumeratePrimitives(IScenePrimitiveEnumerator* enumerator) override
    {
        g_log.push_back(name_ + ".enumerate");
        return !stopsEnumeration && ISceneNode::enumeratePrimitives(enumerator);
    }
    void collectLabels(SRenderTreeContext& context) override
    {
        g_log.push_back(name_ + ".labels");
        ISceneNode::collectLabels(context);
    }
    void constructRenderTree(SRenderTreeContext& context) override
    {
        g_log.push_back(name_ + ".render");
        ISceneNode::constructRenderTree(context);
    }
    void* dispatch(std::uint32_t argument, bool stopAtFirst) override
    {
        g_log.push_back(name_ + ".dispatch");
        return answer ? answer : ISceneNode::dispatch(argument, stopAtFirst);
    }

    bool identifiable = false;
    bool hits = false;
    bool stopsEnumeration = false;
    void* answer = nullptr;
    void (*onIdentify)(Node&) = nullptr;

private:
    std::string name_;
    bool* deleted_;
};

// The base walk hands the processor on without using it.
IIdentifyProcessor& no_processor()
{
    alignas(16) static char storage[64];
    return *reinterpret_cast<IIdentifyProcessor*>(storage);
}

std::vector<ISceneNode*> children_of(const ISceneNode& parent)
{
    std::vector<ISceneNode*> forward, backward;
    for (ISceneNode* c = parent.getFirstChild(); c; c = c->getNextSibling())
        forward.push_back(c);
    for (ISceneNode* c = parent.getLastChild(); c; c = c->getPrevSibling())
        backward.insert(backward.begin(), c);
    EXPECT_EQ(forward, backward) << "sibling links disagree";
    return forward;
}

struct SceneNodeTree : ::testing::Test
{
    void SetUp() override { g_log.clear(); }
};

TEST_F(SceneNodeTree, AddingAChildUnderAnotherParentMovesItFromAnyPosition)
{
    for (int position = 0; position < 3; ++position) {
        SceneNodePtr from(new ISceneNode), to(new ISceneNode);
        std::vector<SceneNodePtr> kids{new Node("a"), new Node("b"), new Node("c")};
        for (auto& kid : kids)
            from->addChild(kid.get());
        g_log.clear();
        ISceneNode* moved = kids[position].get();
        to->addChild(moved);

        std::vector<ISceneNode*> rest;
        for (int i = 0; i < 3; ++i)
            if (i != position)
                rest.push_back(kids[i].get());
        EXPECT_EQ(children_of(*from), rest) << position;
        EXPECT_EQ(children_of(*to), std::vector<ISceneNode*>{moved});
        EXPECT_EQ(moved->getParent(), to.get());
        EXPECT_EQ(moved->referenceCount(), 2); // ours and the new parent's
        EXPECT_EQ(g_log.size(), 1u);
    }
}

TEST_F(SceneNodeTree, AnOrphanGainsAReferenceAndGoesWithItsParent)
{
    bool deleted = false;
    SceneNodePtr parent(new ISceneNode);
    Node* child = new Node("a", &deleted);
    parent->addChild(child);
    EXPECT_EQ(child->referenceCount(), 1);
    EXPECT_EQ(g_log, std::vector<std::string>{"a.parent"});
    parent.reset();
    EXPECT_TRUE(deleted);
}

TEST_F(SceneNodeTree, SetParentMovesDetachesOrDoesNothing)
{
    bool deleted = false;
    SceneNodePtr first(new ISceneNode), second(new ISceneNode);
    Node* child = new Node("a", &deleted);
    child->setParent(first.get());
    child->setParent(first.get()); // already there: no hook
    EXPECT_EQ(g_log, std::vector<std::string>{"a.parent"});
    child->setParent(second.get());
    EXPECT_EQ(child->referenceCount(), 1);
    EXPECT_TRUE(children_of(*first).empty());
    EXPECT_EQ(g_log.size(), 2u);
    child->setParent(nullptr); // held only by its parent
    EXPECT_TRUE(deleted);
    EXPECT_TRUE(children_of(*second).empty());
    EXPECT_EQ(g_log.size(), 2u);
}

TEST_F(SceneNodeTree, RemovingAllChildrenUnlinksThemCompletely)
{
    SceneNodePtr parent(new ISceneNode), a(new Node("a")), b(new Node("b"));
    parent->addChild(a.get());
    parent->addChild(b.get());
    parent->removeAllChildren();
    EXPECT_TRUE(children_of(*parent).empty());
    for (ISceneNode* n : {a.get(), b.get()}) {
        EXPECT_EQ(n->getParent(), nullptr);
        EXPECT_EQ(n->getNextSibling(), nullptr);
        EXPECT_EQ(n->getPrevSibling(), nullptr);
        EXPECT_EQ(n->referenceCount(), 1);
    }
}

TEST_F(SceneNodeTree, ALinkThatWouldMakeACycleIsRefused)
{
    SceneNodePtr root(new ISceneNode), child(new ISceneNode);
    root->addChild(child.get());
    EXPECT_THROW(child->addChild(root.get()), std::runtime_error);
    EXPECT_THROW(root->setParent(child.get()), std::runtime_error);
    EXPECT_THROW(root->addChild(root.get()), std::runtime_error);
    EXPECT_EQ(child->getParent(), root.get());
    EXPECT_EQ(root->getParent(), nullptr);
}

TEST_F(SceneNodeTree, HitTestAsksTheLastChildFirstAndStopsAtTheFirstHit)
{
    Node root("root");
    Node* a = new Node("a");
    Node* b = new Node("b");
    root.addChild(a);
    root.addChild(b);
    a->identifiable = b->identifiable = true;
    a->hits = b->hits = true;
    g_log.clear();
    EXPECT_TRUE(root.hitTest(no_processor()));
    EXPECT_EQ(g_log, (std::vector<std::string>{"root.hit", "b.hit", "b.identify"}));

    b->hits = false;
    root.identifiable = root.hits = true;
    g_log.clear();
    EXPECT_TRUE(root.hitTest(no_processor()));
    EXPECT_EQ(g_log, (std::vector<std::string>{"root.hit", "b.hit", "b.identify", "a.hit", "a.identify"}));
    a->hits = false;
    g_log.clear();
    EXPECT_TRUE(root.hitTest(no_processor())); // no child: the node's own test
    EXPECT_EQ(g_log.back(), "root.identify");
}

TEST_F(SceneNodeTree, HitTestSkipsOnlyPlanHiddenAndUnidentifiableSubtrees)
{
    const struct
    {
        std::uint32_t flags;
        bool hit;
    } cases[] = {{0, true}, {0x1, true}, {0x2, true}, {0x4, true}, {0x8, false}, {0x10, false}, {0x18, false}};
    for (const auto& c : cases) {
        Node parent("p");
        Node* child = new Node("c");
        parent.addChild(child);
        child->identifiable = child->hits = true;
        parent.flags = c.flags;
        EXPECT_EQ(parent.hitTest(no_processor()), c.hit) << std::hex << c.flags;
    }
}

TEST_F(SceneNodeTree, AChildThatLeavesDuringItsHitTestSurvivesTheCall)
{
    bool deleted = false;
    Node root("root");
    Node* a = new Node("a");
    Node* b = new Node("b", &deleted);
    root.addChild(a);
    root.addChild(b);
    b->identifiable = true;
    b->onIdentify = [](Node& self) {
        self.setParent(nullptr); // drops the parent's reference; the walk still holds one
        self.flags = 0x40;       // touching the node afterwards must be safe
    };
    EXPECT_FALSE(root.hitTest(no_processor()));
    EXPECT_TRUE(deleted);
    EXPECT_EQ(children_of(root), std::vector<ISceneNode*>{a});
    // The detached child has no sibling left, so the walk ended with it.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.parent", "b.parent", "root.hit", "b.hit", "b.identify"}));
}

TEST_F(SceneNodeTree, HiddenSubtreesAreLeftOutOfTheLabelAndRenderPassesOnly)
{
    for (std::uint32_t hide : {0x1u, 0x2u, 0x4u, 0x8u}) {
        Node root("root");
        Node* hidden = new Node("h");
        Node* below = new Node("x");
        Node* shown = new Node("s");
        root.addChild(hidden);
        hidden->addChild(below);
        root.addChild(shown);
        hidden->flags = hide;
        SRenderTreeContext context;
        boost::shared_ptr<ISceneLinker> linker;
        g_log.clear();
        root.collectLabels(context);
        root.constructRenderTree(context);
        EXPECT_EQ(g_log, (std::vector<std::string>{"root.labels", "h.labels", "s.labels", "root.render", "h.render",
                                                   "s.render"}))
            << hide;
        g_log.clear();
        root.linkRenderNodes(linker);
        EXPECT_TRUE(root.enumeratePrimitives(nullptr));
        EXPECT_EQ(g_log, (std::vector<std::string>{"root.link", "h.link", "x.link", "s.link", "root.enumerate",
                                                   "h.enumerate", "x.enumerate", "s.enumerate"}));
    }
}

TEST_F(SceneNodeTree, EnumerationStopsAtTheFirstChildThatSaysSo)
{
    Node root("root");
    Node* a = new Node("a");
    root.addChild(a);
    root.addChild(new Node("b"));
    a->stopsEnumeration = true;
    g_log.clear();
    EXPECT_FALSE(root.enumeratePrimitives(nullptr));
    EXPECT_EQ(g_log, (std::vector<std::string>{"root.enumerate", "a.enumerate"}));
}

TEST_F(SceneNodeTree, DispatchGivesTheFirstAnswer)
{
    int x = 0, y = 0;
    for (bool stopAtFirst : {true, false}) {
        Node root("root");
        Node* a = new Node("a");
        Node* b = new Node("b");
        Node* c = new Node("c");
        root.addChild(a);
        root.addChild(b);
        root.addChild(c);
        b->answer = &x;
        c->answer = &y;
        g_log.clear();
        EXPECT_EQ(root.dispatch(5, stopAtFirst), &x);
        EXPECT_EQ(g_log, (std::vector<std::string>{"root.dispatch", "a.dispatch", "b.dispatch"}));
    }
    ISceneNode empty;
    EXPECT_EQ(empty.dispatch(0, true), nullptr);
}

TEST_F(SceneNodeTree, AnInvisibleNodeHidesItsSubtreeAndPassesForAMaterial)
{
    SceneNodePtr material(new CInvisibleSceneNode);
    Node* mid = new Node("mid");
    Node* leaf = new Node("leaf");
    material->addChild(mid);
    mid->addChild(leaf);
    EXPECT_TRUE(ISceneNode::passesFor(material->typeCode(), 0x800));
    EXPECT_TRUE(ISceneNode::passesFor(material->typeCode(), 0x805));
    EXPECT_FALSE(ISceneNode::passesFor(material->typeCode(), 0x30000805));
    EXPECT_EQ(leaf->findMaterialNode(), material.get());
    EXPECT_EQ(leaf->getMaterialNodeConst(), material.get());
    EXPECT_EQ(material->findMaterialNode(), nullptr); // strict ancestors only
    SRenderTreeContext context;
    g_log.clear();
    material->collectLabels(context);
    material->constructRenderTree(context);
    EXPECT_TRUE(g_log.empty());
}

TEST_F(SceneNodeTree, ChangeMarksRunUpToTheRootAndReleaseClearsEveryFlag)
{
    SceneNodePtr root(new ISceneNode);
    ISceneNode* mid = new ISceneNode;
    ISceneNode* leaf = new ISceneNode;
    ISceneNode* sibling = new ISceneNode;
    root->addChild(mid);
    mid->addChild(leaf);
    root->addChild(sibling);
    root->markChangedUpwards();
    EXPECT_EQ(root->flags, ISceneNode::changed_bit);
    EXPECT_EQ(mid->flags, 0u);
    leaf->markDataChangedUpwards();
    for (ISceneNode* n : {root.get(), mid, leaf})
        EXPECT_TRUE(n->flags & ISceneNode::data_changed_bit);
    EXPECT_EQ(sibling->flags, 0u);

    mid->flags |= 0x8 | 0x10;
    sibling->flags = 0x1;
    root->releaseRenderResources();
    for (ISceneNode* n : {root.get(), mid, leaf, sibling})
        EXPECT_EQ(n->flags, 0u);
}

TEST_F(SceneNodeTree, APlainNodeIsNotIdentifiable)
{
    ISceneNode node;
    EXPECT_FALSE(node.isIdentifiable());
    for (auto get : {&ISceneNode::getObjectId, &ISceneNode::getObjectSubId}) {
        try {
            (node.*get)();
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Object is not identifiable");
        }
    }
    EXPECT_EQ(node.getTransform(), nullptr);
    EXPECT_EQ(node.getAnimatedNode(), nullptr);
    EXPECT_EQ(node.getCustomOrderRendering(), nullptr);
    EXPECT_EQ(node.typeCode(), 0u);
}

} // namespace
