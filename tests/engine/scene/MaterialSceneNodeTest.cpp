#include "engine/scene/CAlphaColorRenderNode.h"
#include "engine/scene/CMaterialSceneNode.h"
#include "engine/scene/CPolygonalLineMaterialRenderNode.h"
#include "engine/scene/CSolidColorRenderNode.h"
#include "engine/scene/SColorStream.h"
#include "tests/engine/scene/MaterialTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace tme;
using namespace tme::tmrender;
using namespace materialtest;

namespace {

// A render pass's context over an output list and a viewport.
struct Pass
{
    Pass() { context.sceneContext = &viewport; }
    ~Pass() { output.clear(); }
    SRenderTreeContext& begin()
    {
        output.clear();
        context.renderList = &output;
        return context;
    }
    FixedViewPort viewport;
    CSpecialRenderNodeList output;
    SRenderTreeContext context;
};

boost::intrusive_ptr<CMaterialSceneNode> material(unsigned flags)
{
    boost::intrusive_ptr<CMaterialSceneNode> node(new CMaterialSceneNode);
    node->rebuildRenderNode(flags);
    return node;
}

} // namespace

TEST(MaterialSceneNode, FactoryChoosesTheRenderNodeKindFromTheFlags)
{
    struct Case
    {
        unsigned flags;
        const char* kind;
    };
    const Case cases[] = {{0x201, "none"}, {0x200, "none"}, {0x401, "line"}, {0x101, "alpha"},
                          {0x001, "alpha"}, {0x000, "solid"}, {0x102, "solid"}};
    for (const Case& c : cases) {
        auto node = material(c.flags);
        IMaterialRenderNode* made = node->renderNode;
        const char* kind = !made                                                     ? "none"
                           : dynamic_cast<CPolygonalLineMaterialRenderNode*>(made) ? "line"
                           : dynamic_cast<CAlphaColorRenderNode*>(made)            ? "alpha"
                           : dynamic_cast<CSolidColorRenderNode*>(made)            ? "solid"
                                                                                   : "other";
        EXPECT_STREQ(kind, c.kind) << std::hex << c.flags;
        if (made)
            EXPECT_EQ(made->refCount, 1);
    }
    auto node = material(0x101);
    EXPECT_EQ(node->typeCode(), 0x10000805u);
    EXPECT_TRUE(ISceneNode::passesFor(node->typeCode(), IMaterialSceneNode::type_code));
    EXPECT_NE(node->getAnimatedNode(), nullptr);
    EXPECT_EQ(node->getCustomOrderRendering(), static_cast<ICustomOrderRendering*>(node.get()));
}

