#include "location/position/LocationModule.h"

#include "location/position/FollowModeDriver.h"
#include "location/position/GpsLocationService.h"
#include "location/position/LocationChecker.h"
#include "location/position/LocationService.h"
#include "location/position/LocationStateIndicator.h"
#include "location/position/MapElementLocation2.h"
#include "location/position/PositioningMethodNotification.h"


namespace Location {

namespace {

template <class C>
void Make(const std::function<void(System::QZComponentBase*)>& add)
{
    // The registry owns the component once `add` has taken it.
    add(new C);
}

} // namespace

ComponentMaker& InstalledDetermineLocDlgMaker()
{
    static ComponentMaker maker = nullptr;   // set once at start, before the module is created
    return maker;
}

void CreateLocationComponents(const std::function<void(System::QZComponentBase*)>& add)
{
    Make<LocationService>(add);
    Make<GpsLocationService>(add);
    Make<FollowModeDriver>(add);
    Make<LocationStateIndicator>(add);
    if (ComponentMaker makeDialog = InstalledDetermineLocDlgMaker())
        add(makeDialog());
    Make<MapElementLocation2>(add);
    Make<PositioningMethodNotification>(add);
    Make<LocationChecker>(add);
}

} // namespace Location
