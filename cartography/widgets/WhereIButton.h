#pragma once

#include "location/position/FollowModeDriver.h"
#include "ui/toolkit/buttons/GraphicsButtonPrimitive.h"

class GraphicsImagePrimitive;

namespace Cartography {

// The where-am-I button on the map's edge bar: its picture is the follow mode's state
// ("no_follow", "follow_no_rotate", "follow_and_rotate"), and a click asks the follow driver for
// its next mode, which comes back through the listener. Without a driver it shows "no_follow" and
// ignores clicks. GUI thread only.
class WhereIButton : public GraphicsButtonPrimitive, public Location::IFollowDriverListener
{
    Q_OBJECT

public:
    WhereIButton();
    ~WhereIButton() override;
    void OnFollowModeChanged(Location::IFollowDriver::FollowMode mode) override;
    void OnMapAzimuthChanged(float) override {}
    // The state name of a follow mode.
    static QString StateName(int mode);
    QString State() const;

signals:
    void SignalMoveToLocation();

public slots:
    void OnSetButtonState(Location::IFollowDriver::FollowMode mode);
    void OnClicked();

private:
    GraphicsImagePrimitive* image_;
};

} // namespace Cartography
