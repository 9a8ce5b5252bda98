#include "TransformTestSupport.h"

#include "engine/data/LocalBoundRectSceneNode.h"
#include "engine/scene/CSpecialMatrixRenderNode.h"
#include "engine/scene/CSpecialMatrixSceneNode.h"
#include "engine/scene/CBRRenderContext.h"

#include <memory>

#include <boost/intrusive_ptr.hpp>

namespace {

using namespace transform_test;

// A special render node the subtree routes to its output list.
struct MarkerRenderNode : ISpecialRenderNode
{
    void draw(IRender*) override {}
    void drawSoftware(CBRRenderContext&) override {}
};

// A leaf that hands one special render node to the output list.
struct SpecialLeaf : ISceneNode
{
    void constructRenderTree(SRenderTreeContext& context) override { context.renderList->pushBack(new MarkerRenderNode); }
};

struct SpecialMatrixFixture : ::testing::Test
{
    SpecialMatrixFixture()
    {
        context.sceneContext = &scene;
        context.renderList = &output;
        context.currentMaterial = &material;
        node->addChild(leaf);
    }

    std::vector<ISpecialRenderNode*> outputNodes() const
    {
        std::vector<ISpecialRenderNode*> nodes;
        output.forEach([&](ISpecialRenderNode& n) { nodes.push_back(&n); });
        return nodes;
    }

