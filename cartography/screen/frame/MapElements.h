#pragma once

#include "core/indoor/IndoorPlanData.h"

#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

namespace Cartography {

// What the map screen tells every map element (all of them, in registry order). Kept apart from
// the map widget's types, which name the identified objects apart from the elements' interface.
// GUI thread.
namespace MapElements {

// The elements' states by component id, as the map screen keeps them across its visits.
class States;

void NotifyShown(const boost::optional<Core::IndoorPlanDataUniqueKey>& indoorPlan);
void NotifyHiding();
void NotifyHidden();
boost::shared_ptr<States> SaveStates();
// Each state goes back to the element with its component id.
void RestoreStates(const States& states);

} // namespace MapElements
} // namespace Cartography
