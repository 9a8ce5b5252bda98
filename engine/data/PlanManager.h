#pragma once

#include "engine/data/PlanID.h"

#include <boost/function.hpp>
#include <boost/optional.hpp>
#include <boost/unordered_map.hpp>

#include <cstdint>

namespace tme {
namespace tmrender {

// The indoor plan asked for in each scene that takes part in indoor display.
class IPlanManager
{
public:
    virtual ~IPlanManager() = default;
    // For a present scene: stores the plan and notifies; an absent scene is ignored.
    virtual void set_plan(std::uint32_t scene, const PlanID& plan) = 0;
    // For a present scene: asks for no plan and notifies; an absent scene is ignored.
    virtual void reset_plan(std::uint32_t scene) = 0;
    // The scene's plan; none for an absent scene or a key whose base has a zero value.
    virtual boost::optional<PlanID> get_plan(std::uint32_t scene) const = 0;
    // Event 0: the scene joins without a plan; 1: it leaves; others change nothing. Always notifies.
    virtual void on_scene_event(std::uint32_t scene, int event) = 0;
    virtual bool is_scene_absent(std::uint32_t scene) const = 0;
};

// The engine's plan manager. Notifications run synchronously, after the table has changed; an
// empty notification function throws boost::bad_function_call and the change stays. No lock:
// used on the map view's thread.
class PlanManager : public IPlanManager
{
public:
    explicit PlanManager(const boost::function<void(std::uint32_t)>& notify);
    ~PlanManager() override;

    void set_plan(std::uint32_t scene, const PlanID& plan) override;
    void reset_plan(std::uint32_t scene) override;
    boost::optional<PlanID> get_plan(std::uint32_t scene) const override;
    void on_scene_event(std::uint32_t scene, int event) override;
    bool is_scene_absent(std::uint32_t scene) const override;
    // Erases the scene's entry without notification; the number of entries erased.
    std::uint32_t forget_scene(std::uint32_t scene);

private:
    boost::unordered_map<std::uint32_t, PlanID> plans_;
    boost::function<void(std::uint32_t)> notify_;
};

} // namespace tmrender
} // namespace tme
