#include "tests/engine/labels/LabelingTestSupport.h"

#include "engine/construction/CSceneRoot.h"
#include "engine/scene/CRenderTree.h"
#include "engine/scene/ILabelableSceneNode.h"
#include "engine/scene/SRenderTreeContext.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace labelingtest;

namespace {

// A scene node that offers one fake label source to the placement tree and counts render passes.
struct SourceNode : ISceneNode
{
    explicit SourceNode(std::uint32_t id, vector2r at) : source(id, 5, {10, 4}, at) {}
    void collectLabels(SRenderTreeContext& context) override
    {
        if (context.labelTree)
            context.labelTree->addSource(&source);
    }
    void constructRenderTree(SRenderTreeContext& context) override
    {
        renderPasses += context.renderList != nullptr;
        ISceneNode::constructRenderTree(context);
    }
    FakeLabelSource source;
    int renderPasses = 0;
};

// A labelable node that logs what replay asks of it.
struct ReplayNode : ISceneNode, ILabelableSceneNode
{
    explicit ReplayNode(LabelingID labelingId) : id(labelingId) {}
    std::uint32_t typeCode() const override { return 0x800410; }
    LabelingID getLabelingId() const override { return id; }
    bool acceptPlacement(std::int32_t position, float offset) override
    {
        log.push_back("place " + std::to_string(position) + " " + std::to_string(int(offset)));
        return true;
    }
    void onPlacementAccepted() override { log.push_back("accept"); }
    void rejectPlacement() override { log.push_back("reject"); }
    LabelingID id;
    std::vector<std::string> log;
};

struct LayoutAnswer : ISceneRootHandle
{
    int viewSettingsSource() const override { return 1; }
};

struct RootFixture
{
    RootFixture()
    {
        root.setViewPort(&view);
        root.addChild(shown.get());
    }
    FlatViewPort view;
    CSceneRoot root{nullptr};
    boost::intrusive_ptr<SourceNode> shown{new SourceNode(1, {50, 50})};
};

} // namespace

TEST(SceneRoot, StartsLiveAndRefusesUnknownModes)
{
    RootFixture f;
    EXPECT_EQ(f.root.labelingMode(), 2);
    EXPECT_EQ(f.root.placementTree().layoutMode(), 0);
    for (int mode : {3, -1}) {
        try {
            f.root.setLabelingMode(mode);
            FAIL() << mode;
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "Unexpected mode");
        }
        EXPECT_EQ(f.root.labelingMode(), 2);
    }
    CSceneRoot answered(boost::shared_ptr<ISceneRootHandle>(new LayoutAnswer));
    EXPECT_EQ(answered.placementTree().layoutMode(), 1);
}

TEST(SceneRoot, LiveFramesPlaceAndDrawEveryTime)
{
    RootFixture f;
    CRenderTree tree(static_cast<ISurfacePresenter*>(nullptr), false);
    for (int frame = 0; frame < 2; ++frame) {
        f.shown->source.log.clear();
        f.root.constructViewRenderTree(&tree, 0);
        EXPECT_TRUE(f.shown->source.shown) << frame;
        EXPECT_EQ(f.shown->renderPasses, frame + 1);
        EXPECT_TRUE(f.root.placementTree().empty()) << "emptied after the frame";
    }
    EXPECT_FALSE(f.root.labelingInfo());
}

TEST(SceneRoot, RecordsOncePlacesNothingInReplayAndDropsTheMapWhenLive)
{
    RootFixture f;
    boost::intrusive_ptr<ReplayNode> labelable(new ReplayNode({7, 3}));
    f.root.addChild(labelable.get());
    auto recorded = boost::make_shared<LabelingCache>();
    (*recorded)[{99, 99}].positions.push_back({1, 1.0f}); // stale: emptied by the pass
    f.root.setLabelingObject(recorded);
    f.root.setLabelingMode(0);
    f.root.collectViewLabels();
    ASSERT_EQ(recorded->count(f.shown->source.id), 1u);
    EXPECT_EQ(recorded->count({99, 99}), 0u);
    EXPECT_TRUE(labelable->log.empty());

    (*recorded)[{7, 3}].positions = {{2, 5.0f}, {0, 1.0f}};
    f.root.setLabelingMode(1);
    f.shown->source.log.clear();
    CRenderTree tree(static_cast<ISurfacePresenter*>(nullptr), false);
    f.root.setShowPlacementDebug(true);
    f.root.constructViewRenderTree(&tree, 0);
    EXPECT_TRUE(f.shown->source.log.empty()) << "nothing placed in replay";
    EXPECT_EQ(labelable->log, (std::vector<std::string>{"reject", "place 2 5", "place 0 1", "accept"}));
    EXPECT_EQ(tree.head, nullptr) << "no debug overlay in replay";

    f.root.setLabelingMode(2);
    EXPECT_FALSE(f.root.labelingInfo());
    EXPECT_EQ(f.root.placementTree().labelingCache(), nullptr);
}

TEST(SceneRoot, ReplaySkipsHiddenAndUnknownLabelsAndCopesWithoutAMap)
{
    CSceneRoot root(nullptr);
    boost::intrusive_ptr<ReplayNode> none(new ReplayNode({0, 0})), unknown(new ReplayNode({4, 4})),
        empty(new ReplayNode({5, 5})), hidden(new ReplayNode({6, 6}));
    hidden->flags |= 0x2;
    for (ReplayNode* node : {none.get(), unknown.get(), empty.get(), hidden.get()})
        root.addChild(node);
    root.setLabelingMode(1);
    root.collectViewLabels(); // no map: nothing replayed
    EXPECT_TRUE(none->log.empty());
    auto recorded = boost::make_shared<LabelingCache>();
    (*recorded)[{5, 5}];
    (*recorded)[{0, 0}].positions.push_back({1, 1.0f});
    root.setLabelingObject(recorded);
    root.collectViewLabels();
    for (ReplayNode* node : {none.get(), unknown.get(), empty.get()})
        EXPECT_EQ(node->log, (std::vector<std::string>{"reject"}));
    EXPECT_TRUE(hidden->log.empty());
}

TEST(SceneRoot, ANewMapInRecordModeBecomesTheTargetSoTheOldOneIsNeverWritten)
{
    RootFixture f;
    auto first = boost::make_shared<LabelingCache>();
    f.root.setLabelingObject(first);
    f.root.setLabelingMode(0);
    boost::weak_ptr<LabelingCache> gone = first;
    first.reset();
    auto second = boost::make_shared<LabelingCache>();
    f.root.setLabelingObject(second);
    EXPECT_TRUE(gone.expired());
    EXPECT_EQ(f.root.placementTree().labelingCache(), second.get());
    f.root.collectViewLabels();
    EXPECT_EQ(second->count(f.shown->source.id), 1u);
}
