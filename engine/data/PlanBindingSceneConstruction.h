#pragma once

#include "engine/construction/SceneConstruction.h"
#include "engine/data/PlanID.h"

#include <boost/shared_ptr.hpp>

namespace tme {
namespace tmrender {

// The geometry of a leaf that belongs to an indoor plan: whatever node is built from the wrapped
// construction hangs under a plan node carrying the plan's key. Unchanged after construction.
class PlanBindingSceneConstruction : public ISceneConstruction
{
public:
    static constexpr int type_code = plan_binding_kind;

    // `construction` must not be empty (std::invalid_argument). When it already holds its node,
    // that node is hung under a new plan node, kept in `node`.
    PlanBindingSceneConstruction(const PlanID& plan, const boost::shared_ptr<ISceneConstruction>& construction);

    int getType() const override { return type_code; }
    // The wrapped construction's filtered copy under the same plan; empty when that copy is.
    boost::shared_ptr<ISceneConstruction> createFiltered(const std::vector<std::uint32_t>& parts) const override;
    // Builds the wrapped node and returns it under a new plan node (not kept).
    SceneNodePtr constructSceneNode() override;
    const PlanID& planId() const { return plan_; }
    boost::shared_ptr<ISceneConstruction> getConstruction() const { return construction_; }

private:
    PlanID plan_;
    boost::shared_ptr<ISceneConstruction> construction_;
};

} // namespace tmrender
} // namespace tme
