#pragma once

#include "engine/data/PlanID.h"

#include <boost/function.hpp>
#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace tme {
namespace tmrender {
class CView;
class IPlanManager;
} // namespace tmrender
} // namespace tme

namespace Carto {

// An indoor plan of a building and the level shown within it.
struct PlanReference
{
    tme::tmrender::BasePlanID plan_id;
    std::int32_t level = 0;
};

// Chooses, for one viewport's project, the indoor plan shown and whether the project switches
// indoor plans at all (mode 0) or not (mode 1). Without a plan manager every operation does
// nothing. Changes that alter the picture ask for a repaint.
class IIndoorController
{
public:
    virtual ~IIndoorController() = default;
    virtual boost::optional<PlanReference> current_plan() const = 0;
    virtual void set_plan(const PlanReference& plan) = 0;
    virtual void reset_plan() = 0;
    virtual void set_indoor_mode(int mode) = 0;
    virtual int indoor_mode() const = 0;
};

class IndoorController : public IIndoorController
{
public:
    // `owner` and `view` are held so that they outlive the controller.
    IndoorController(std::uint32_t project, const boost::shared_ptr<tme::tmrender::IPlanManager>& planManager,
                     const boost::shared_ptr<void>& owner, const boost::shared_ptr<tme::tmrender::CView>& view,
                     const boost::function<void()>& needUpdate);

    boost::optional<PlanReference> current_plan() const override;
    void set_plan(const PlanReference& plan) override;
    void reset_plan() override;
    void set_indoor_mode(int mode) override;
    int indoor_mode() const override;

private:
    std::uint32_t project_;
    boost::shared_ptr<tme::tmrender::IPlanManager> planManager_;
    boost::shared_ptr<void> owner_;
    boost::shared_ptr<tme::tmrender::CView> view_;
    boost::function<void()> needUpdate_;
};

} // namespace Carto
