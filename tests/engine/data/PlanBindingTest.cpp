#include "support/LoadingFakes.h"

#include "engine/data/PlanBindingSceneConstruction.h"
#include "engine/scene/CPlanSceneNode.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace loading_test;
using namespace tme::tmrender;

namespace {

// Installs a scene node builder for the test's duration.
struct BuilderScope
{
    explicit BuilderScope(SceneNodeBuilder builder) : saved(scene_node_builder()) { scene_node_builder() = builder; }
    ~BuilderScope() { scene_node_builder() = saved; }
    SceneNodeBuilder saved;
};

const CPlanSceneNode* as_plan(const SceneNodePtr& node)
{
    EXPECT_TRUE(node);
    EXPECT_EQ(node->typeCode(), 0x3000u);
    return static_cast<const CPlanSceneNode*>(node.get());
}

} // namespace

TEST(PlanBinding, HangsTheWrappedNodeUnderAPlanNode)
{
    const PlanID plan(2, 3, 1);
    auto prebuilt = geometry();
    prebuilt->node.reset(new ISceneNode);
    PlanBindingSceneConstruction bound(plan, prebuilt);
    EXPECT_EQ(bound.getType(), 5);
    EXPECT_EQ(bound.getConstruction(), prebuilt);
    EXPECT_EQ(as_plan(bound.node)->planKey(), plan);
    EXPECT_EQ(bound.node->getFirstChild(), prebuilt->node.get());

    // Without a node of its own the binding has none, yet building still gives a plan node.
    PlanBindingSceneConstruction bare(plan, geometry());
    EXPECT_FALSE(bare.node);
    {
        BuilderScope scope([](ISceneConstruction&) { return SceneNodePtr(new ISceneNode); });
        const SceneNodePtr built = bare.constructSceneNode();
        EXPECT_EQ(as_plan(built)->planKey(), plan);
        EXPECT_TRUE(built->getFirstChild());
    }
    const SceneNodePtr empty = bare.constructSceneNode(); // no builder installed: an empty plan node
    EXPECT_FALSE(as_plan(empty)->getFirstChild());

    EXPECT_THROW(PlanBindingSceneConstruction(plan, boost::shared_ptr<ISceneConstruction>()), std::invalid_argument);
}
