#include "location/position/FollowModeDriver.h"

#include "core/common/ICartoFrame.h"
#include "core/common/IDeviceManager.h"
#include "core/services/INotificationConsole.h"
#include "core/settings/ISettingEntry.h"
#include "core/settings/ISettings.h"
#include "location/position/ILocationService.h"
#include "location/position/ISatelliteLocatorInformation.h"
#include "location/position/Magic.h"
#include "location/position/PositioningMethodNotification.h"
#include "system/logging/Logger.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"


namespace Location {

namespace {

using qzLocation::Data::Location;

const char* const kFollowContext = "FollowModeDriver";

bool IsValidLastMode(int mode)
{
    return mode >= IFollowDriver::FollowModeLocation && mode <= IFollowDriver::FollowModeLocationAndDirectionNoScaling;
}

Core::ISettingEntryPtr FollowSettings()
{
    return Core::GetSettingEntry(QStringLiteral("FollowDriver"), Core::ScopeGlobal);
}

} // namespace

bool FollowModeDriver::announceModes_ = true;

FollowModeDriver::FollowModeDriver()
    : System::QZComponentBase("FollowModeDriver")
{
    searchTimer_.setSingleShot(true);
    searchTimer_.setInterval(Magic::instance().followSearchTimeoutSec * 1000);
}

void FollowModeDriver::Register()
{
    RegisterComponent();
    System::ComponentPrivate::RegisterInterface<Cartography::ICartoPositionTracker>(this);
    System::ComponentPrivate::RegisterInterface<IFollowDriver>(this);
    System::ComponentPrivate::RegisterInterface<Mobility::IDeviceBacklightConsumer>(this);
}

void FollowModeDriver::Initialize()
{
    const auto services = ResolveList<ILocationService>(std::string(), 1);
    if (!services.empty()) {
        if (auto* service = dynamic_cast<QObject*>(services.front().get())) {
            connect(service, SIGNAL(SignalLocationChanged(qzLocation::Data::Location)), this,
                    SLOT(OnSignalLocationChanged(qzLocation::Data::Location)));
            connect(service, SIGNAL(SignalLocationDataStateChanged(bool)), this,
                    SLOT(OnSignalLocationDataStateChanged(bool)));
            connect(service, SIGNAL(SignalServiceStateChanged(bool)), this, SLOT(OnSignalServiceStateChanged(bool)));
        }
    }
    connect(&searchTimer_, &QTimer::timeout, this, &FollowModeDriver::OnLocationDeterminationTimeout,
            Qt::UniqueConnection);
    auto connectIfOffered = [this](QObject* sender, const char* signal, const char* slot) {
        if (sender && sender->metaObject()->indexOfSignal(QMetaObject::normalizedSignature(signal + 1)) >= 0)
            connect(sender, signal, this, slot);
    };
    const auto frames = ResolveList<Cartography::ICartoFrame>(std::string(), 1);
    if (!frames.empty())
        connectIfOffered(dynamic_cast<QObject*>(frames.front().get()), SIGNAL(SignalMapHidden(bool)),
                         SLOT(OnMapHidden(bool)));
    if (auto* manager = dynamic_cast<QObject*>(DeviceManager().get())) {
        connect(manager, SIGNAL(SignalActivate(bool)), this, SLOT(SlotApplicationActivate(bool)));
        connect(manager, SIGNAL(SignalScreenStatus(bool)), this, SLOT(SlotScreenStatus(bool)));
    }
    if (const auto settings = FollowSettings()) {
        const int last = settings->GetInt(QStringLiteral("LastMode"), 0);
        if (IsValidLastMode(last))
            previousMode_ = static_cast<FollowMode>(last);
    }
}

System::UIString FollowModeDriver::FollowModeDescription(int mode)
{
    switch (mode) {
    case 0: return System::UIString(kFollowContext, "Not following your location.");
    case 1: return System::UIString(kFollowContext, "Determining your location...");
    case 2: return System::UIString(kFollowContext, "Following your location.");
    case 3: return System::UIString(kFollowContext, "Following your location and direction.");
    case 4: return System::UIString(kFollowContext, "Following your location and direction without scaling.");
    default:
        QZ_LOG(2, "FollowModeDescription", QStringLiteral("FollowModeDescription: no message for mode #%1").arg(mode));
        return System::UIString();
    }
}

IFollowDriver::FollowMode FollowModeDriver::GetNextFollowMode()
{
    bool autoscaling = true;
    if (const auto settings = FollowSettings())
        autoscaling = settings->GetBool(QStringLiteral("AutoscalingOn"), true);
    switch (mode_) {
    case FollowModeNone:
    case FollowModeSearching:
        return IsValidLastMode(previousMode_) ? previousMode_ : FollowModeLocation;
    case FollowModeLocation:
        return autoscaling ? FollowModeLocationAndDirection : FollowModeLocationAndDirectionNoScaling;
    case FollowModeLocationAndDirection:
        return FollowModeLocation;
    case FollowModeLocationAndDirectionNoScaling:
        return autoscaling ? FollowModeLocationAndDirection : FollowModeLocation;
    }
    return FollowModeNone;
}

void FollowModeDriver::ToggleFollowMode()
{
    const auto service = Resolve<ILocationService>();
    if (!service)
        return;
    const int status = service->GetLocServiceAuthorizationStatus();
    if (status == 1 || status == 2) {
        ShowMessage(service->GetServiceDisabledMessage(), 5, 0);
        SetFollowMode(FollowModeNone);
        return;
    }
    if (service->IsAnySubserviceStarted()) {
        SetFollowMode(GetNextFollowMode());
        return;
    }
    const auto locator = Resolve<ISatelliteLocatorInformation>();
    const System::UIString text = locator && locator->GetSettingsMode() == 0
        ? System::UIString(kFollowContext, "Cannot determine your location because network access is currently off. "
                                     "Please go to Settings to turn it on.")
        : System::UIString(kFollowContext, "Cannot determine your location because both network access and GPS are "
                                     "currently off. Please go to Settings to it turn on.");
    ShowMessage(text, 5, 0);
    SetFollowMode(FollowModeNone);
}

void FollowModeDriver::SetFollowMode(FollowMode mode)
{
    if (mode == mode_)
        return;
    const FollowMode old = mode_;
    if (old == FollowModeLocationAndDirection || old == FollowModeLocationAndDirectionNoScaling) {
        if (const auto frame = Resolve<Cartography::ICartoFrame>())
            frame->SetRotationPivot(boost::none);
    }
    previousMode_ = old;
    mode_ = mode;
    if (mode == FollowModeSearching) {
        RestoreZeroAzimuth();
    } else if (!IsFollowing() || mode > FollowModeLocationAndDirectionNoScaling) {
        if (searchTimer_.isActive())
            searchTimer_.stop();
        HideNotification();
    } else {
        if (old == FollowModeNone || old == FollowModeSearching)
            StartLocationService();
        const auto service = Resolve<ILocationService>();
        const Location fix = service ? service->GetLocation() : Location();
        if (!IsLocationAccurate(fix)) {
            SetFollowMode(FollowModeSearching);
            searchTimer_.start();
            ShowWaitingNotification(fix.IsValid());
            return;
        }
        const bool restoreNorth = mode == FollowModeLocation
            && (old == FollowModeLocationAndDirection || old == FollowModeLocationAndDirectionNoScaling);
        if (MoveMapToLocation(fix, restoreNorth, 0) == 1) {
            announceModes_ = false;
            SetFollowMode(FollowModeNone);
            announceModes_ = true;
            ShowMessage(System::UIString(kFollowContext, "You are outside of the city"), 5, 0);
            return;
        }
    }
    const auto listeners = listeners_;
    for (IFollowDriverListener* listener : listeners)
        listener->OnFollowModeChanged(mode_);
    if (const auto manager = DeviceManager())
        manager->UpdateBacklightConsumers();
    if (announceModes_)
        ShowModeDescription();
}

void FollowModeDriver::StopFollowingDirection()
{
    if (IsFollowingDirection())
        SetFollowMode(FollowModeLocation);
}

void FollowModeDriver::OnMapMovedByUser(const Carto::MapPosition&)
{
    NotifyMapAzimuth();
    SetFollowMode(FollowModeNone);
}

void FollowModeDriver::OnMapViewChanged(int)
{
    NotifyMapAzimuth();
}

void FollowModeDriver::OnMapScaleChanged(const Carto::MapPosition&, bool byUser)
{
    if (byUser && mode_ == FollowModeLocationAndDirection)
        SetFollowMode(FollowModeLocationAndDirectionNoScaling);
}

bool FollowModeDriver::IsBacklightRequired()
{
    const auto frame = Resolve<Cartography::ICartoFrame>();
    return frame && frame->IsMapShown() && mode_ != FollowModeNone;
}

void FollowModeDriver::OnUserAzimuthChanged(const Mobility::UserAzimuthData& data)
{
    if (data.calibrated != 0) {
        compassWarningShown_ = false;
        return;
    }
    if (compassWarningShown_)
        return;
    compassWarningShown_ = true;
    ShowMessage(System::UIString(kFollowContext, "The compass is not calibrated. Please wave the phone in a figure-8 "
                                           "pattern to calibrate."),
                5, 0);
}

void FollowModeDriver::StartLocationService()
{
    const auto service = Resolve<ILocationService>();
    if (!service)
        return;
    if (service->IsAnySubserviceStarted())
        service->Refresh();
    else
        service->Start();
}

bool FollowModeDriver::IsLocationAccurate(const Location& fix)
{
    return fix.IsValid() && fix.accuracy().value <= Magic::instance().goodAccuracyMeters;
}

void FollowModeDriver::OnSignalLocationChanged(qzLocation::Data::Location fix)
{
    UpdatePositioningNotification(fix.method);
    if (!IsLocationAccurate(fix))
        return;
    if (searchTimer_.isActive())
        searchTimer_.stop();
    if (mode_ != FollowModeNone)
        HideNotification();
    if (mode_ == FollowModeSearching)
        SetFollowMode(GetNextFollowMode());
    lastLocation_ = fix;
    UpdateMap();
}

void FollowModeDriver::UpdateMap()
{
    if (MoveMapToLocation(lastLocation_, false, 1) == 1)
        OutsideTheCity();
}

void FollowModeDriver::OutsideTheCity()
{
    SetFollowMode(FollowModeNone);
    ShowMessage(System::UIString(kFollowContext, "You are outside of the city"), 5, 0);
}

void FollowModeDriver::OnLocationDeterminationTimeout()
{
    if (mode_ != FollowModeSearching)
        return;
    HideNotification();
    System::UIString text(kFollowContext, "Could not find your location.");
    const auto service = Resolve<ILocationService>();
    const auto locator = Resolve<ISatelliteLocatorInformation>();
    if (service && service->IsAnySubserviceStarted() && service->IsGpsEnabled()
        && (!locator || (locator->GetLocatorState() != 0 && locator->GetSystemGpsState() != 0))) {
        text.append(" ");
        text.append(System::UIString(kFollowContext, "Please wait while GPS searches for satellites."));
    } else if (locator && (locator->GetSettingsMode() == 1 || locator->GetSettingsMode() == 2)) {
        text.append(" ");
        text.append(System::UIString(kFollowContext, "Please try to enable GPS and search again."));
    }
    ShowMessage(text, 5, 0);
}

void FollowModeDriver::OnSignalLocationDataStateChanged(bool available)
{
    if (available)
        return;
    UpdatePositioningNotification(0);
    if (mode_ != FollowModeNone)
        SetFollowMode(FollowModeSearching);
}

void FollowModeDriver::OnSignalServiceStateChanged(bool enabled)
{
    if (enabled) {
        HideNotification();
        return;
    }
    UpdatePositioningNotification(0);
    if (mode_ == FollowModeNone)
        return;
    const auto manager = DeviceManager();
    if (manager && manager->IsApplicationActive())
        SetFollowMode(FollowModeSearching);
    else if (manager)
        manager->UpdateBacklightConsumers();
}

void FollowModeDriver::ShowWaitingNotification(bool location_known_with_too_low_accuracy)
{
    const System::UIString text = location_known_with_too_low_accuracy
        ? System::UIString(kFollowContext, "Trying to find your location with better accuracy...")
        : System::UIString(kFollowContext, "Searching for your location...");
    ShowMessage(text, 10, IsToastAvailable() ? 0 : -1);
}

void FollowModeDriver::OnMapHidden(bool hidden)
{
    if (!hidden)
        return;
    SaveLastMode();
    SetFollowMode(FollowModeNone);
}

void FollowModeDriver::SlotApplicationActivate(bool active)
{
    if (!active)
        SaveLastMode();
}

void FollowModeDriver::SaveLastMode()
{
    int mode = 0;
    if (IsValidLastMode(mode_))
        mode = mode_;
    else if (IsValidLastMode(previousMode_))
        mode = previousMode_;
    if (mode == 0)
        return;
    if (const auto settings = FollowSettings())
        settings->SetInt(QStringLiteral("LastMode"), mode);
}

void FollowModeDriver::NotifyMapAzimuth()
{
    const auto frame = Resolve<Cartography::ICartoFrame>();
    if (!frame)
        return;
    const float azimuth = frame->GetMapPosition().angle;
    if (lastMapAzimuth_ && *lastMapAzimuth_ == azimuth)
        return;
    lastMapAzimuth_ = azimuth;
    const auto listeners = listeners_;
    for (IFollowDriverListener* listener : listeners)
        listener->OnMapAzimuthChanged(azimuth);
}

void FollowModeDriver::ShowMessage(const System::UIString& text, int seconds, int hold)
{
    HideNotification();
    const auto toaster = Toaster();
    if (!toaster || !toaster->IsToastAvailable() || hold != 0) {
        const auto consoles = ResolveList<Core::INotificationConsole>(std::string(), 1);
        if (!consoles.empty())
            notificationId_ = consoles.front()->AddNotification(
                Core::INotificationConsole::Notification(text, seconds, hold, std::string()));
        return;
    }
    if (IsMapScreenActive())
        toaster->ShowToast(text.toString(), seconds > 3);
}

boost::shared_ptr<Mobility::IDeviceManager> FollowModeDriver::DeviceManager()
{
    const auto managers = ResolveList<Mobility::IDeviceManager>(std::string(), 1);
    return managers.empty() ? boost::shared_ptr<Mobility::IDeviceManager>() : managers.front();
}

boost::shared_ptr<Mobility::ISystemToaster> FollowModeDriver::Toaster()
{
    const auto toasters = ResolveList<Mobility::ISystemToaster>(std::string(), 1);
    return toasters.empty() ? boost::shared_ptr<Mobility::ISystemToaster>() : toasters.front();
}

bool FollowModeDriver::IsToastAvailable()
{
    const auto toaster = Toaster();
    return toaster && toaster->IsToastAvailable();
}

void FollowModeDriver::HideNotification()
{
    if (notificationId_ == -1)
        return;
    const auto consoles = ResolveList<Core::INotificationConsole>(std::string(), 1);
    if (!consoles.empty())
        consoles.front()->RemoveNotification(notificationId_);
    notificationId_ = -1;
}

void FollowModeDriver::ShowModeDescription()
{
    const System::UIString text = FollowModeDescription(mode_);
    if (!text.isEmpty())
        ShowMessage(text, 3, 0);
}

bool FollowModeDriver::IsMapScreenActive()
{
    const auto manager = DeviceManager();
    if (manager && !manager->IsApplicationActive())
        return false;
    const auto frame = Resolve<Cartography::ICartoFrame>();
    return frame && frame->IsMapShown();
}

void FollowModeDriver::UpdatePositioningNotification(int method)
{
    if (!IsMapScreenActive())
        return;
    const auto service = Resolve<ILocationService>();
    const bool gps = service && service->IsGpsEnabled();
    if (method == lastNotifiedMethod_ && gps == lastNotifiedGps_)
        return;
    lastNotifiedMethod_ = method;
    lastNotifiedGps_ = gps;
    const auto notifications = ResolveList<IPositioningMethodNotification>(std::string(), 1);
    if (!notifications.empty())
        notifications.front()->ShowPositioningMethodNotification(method, gps);
}

} // namespace Location
