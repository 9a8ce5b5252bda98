#include "engine/data/PlanManager.h"

namespace tme {
namespace tmrender {

PlanManager::PlanManager(const boost::function<void(std::uint32_t)>& notify) : notify_(notify)
{
    plans_.max_load_factor(1.0f);
}

PlanManager::~PlanManager()
{
    notify_.clear();
}

void PlanManager::set_plan(std::uint32_t scene, const PlanID& plan)
{
    const auto it = plans_.find(scene);
    if (it == plans_.end())
        return;
    it->second = plan;
    notify_(scene);
}

void PlanManager::reset_plan(std::uint32_t scene)
{
    set_plan(scene, PlanID());
}

boost::optional<PlanID> PlanManager::get_plan(std::uint32_t scene) const
{
    const auto it = plans_.find(scene);
    if (it == plans_.end() || !it->second.get_base().is_valid())
        return boost::none;
    return it->second;
}

void PlanManager::on_scene_event(std::uint32_t scene, int event)
{
    if (event == 0)
        plans_[scene] = PlanID();
    else if (event == 1)
        plans_.erase(scene);
    notify_(scene);
}

bool PlanManager::is_scene_absent(std::uint32_t scene) const
{
    return plans_.find(scene) == plans_.end();
}

std::uint32_t PlanManager::forget_scene(std::uint32_t scene)
{
    return static_cast<std::uint32_t>(plans_.erase(scene));
}

} // namespace tmrender
} // namespace tme
