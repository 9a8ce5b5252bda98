#pragma once

#include "engine/data/PlanID.h"
#include "engine/scene/ISceneNode.h"

namespace tme {
namespace tmrender {

// The scene node of one indoor plan: groups the plan's content and carries its key.
class CPlanSceneNode : public ISceneNode
{
public:
    static constexpr std::uint32_t type_code = 0x3000;

    std::uint32_t typeCode() const override { return type_code; }
    void setPlanKey(const PlanID& key) { key_ = key; }
    const PlanID& planKey() const { return key_; }

private:
    PlanID key_;
};

} // namespace tmrender
} // namespace tme
