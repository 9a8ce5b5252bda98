#include "engine/data/PlanBindingSceneConstruction.h"

#include "engine/scene/CPlanSceneNode.h"

#include <stdexcept>

namespace tme {
namespace tmrender {

namespace {

SceneNodePtr plan_node_over(const PlanID& plan, const SceneNodePtr& content)
{
    boost::intrusive_ptr<CPlanSceneNode> node(new CPlanSceneNode);
    node->setPlanKey(plan);
    if (content)
        node->addChild(content.get());
    return node;
}

} // namespace

PlanBindingSceneConstruction::PlanBindingSceneConstruction(const PlanID& plan,
                                                           const boost::shared_ptr<ISceneConstruction>& construction)
    : plan_(plan), construction_(construction)
{
    if (!construction_)
        throw std::invalid_argument("PlanBindingSceneConstruction: no construction to bind");
    if (construction_->node)
        node = plan_node_over(plan_, construction_->node);
}

SceneNodePtr PlanBindingSceneConstruction::constructSceneNode()
{
    return plan_node_over(plan_, construction_->constructSceneNode());
}

} // namespace tmrender
} // namespace tme
