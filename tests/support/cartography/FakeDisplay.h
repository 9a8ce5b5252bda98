#pragma once

#include "system/build/IDisplayResolution.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/QZComponentBase.h"

namespace CartographyTest {

// The screen density component, registered as "monitor", with the density the test sets.
class FakeDisplay : public System::QZComponentBase, public System::IDisplayResolution
{
public:
    explicit FakeDisplay(float dpi) : QZComponentBase("FakeDisplay"), dpi(dpi) {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<System::IDisplayResolution>(this, "monitor");
    }
    float GetDisplayResolution() override { return dpi; }

    float dpi;
};

} // namespace CartographyTest