    FixedScene scene;
    RecordingMaterial material;
    CSpecialRenderNodeList output;
    SRenderTreeContext context;
    boost::intrusive_ptr<CSpecialMatrixSceneNode> node{new CSpecialMatrixSceneNode};
    RecordingLeaf* leaf = new RecordingLeaf;
};

TEST_F(SpecialMatrixFixture, AreasSeenFromTheSubtree)
{
    struct Case
    {
        const char* name;
        tmmath::matrix4r matrix;
        tmmath::rect2r rendered, labelled;
    } cases[] = {
        {"identity", tmmath::IdentityMatrix, {-10, -60, 30, 40}, {-10, -20, 30, 40}},
        {"x scaled by 2", scaling(2, 1, 1), {-5, -60, 15, 40}, {-5, -20, 15, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        node->setMatrix(c.matrix);
        leaf->rendered.clear();
        leaf->labelled.clear();
        node->constructRenderTree(context);
        node->collectLabels(context);
        expectRect(c.rendered, leaf->rendered.at(0).visibleRect);
        expectRect(c.labelled, leaf->labelled.at(0).visibleRect);
        expectMatrixNear(tmmath::inverse(c.matrix), leaf->rendered.at(0).transform);
        EXPECT_EQ(tmmath::IdentityMatrix, context.transform);
        EXPECT_EQ(&output, context.renderList);
    }
}

TEST_F(SpecialMatrixFixture, SubtreeSpecialNodesGoBelowTheMatrixNode)
{
    node->setMatrix(scaling(3, 3, 3));
    node->addChild(new SpecialLeaf);
    node->constructRenderTree(context);
    const auto nodes = outputNodes();
    ASSERT_EQ(1u, nodes.size());
    auto* matrixNode = dynamic_cast<CSpecialMatrixRenderNode*>(nodes[0]);
    ASSERT_NE(nullptr, matrixNode);
    EXPECT_EQ(1, matrixNode->mode);
    EXPECT_EQ(scaling(3, 3, 3), matrixNode->matrix);
    ASSERT_NE(nullptr, matrixNode->head);
    EXPECT_NE(nullptr, dynamic_cast<MarkerRenderNode*>(matrixNode->head));
    EXPECT_EQ(static_cast<CSpecialRenderNodeList*>(matrixNode), leaf->rendered.at(0).renderList);

    // A re-entered pass appends a clone and leaves the children already routed in place.
    node->beginCustomOrder(context, true);
    node->endCustomOrder(context);
    const auto after = outputNodes();
    ASSERT_EQ(2u, after.size());
    EXPECT_NE(after[0], after[1]);
    EXPECT_NE(nullptr, matrixNode->head);
    EXPECT_EQ(nullptr, static_cast<CSpecialMatrixRenderNode*>(after[1])->head);

    // A fresh pass empties the node's children before the subtree fills them again.
    node->constructRenderTree(context);
    int children = 0;
    matrixNode->forEach([&](ISpecialRenderNode&) { ++children; });
    EXPECT_EQ(1, children);
}

TEST_F(SpecialMatrixFixture, WithoutMaterialOrMatrixTheSubtreeIsWalkedPlainly)
{
    context.currentMaterial = nullptr;
    node->setMatrix(scaling(2, 2, 2));
    node->constructRenderTree(context);
    EXPECT_TRUE(outputNodes().empty());
    EXPECT_EQ(tmmath::IdentityMatrix, leaf->rendered.at(0).transform);

    boost::intrusive_ptr<CSpecialMatrixSceneNode> bare(new CSpecialMatrixSceneNode);
    RecordingLeaf* bareLeaf = new RecordingLeaf;
    bare->addChild(bareLeaf);
    context.currentMaterial = &material;
    bare->constructRenderTree(context);
    bare->beginCustomOrder(context, false);
    bare->endCustomOrder(context);
    EXPECT_TRUE(outputNodes().empty());
    EXPECT_EQ(&output, context.renderList);
    EXPECT_EQ(tmmath::IdentityMatrix, *bare->getTransform());
    EXPECT_EQ(nullptr, bare->getTransformAnimationState());
    EXPECT_FALSE(bare->beginAnimation(1));

    TapProcessor processor;
    bareLeaf->answer = true;
    EXPECT_TRUE(bare->hitTest(processor));
    EXPECT_EQ(tmmath::IdentityMatrix, bareLeaf->models.at(0));
}

TEST_F(SpecialMatrixFixture, IdentificationWithTheIdentityMatchesTheUntransformedWalk)
{
    node->setMatrix(tmmath::IdentityMatrix);
    TapProcessor processor;
    EXPECT_FALSE(node->hitTest(processor));
    const SIdentifyShape& original = processor.defaults.at(IIdentifyProcessor::identified_geometry);
    const SIdentifyShape& seen = leaf->shapes.at(0).at(IIdentifyProcessor::identified_geometry);
    EXPECT_EQ(original.apex, seen.apex);
    EXPECT_EQ(original.axis, seen.axis);
    EXPECT_EQ(tmmath::IdentityMatrix, leaf->models.at(0));
    EXPECT_TRUE(processor.shapeStack.empty());
}

TEST_F(SpecialMatrixFixture, AnimationWritesTheMatrixInPlace)
{
    boost::intrusive_ptr<LocalBoundRectSceneNode> parent(new LocalBoundRectSceneNode);
    parent->addChild(node.get());
    parent->updateBoundRect();
    node->restoreAnimationState(1); // without save: only the bounds
    EXPECT_FALSE(parent->hasLocalBoundRect());

    node->setMatrix(tmmath::IdentityMatrix);
    ASSERT_TRUE(node->beginAnimation(1));
    node->saveAnimationState();
    node->getTransformAnimationState()[0] = 4.0f;
    EXPECT_EQ(4.0f, (*node->getTransform())[0]);
    parent->updateBoundRect();
    node->restoreAnimationState(1);
    EXPECT_FALSE(parent->hasLocalBoundRect());
    node->endAnimation();
}

// A special render node that records the software model matrix it is drawn under.
struct ModelRecorder : ISpecialRenderNode
{
    void draw(IRender*) override {}
    void drawSoftware(CBRRenderContext& context) override { seen.push_back(context.model); }
    std::vector<tmmath::matrix4r> seen;
};

TEST(SpecialMatrixRenderNode, SoftwareDrawingAppliesTheMatrixToTheChildrenOnly)
{
    const tmmath::matrix4r base = translation(1, 2, 3), m = scaling(2, 2, 2);
    struct Case
    {
        int mode;
        tmmath::matrix4r seen;
    } cases[] = {{1, base * m}, {0, m}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        CSpecialMatrixRenderNode node(m, c.mode);
        ModelRecorder* child = new ModelRecorder;
        ModelRecorder* hidden = new ModelRecorder;
        hidden->hidden = 1;
        node.pushBack(child);
        node.pushBack(hidden);
        hidden->hidden = 1;
        CBRRenderContext context(false);
        context.setModelMatrix(base);
        node.drawSoftware(context);
        ASSERT_EQ(1u, child->seen.size());
        expectMatrixNear(c.seen, child->seen[0]);
        EXPECT_TRUE(hidden->seen.empty());
        EXPECT_EQ(base, context.model);
        std::unique_ptr<CSpecialMatrixRenderNode> copy(node.clone());
        EXPECT_EQ(m, copy->matrix);
        EXPECT_EQ(c.mode, copy->mode);
        EXPECT_EQ(nullptr, copy->head);
    }
}

TEST(TransformRenderNode, SoftwareDrawingRestoresTheModelWhenAsked)
{
    const tmmath::matrix4r base = translation(1, 0, 0), m = translation(0, 5, 0);
    for (bool restore : {true, false}) {
        SCOPED_TRACE(restore);
        CTransformRenderNode node(m, true, restore);
        CBRRenderContext context(false);
        context.setModelMatrix(base);
        node.drawSoftware(context);
        EXPECT_EQ(restore ? base : base * m, context.model);
    }
}

} // namespace
