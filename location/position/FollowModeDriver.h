#pragma once

#include "core/common/ICartoPositionTracker.h"
#include "core/common/IDeviceManager.h"
#include "core/common/Location.h"
#include "location/position/IOrientation.h"
#include "system/registry/QZComponentBase.h"
#include "system/strings/UIString.h"

#include <QSet>
#include <QTimer>

#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

namespace Location {

class IFollowDriverListener;

// The follow mode of the city map. GUI thread.
class IFollowDriver
{
public:
    enum FollowMode : std::int32_t {
        FollowModeNone = 0,
        FollowModeSearching = 1,
        FollowModeLocation = 2,
        FollowModeLocationAndDirection = 3,
        FollowModeLocationAndDirectionNoScaling = 4,
    };

    virtual ~IFollowDriver() = default;
    virtual bool IsFollowing() = 0;
    virtual bool IsAutoScaling() = 0;
    virtual bool IsFollowingDirection() = 0;
    virtual FollowMode GetFollowMode() = 0;
    // The mode a toggle leads to.
    virtual FollowMode GetNextFollowMode() = 0;
    virtual void ToggleFollowMode() = 0;
    virtual void SetFollowMode(FollowMode mode) = 0;
    // Direction following (3 or 4) becomes plain following (2).
    virtual void StopFollowingDirection() = 0;
    // Listeners are not owned; adding twice keeps one entry.
    virtual void AddListener(IFollowDriverListener* listener) = 0;
    virtual void RemoveListener(IFollowDriverListener* listener) = 0;
};

// Told about follow-mode changes and the map's azimuth (radians, as the map reports it).
class IFollowDriverListener
{
public:
    virtual ~IFollowDriverListener() = default;
    virtual void OnFollowModeChanged(IFollowDriver::FollowMode mode) = 0;
    virtual void OnMapAzimuthChanged(float azimuth) = 0;
};

// The follow driver ("FollowModeDriver"): keeps the city map on the user's position, cycles the
// mode on the where-am-I button, remembers the last mode (setting "FollowDriver"/"LastMode"),
// searches for a fix when following begins and tells the user what happens. GUI thread only.
class FollowModeDriver : public System::QZComponentBase,
                         public IFollowDriver,
                         public Cartography::ICartoPositionTracker,
                         public Mobility::IDeviceBacklightConsumer,
                         public Mobility::IUserAzimuthListener
{
    Q_OBJECT
public:
    FollowModeDriver();

    void Initialize() override;
    void Register() override;

    // IFollowDriver
    bool IsFollowing() override { return static_cast<std::uint32_t>(mode_) > 1; }
    bool IsAutoScaling() override { return mode_ == FollowModeLocationAndDirection; }
    bool IsFollowingDirection() override { return mode_ == 3 || mode_ == 4; }
    FollowMode GetFollowMode() override { return mode_; }
    FollowMode GetNextFollowMode() override;
    void ToggleFollowMode() override;
    void SetFollowMode(FollowMode mode) override;
    void StopFollowingDirection() override;
    void AddListener(IFollowDriverListener* listener) override { listeners_.insert(listener); }
    void RemoveListener(IFollowDriverListener* listener) override { listeners_.remove(listener); }

    // Cartography::ICartoPositionTracker
    void OnMapMovedByUser(const Carto::MapPosition& position) override;
    void OnMapViewChanged(int change) override;
    void OnMapScaleChanged(const Carto::MapPosition& position, bool byUser) override;

    // Mobility::IDeviceBacklightConsumer: the map screen is shown and the mode is not 0.
    bool IsBacklightRequired() override;

    // Mobility::IUserAzimuthListener
    void OnUserAzimuthChanged(const Mobility::UserAzimuthData& data) override;

    // Moves the map onto the fix by the mode: 0 moved or nothing to do, 1 outside the open
    // city, 2 not placeable. `updateFlag` is handed to the map unchanged.
    int MoveMapToLocation(const qzLocation::Data::Location& fix, bool restoreNorth, int updateFlag);
    // Turns the map north up.
    void RestoreZeroAzimuth();

    // The description of a mode; empty (and a warning logged) for an unknown one.
    static System::UIString FollowModeDescription(int mode);
    QTimer& SearchTimer() { return searchTimer_; }
    int NotificationId() const { return notificationId_; }

signals:
    void SignalBeforeRestoringZeroAzimuth();

public slots:
    void OnFollowModeToggled() { ToggleFollowMode(); }
    void OnLocationDeterminationTimeout();
    void OnSignalLocationChanged(qzLocation::Data::Location location);
    void OnSignalLocationDataStateChanged(bool available);
    void OnSignalServiceStateChanged(bool enabled);
    void ShowWaitingNotification(bool location_known_with_too_low_accuracy);
    void OnMapHidden(bool hidden);
    void UpdateMap();
    void SlotApplicationActivate(bool active);
    void SlotScreenStatus(bool) {}

private:
    void SaveLastMode();
    static bool IsLocationAccurate(const qzLocation::Data::Location& fix);
    void StartLocationService();
    void NotifyMapAzimuth();
    void ShowMessage(const System::UIString& text, int seconds, int hold);
    void HideNotification();
    void ShowModeDescription();
    void UpdatePositioningNotification(int method);
    bool IsMapScreenActive();
    // The first device manager and system toaster, when there are any.
    static boost::shared_ptr<Mobility::IDeviceManager> DeviceManager();
    static boost::shared_ptr<Mobility::ISystemToaster> Toaster();
    // A toaster exists and can show toasts now.
    static bool IsToastAvailable();
    void OutsideTheCity();

    FollowMode mode_ = FollowModeNone;
    FollowMode previousMode_ = FollowModeNone;
    int notificationId_ = -1;
    QTimer searchTimer_;
    QSet<IFollowDriverListener*> listeners_;
    boost::optional<float> lastMapAzimuth_;
    bool compassWarningShown_ = false;
    qzLocation::Data::Location lastLocation_;
    int lastNotifiedMethod_ = 0;
    bool lastNotifiedGps_ = false;
    static bool announceModes_;   // GUI thread only
};

} // namespace Location
