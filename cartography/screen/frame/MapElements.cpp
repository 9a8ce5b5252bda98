#include "cartography/screen/frame/MapElements.h"

#include "core/common/IMapElement.h"
#include "system/registry/Resolve.h"

#include <boost/make_shared.hpp>

#include <map>

namespace Cartography {
namespace MapElements {

class States
{
public:
    std::map<int, boost::shared_ptr<IMapElement::State>> byId;
};

namespace {

template <class F>
void ForEach(F f)
{
    for (const auto& element : ResolveList<IMapElement>())
        f(*element);
}

} // namespace

void NotifyShown(const boost::optional<Core::IndoorPlanDataUniqueKey>& indoorPlan)
{
    ForEach([](IMapElement& e) { e.OnMapFrameVisible(); });
    if (indoorPlan) {
        const auto plan =
            boost::make_shared<Core::IndoorPlanData>(indoorPlan->layer_id, indoorPlan->building_map_oid, indoorPlan->plan_id);
        ForEach([&plan](IMapElement& e) { e.OnMapFrameShownIndoor(plan); });
    } else {
        ForEach([](IMapElement& e) { e.OnMapFrameShownOutdoor(); });
    }
}

void NotifyHiding()
{
    ForEach([](IMapElement& e) { e.OnMapHiding(); });
}

void NotifyHidden()
{
    ForEach([](IMapElement& e) { e.OnMapHidden(); });
}

boost::shared_ptr<States> SaveStates()
{
    auto states = boost::make_shared<States>();
    ForEach([&states](IMapElement& e) { states->byId[e.GetId()] = e.GetState(); });
    return states;
}

void RestoreStates(const States& states)
{
    ForEach([&states](IMapElement& e) {
        const auto it = states.byId.find(e.GetId());
        if (it != states.byId.end())
            e.SetState(it->second);
    });
}

} // namespace MapElements
} // namespace Cartography
