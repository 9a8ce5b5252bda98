#pragma once

#include "system/registry/QZComponentBase.h"

namespace Location {

// Whether the user's own position is usable: inside the open city, and accurate enough.
// Each question asks the location service and the map afresh. GUI thread.
class ILocationChecker
{
public:
    virtual ~ILocationChecker() = default;
    // The current location has coordinates and lies inside the open city.
    virtual bool IsLocationInCity() = 0;
    // The current location is valid and its accuracy is below `maxAccuracy` metres.
    virtual bool IsLocationAccurate(int maxAccuracy) = 0;
};

// The location checker component ("LocationChecker"); no state of its own.
class LocationChecker : public System::QZComponentBase, public ILocationChecker
{
    Q_OBJECT
public:
    LocationChecker() : System::QZComponentBase("LocationChecker") {}
    void Initialize() override {}
    void Register() override;
    bool IsLocationInCity() override;
    bool IsLocationAccurate(int maxAccuracy) override;
};

} // namespace Location
