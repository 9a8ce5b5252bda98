#pragma once

#include "location/position/ISatelliteLocatorInformation.h"
#include "tests/location/position/FakeSources.h"
#include "tests/support/ui/UiFakes.h"

#include <vector>

namespace TestSupport {

// The satellite locator's states, as the test sets them.
class FakeLocator : public FakeComponent<Location::ISatelliteLocatorInformation>
{
public:
    FakeLocator() : FakeComponent("SatelliteLocator") {}
    int GetSettingsMode() override { return settingsMode; }
    int GetSystemGpsState() override { return systemState; }
    int GetLocatorState() override { return locatorState; }
    int GetAuxiliaryState() override { return auxiliary; }
    bool OpenSystemSettings(int mode) override
    {
        openedWith = mode;
        return true;
    }
    int settingsMode = 2;
    int systemState = 2;
    int locatorState = 1;
    int auxiliary = 0;
    int openedWith = -1;
};

} // namespace TestSupport
