#include "engine/data/PlanBindingSceneConstruction.h"

#include "engine/scene/CPlanSceneNode.h"

#include <boost/make_shared.hpp>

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

boost::shared_ptr<ISceneConstruction>
PlanBindingSceneConstruction::createFiltered(const std::vector<std::uint32_t>& parts) const
{
    const auto filtered = construction_->createFiltered(parts);
    if (!filtered)
        return {};
    return boost::make_shared<PlanBindingSceneConstruction>(plan_, filtered);
}

SceneNodePtr PlanBindingSceneConstruction::constructSceneNode()
{
    return plan_node_over(plan_, construction_->constructSceneNode());
}

} // namespace tmrender
} // namespace tme
