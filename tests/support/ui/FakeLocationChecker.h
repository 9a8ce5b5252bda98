#pragma once

#include "location/position/LocationChecker.h"
#include "system/registry/ComponentRegistry.h"

namespace TestSupport {

// The user's position as a test sets it: inside the city or not, and its accuracy in metres.
// Register it with System::MakeComponentHolder.
class FakeLocationChecker : public System::QZComponentBase, public Location::ILocationChecker
{
public:
    FakeLocationChecker() : QZComponentBase("LocationChecker") {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Location::ILocationChecker>(this);
    }
    bool IsLocationInCity() override { return inCity; }
    bool IsLocationAccurate(int maxAccuracy) override { return accuracy < maxAccuracy; }

    bool inCity = true;
    int accuracy = 10;
};

} // namespace TestSupport
