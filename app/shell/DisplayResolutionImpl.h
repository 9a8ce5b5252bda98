#pragma once

#include "system/build/IDisplayResolution.h"
#include "system/registry/QZComponentBase.h"

class QWidget;

// The display-resolution component of the main window: measures the window's density at
// construction (250 when the measure is not positive); a forced value, once set for the
// process, wins over every measure. GUI thread for construction; reads from any thread.
class DisplayResolutionImpl : public System::QZComponentBase, public System::IDisplayResolution
{
    Q_OBJECT
public:
    explicit DisplayResolutionImpl(QWidget* window);
    // Measures from a width in pixels and in millimetres (construction uses the window's).
    DisplayResolutionImpl(int width_pixels, int width_millimetres);

    void Initialize() override {}
    void Register() override;

    float GetDisplayResolution() override;
    float MeasuredResolution() const { return measured_; }

    // Forces the density of every instance, present and future.
    static void SetForcedDisplayResolution(float dpi);
    // Removes the forced value (tests).
    static void ClearForcedDisplayResolution();
    // The registered component's density, or 250 when there is none.
    static float GetDPIStatic();

private:
    float measured_;
};