TEST(MaterialSceneNode, LineWidthInDotsIsRoundedAndAtLeastOne)
{
    struct Case
    {
        float millimetres;
        std::int32_t dots;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {{0.0f, 1},  {0.3f, 1},     {1.0f, 4},   {0.5f, 2},
                          {0.01f, 1}, {-2.0f, 1},    {nan, 1},    {1e30f, std::numeric_limits<std::int32_t>::max()}};
    for (const Case& c : cases) {
        Pass pass;
        auto node = material(0x101);
        node->setLineWidth(c.millimetres);
        node->beginCustomOrder(pass.begin(), false);
        node->endCustomOrder(pass.context);
        EXPECT_EQ(node->renderNode->getLineWidth(), c.dots) << c.millimetres;
    }
    Pass pass;
    auto node = material(0x101);
    node->setLineWidth(1.0f);
    pass.context.sceneContext = nullptr; // no viewport: one dot
    node->beginCustomOrder(pass.begin(), false);
    EXPECT_EQ(node->renderNode->getLineWidth(), 1);
}

TEST(MaterialSceneNode, RenderPassRoutesTheSubtreeIntoItsRenderNode)
{
    std::string log;
    Pass pass;
    auto node = material(0x000);
    auto* a = new GeometryNode("a", &log);
    auto* b = new GeometryNode("b", &log);
    node->addChild(a);
    node->addChild(b);
    CVertexRenderNodeList outerList;
    pass.context.vertexList = &outerList;
    SRenderTreeContext& context = pass.begin();
    node->constructRenderTree(context);
    EXPECT_EQ(log, "build a build b ");
    EXPECT_EQ(pass.output.head, node->renderNode);
    EXPECT_EQ(listLength(pass.output), 1);
    EXPECT_EQ(listLength(*node->renderNode->getVertexList()), 2);
    EXPECT_EQ(a->seen, node->renderNode);
    EXPECT_EQ(context.vertexList, &outerList) << "the lists are put back";
    EXPECT_EQ(context.sceneContext, &pass.viewport);
    EXPECT_EQ(context.currentMaterial, node->renderNode) << "the current material is not put back";

    // A hidden material still appends its render node, emptied, but visits no child.
    log.clear();
    node->flags |= 0x1;
    node->constructRenderTree(pass.begin());
    EXPECT_EQ(log, "");
    EXPECT_EQ(listLength(pass.output), 1);
    EXPECT_EQ(listLength(*node->renderNode->getVertexList()), 0);

    // Without an output list or a render node nothing happens.
    node->flags = 0;
    SRenderTreeContext labels;
    node->constructRenderTree(labels);
    auto empty = material(0x200);
    empty->addChild(new GeometryNode("c", &log));
    empty->constructRenderTree(pass.begin());
    EXPECT_EQ(log, "");
    EXPECT_EQ(listLength(pass.output), 0);
    EXPECT_FALSE(empty->beginAnimation(1));
}

TEST(MaterialSceneNode, LinkerIsRelinkedOnChangeAndRefreshedOnDataChange)
{
    std::string log;
    Pass pass;
    auto node = material(0x101);
    node->addChild(new GeometryNode("a", &log));
    auto linker = boost::make_shared<ReportingLinker>(&log);
    node->linker = linker;

    node->constructRenderTree(pass.begin());
    EXPECT_EQ(log, "reset link a stream merge ") << "a linker without content links at once";
    log.clear();
    node->constructRenderTree(pass.begin());
    EXPECT_EQ(log, "merge ");
    log.clear();
    node->flags |= ISceneNode::changed_bit | ISceneNode::data_changed_bit;
    node->constructRenderTree(pass.begin());
    EXPECT_EQ(log, "reset link a stream merge refresh ");
    EXPECT_EQ(node->flags, 0u);
    log.clear();
    linker->visible = false;
    node->constructRenderTree(pass.begin());
    EXPECT_EQ(log, "");
    EXPECT_EQ(listLength(pass.output), 0);
}

TEST(MaterialSceneNode, ReenteredBeginsHandOutClonesThatAreRecycled)
{
    Pass pass;
    auto node = material(0x000);
    node->renderNode->setColorStream(new SColorStream(std::vector<std::uint32_t>{0xFF00FF00}));
    SRenderTreeContext& context = pass.begin();
    node->resetCustomOrder();
    node->beginCustomOrder(context, true);
    IMaterialRenderNode* first = context.currentMaterial;
    node->beginCustomOrder(context, true);
    IMaterialRenderNode* second = context.currentMaterial;
    node->endCustomOrder(context);
    EXPECT_EQ(context.currentMaterial, second) << "end keeps the current material";
    node->endCustomOrder(context);
    ASSERT_NE(first, second);
    EXPECT_NE(first, node->renderNode);
    EXPECT_EQ(listLength(pass.output), 2);
    EXPECT_EQ(first->getColorStream()->data[0], 0xFF00FF00u);

    node->resetCustomOrder();
    EXPECT_EQ(node->freeRenderNodes, (std::vector<IMaterialRenderNode*>{first, second}));
    EXPECT_TRUE(node->usedRenderNodes.empty());
    node->beginCustomOrder(pass.begin(), true);
    EXPECT_EQ(pass.context.currentMaterial, second) << "the last of the free list first";
    node->endCustomOrder(pass.context);
}

TEST(MaterialSceneNode, DepthSettingsReachAnAlphaColourRenderNode)
{
    Pass pass;
    auto node = material(0x101);
    auto* alpha = static_cast<CAlphaColorRenderNode*>(node->renderNode);
    node->setDepthWriting(true);
    EXPECT_TRUE(node->isDepthWriting());
    EXPECT_EQ(alpha->opaqueDepthWrite, 1);
    pass.context.depthTest = 1;
    node->beginCustomOrder(pass.begin(), false);
    node->endCustomOrder(pass.context);
    EXPECT_EQ(alpha->depthTested, 1);

    auto solid = material(0x000);
    solid->setDepthWriting(true); // no such switch on a solid-colour node
    EXPECT_TRUE(solid->isDepthWriting());
}

TEST(MaterialSceneNode, SkinAnimationCapturesTheRenderNodeAndTheLineWidth)
{
    auto node = material(0x101);
    node->setLineWidth(0.5f);
    ISkinAnimatedSceneNode* skin = static_cast<ISkinAnimatedSceneNode*>(node->getAnimatedNode());
    ASSERT_TRUE(skin->beginAnimation(1));
    EXPECT_EQ(skin->getSavedColorStream(), nullptr) << "nothing captured before a save";
    skin->restoreAnimationState(0);
    EXPECT_EQ(node->lineWidth, 0.5f) << "a restore before any save keeps the width";

    skin->saveAnimationState();
    EXPECT_EQ(node->renderNode->refCount, 2);
    IMaterialRenderNode* captured = node->skinTarget->node;
    skin->saveAnimationState();
    EXPECT_EQ(node->skinTarget->node, captured) << "a second save keeps the first capture";
    EXPECT_EQ(node->renderNode->refCount, 2);
    auto* colours = new SColorStream(std::vector<std::uint32_t>{0x80FFFFFF});
    skin->setSavedColorStream(colours);
    EXPECT_EQ(skin->getSavedColorStream(), colours);
    EXPECT_EQ(node->getColorStream(), colours);
    skin->setSkinParameter(2.5f);
    EXPECT_EQ(node->lineWidth, 0.5f);
    skin->restoreAnimationState(0);
    EXPECT_EQ(node->lineWidth, 2.5f);
    EXPECT_EQ(node->renderNode->refCount, 1);
    EXPECT_EQ(skin->getSavedColorStream(), nullptr);
    skin->endAnimation();
    EXPECT_FALSE(node->skinTarget);
    EXPECT_FALSE(node->skinLineWidth);
}

TEST(MaterialSceneNode, DestructionReleasesTheRenderNodesItHolds)
{
    Pass pass;
    CSpecialRenderNodeList keep;
    {
        auto node = material(0x000);
        node->beginCustomOrder(pass.begin(), true);
        node->endCustomOrder(pass.context);
        keep.pushBack(node->renderNode);
        node->ensureRenderNodeArena();
        EXPECT_EQ(node->ensureRenderNodeArena(), node->renderNodeArena);
        EXPECT_EQ(keep.head->refCount, 2);
    }
    EXPECT_EQ(keep.head->refCount, 1) << "the node's count is gone, the list's stays";
    EXPECT_EQ(pass.output.head->refCount, 1) << "the clone's free-list count is gone";
    keep.clear();
}
