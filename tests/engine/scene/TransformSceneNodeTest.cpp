#include "TransformTestSupport.h"

#include "engine/data/LocalBoundRectSceneNode.h"
#include "engine/scene/CScaleTransformSceneNode.h"
#include "engine/scene/CTransformRenderNode.h"

#include <boost/intrusive_ptr.hpp>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>

namespace {

using namespace transform_test;

struct TransformFixture : ::testing::Test
{
    TransformFixture()
    {
        context.sceneContext = &scene;
        context.renderList = &output;
    }

    FixedScene scene;
    CSpecialRenderNodeList output;
    SRenderTreeContext context;
};

TEST(ScaleTransformSceneNode, MatrixFromPositionAngleAndScale)
{
    const float pi = 3.14159265f;
    struct Case
    {
        const char* name;
        float scale, angle;
        tmmath::vector2r position;
        bool follow;
        float viewScale;
        tmmath::matrix4r expected;
    } cases[] = {
        {"translation only", 1000, 0, {10, 20}, false, 7, translation(10, 20, 0)},
        {"following a view scale of 3",
         2000,
         pi / 6,
         {0, 0},
         true,
         3,
         {{5.19615f, 3, 0, 0, -3, 5.19615f, 0, 0, 0, 0, 6, 0, 0, 0, 0, 1}}},
        {"half size, quarter turn", 500, pi / 2, {-4, 4}, false, 3, {{0, 0.5f, 0, 0, -0.5f, 0, 0, 0, 0, 0, 0.5f, 0, -4, 4, 0, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boost::intrusive_ptr<CScaleTransformSceneNode> node(new CScaleTransformSceneNode(c.follow, true));
        node->setPosition(c.position);
        node->setAngle(c.angle);
        node->setScale(c.scale);
        FixedScene scene;
        scene.globalScale = c.viewScale;
        SRenderTreeContext context;
        context.sceneContext = &scene;
        node->constructRenderTree(context);
        expectMatrixNear(c.expected, *node->getTransform());
    }
}

TEST_F(TransformFixture, AnUnchangedViewScaleKeepsTheRenderNode)
{
    boost::intrusive_ptr<CScaleTransformSceneNode> node(new CScaleTransformSceneNode(true, false));
    node->setPosition({5, 6});
    RecordingMaterial material;
    context.currentMaterial = &material;
    scene.localScale = 2.0f;
    node->constructRenderTree(context);
    node->constructRenderTree(context);
    scene.localScale = 3.0f;
    node->constructRenderTree(context);

    const std::vector<ISpecialRenderNode*>& appended = material.appended;
    ASSERT_EQ(3u, appended.size());
    EXPECT_EQ(appended[0], appended[1]) << "same scale, same node";
    EXPECT_NE(appended[1], appended[2]) << "a new scale, a new node";
    ASSERT_FALSE(scene.scaleQueries.empty());
    EXPECT_EQ((tmmath::vector3r{5, 6, 0}), scene.scaleQueries.back()) << "the scale at the node's position";
    EXPECT_FLOAT_EQ(0.003f, (*node->getTransform())[0]);
}

TEST(ScaleTransformSceneNode, RefusesAnimation)
{
    boost::intrusive_ptr<CScaleTransformSceneNode> node(new CScaleTransformSceneNode(false, false));
    node->setPosition({1, 2});
    ITransformAnimatedSceneNode& animated = *node;
    const std::function<void()> calls[] = {
        [&] { animated.getTransformAnimationState(); }, [&] { animated.beginAnimation(1); },
        [&] { animated.endAnimation(); },               [&] { animated.saveAnimationState(); },
        [&] { animated.restoreAnimationState(1); },
    };
    for (const auto& call : calls) {
        try {
            call();
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string("IAnimatedSceneNode is not supported"), e.what());
        }
    }
}

TEST_F(TransformFixture, ANodeWithoutMatrixActsAsTheIdentity)
{
    boost::intrusive_ptr<CTransformSceneNode> node(new CTransformSceneNode);
    RecordingLeaf* leaf = new RecordingLeaf;
    node->addChild(leaf);
    EXPECT_EQ(tmmath::IdentityMatrix, *node->getTransform());
    EXPECT_EQ(nullptr, node->getTransformAnimationState());
    EXPECT_FALSE(node->beginAnimation(1));
    EXPECT_EQ(nullptr, node->cloneRenderNode());

    TapProcessor processor;
    leaf->answer = true;
    EXPECT_TRUE(node->hitTest(processor));
    EXPECT_EQ(tmmath::IdentityMatrix, leaf->models.at(0));
    EXPECT_EQ(processor.defaults.at(IIdentifyProcessor::identified_geometry).apex,
              leaf->shapes.at(0).at(IIdentifyProcessor::identified_geometry).apex);
    EXPECT_TRUE(processor.shapeStack.empty());
    EXPECT_TRUE(processor.modelMatrices.empty());

    // Under a material: no render node to append and nowhere for the geometry below to go.
    RecordingMaterial material;
    context.currentMaterial = &material;
    CVertexRenderNodeList outer;
    context.vertexList = &outer;
    node->constructRenderTree(context);
    EXPECT_TRUE(material.appended.empty());
    ASSERT_EQ(1u, leaf->rendered.size());
    EXPECT_EQ(nullptr, leaf->rendered[0].vertexList);
    EXPECT_EQ(&outer, context.vertexList) << "restored";
}

TEST_F(TransformFixture, RenderPassCarriesTheContextIntoLocalCoordinates)
{
    boost::intrusive_ptr<CTransformSceneNode> outer(new CTransformSceneNode);
    CTransformSceneNode* inner = new CTransformSceneNode;
    RecordingLeaf* leaf = new RecordingLeaf;
    outer->addChild(inner);
    inner->addChild(leaf);
    const tmmath::matrix4r n1 = translation(10, 0, 0), n2 = scaling(2, 2, 1);
    outer->setTransform(n1);
    inner->setTransform(n2);

    RecordingMaterial material;
    context.currentMaterial = &material;
    outer->constructRenderTree(context);
    ASSERT_EQ(1u, leaf->rendered.size());
    const SeenContext& seen = leaf->rendered[0];
    // Nested scopes compose as the renderer does: model N1 × N2, so local = N2⁻¹ × N1⁻¹ × T.
    const tmmath::matrix4r local = tmmath::inverse(n2) * tmmath::inverse(n1);
    expectMatrixNear(local, seen.transform);
    expectRect(tmmath::transformedBounds(local, scene.getLoadingArea()), seen.visibleRect);
    // The loading area (-10, -60)-(30, 40): moved by -10, then halved.
    expectRect({-10, -30, 10, 20}, seen.visibleRect);
    EXPECT_NE(nullptr, seen.vertexList);

    EXPECT_EQ(2u, material.appended.size());
    EXPECT_EQ(tmmath::IdentityMatrix, context.transform) << "restored";
    EXPECT_EQ(tmmath::hardfloat::real32_t::Max, context.visibleRect[0]);
    EXPECT_EQ(nullptr, context.vertexList);

    // Without a material the subtree is walked as it is.
    context.currentMaterial = nullptr;
    outer->constructRenderTree(context);
    EXPECT_EQ(tmmath::IdentityMatrix, leaf->rendered.at(1).transform);
}

TEST_F(TransformFixture, LabelPassUsesTheVisibleAreaOnlyWhenRendering)
{
    boost::intrusive_ptr<CTransformSceneNode> node(new CTransformSceneNode);
    RecordingLeaf* leaf = new RecordingLeaf;
    node->addChild(leaf);
    node->setTransform(scaling(2, 1, 1));

    node->collectLabels(context);
    expectRect({-5, -20, 15, 40}, leaf->labelled.at(0).visibleRect);

    context.renderList = nullptr; // the scene root's label pass
    node->collectLabels(context);
    EXPECT_EQ(tmmath::IdentityMatrix, leaf->labelled.at(1).transform);
}

TEST(TransformSceneNode, IdentificationCarriesShapesAndMatricesDownAndBack)
{
    boost::intrusive_ptr<CTransformSceneNode> outer(new CTransformSceneNode);
    CTransformSceneNode* inner = new CTransformSceneNode;
    RecordingLeaf* leaf = new RecordingLeaf;
    outer->addChild(inner);
    inner->addChild(leaf);
    const tmmath::matrix4r n1 = translation(0, 0, 5), n2 = scaling(2, 2, 2);
    outer->setTransform(n1);
    inner->setTransform(n2);

    TapProcessor processor;
    const tmmath::matrix4r p = translation(1, 0, 0);
    processor.modelMatrices.push_back(p);
    processor.inverseModelMatrices.push_back(tmmath::inverse(p));
    EXPECT_FALSE(outer->hitTest(processor));

    // Composed as the renderer composes nested models: outer × inner.
    expectMatrixNear(p * n1 * n2, leaf->models.at(0));
    expectMatrixNear(tmmath::inverse(n2) * tmmath::inverse(n1) * tmmath::inverse(p), leaf->inverses.at(0));
    const SIdentifyShape& shape = leaf->shapes.at(0).at(IIdentifyProcessor::identified_geometry);
    // Apex (0, 0, 10) moved down by 5 and halved; the axis stays a unit vector.
    EXPECT_NEAR(2.5f, shape.apex.z, 1e-5f);
    EXPECT_NEAR(-1.0f, shape.axis.z, 1e-5f);
    EXPECT_FLOAT_EQ(0.9f, shape.cosSquared);

    EXPECT_TRUE(processor.shapeStack.empty());
    EXPECT_EQ(1u, processor.modelMatrices.size());
    EXPECT_EQ(1u, processor.inverseModelMatrices.size());
}

TEST(TransformSceneNode, AnimationHoldsTheRenderNodeAndMarksBoundsStale)
{
    boost::intrusive_ptr<LocalBoundRectSceneNode> parent(new LocalBoundRectSceneNode);
    CTransformSceneNode* node = new CTransformSceneNode;
    parent->addChild(node);
    node->setTransform(translation(1, 2, 3));
    ASSERT_TRUE(node->beginAnimation(1));
    node->saveAnimationState();
    float* matrix = node->getTransformAnimationState();
    ASSERT_NE(nullptr, matrix);
    matrix[12] = 9;
    EXPECT_EQ(9.0f, (*node->getTransform())[12]);

    for (int mode : {1, 0}) {
        SCOPED_TRACE(mode);
        ASSERT_TRUE(node->beginAnimation(mode));
        parent->updateBoundRect();
        ASSERT_TRUE(parent->hasLocalBoundRect());
        node->restoreAnimationState(0);
        EXPECT_FALSE(parent->hasLocalBoundRect());
    }
    // A new matrix during an animation replaces the render node; the held one stays alive.
    node->saveAnimationState();
    node->setTransform(translation(0, 0, 0));
    node->endAnimation();
    node->endAnimation();
}

} // namespace
