#pragma once

#include "system/registry/QZComponentBase.h"
#include "system/strings/UIString.h"

namespace Location {

// Tells the user in one line how the current location was found, or that it is being searched.
class IPositioningMethodNotification
{
public:
    virtual ~IPositioningMethodNotification() = default;
    // `method` is a location record's positioning method; `gpsEnabled` matters only for none.
    virtual void ShowPositioningMethodNotification(int method, bool gpsEnabled) = 0;
};

// The notification component ("PositioningMethodNotification"): shows the text as a system
// toast when one can be shown, else on the notification console for five seconds, and only
// while the application is in the foreground; developer builds add a diagnostic line. No
// state; repeats are the callers' concern. GUI thread.
class PositioningMethodNotification : public System::QZComponentBase, public IPositioningMethodNotification
{
    Q_OBJECT
public:
    PositioningMethodNotification() : System::QZComponentBase("PositioningMethodNotification") {}
    void Initialize() override {}
    void Register() override;
    void ShowPositioningMethodNotification(int method, bool gpsEnabled) override;

    // The text of a method; empty for an unknown one.
    static System::UIString MethodText(int method, bool gpsEnabled);
};

} // namespace Location
