#include "location/position/LocationStateIndicator.h"

#include "core/settings/Directories.h"
#include "location/position/ILocationService.h"
#include "location/position/ISatelliteLocatorInformation.h"
#include "system/logging/Logger.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"

#include <algorithm>

namespace Location {

QString LocationStateIndicatorController::SourceIcon(int method)
{
    switch (method) {
    case 0:
    case 1:
    case 7: return QString();
    case 3: return QStringLiteral("location_wifi");
    case 4: return QStringLiteral("location_ip");
    case 5: return QStringLiteral("location_net");
    case 6: return QStringLiteral("location_google");
    default: return QStringLiteral("location_cellnet");
    }
}

QString LocationStateIndicatorController::SatelliteIcon(const State& state)
{
    if (!state.gpsActive)
        return QString();
    QString icon = state.method == 1 && !state.degraded ? QStringLiteral("location_signal_sat")
                                                         : QStringLiteral("location_no_signal_sat");
    icon += QString::number(std::min(std::max(state.satellitesInUse, 0), 10));
    if (state.satellitesInUse > 10)
        icon += QLatin1Char('p');
    return icon;
}

bool LocationStateIndicatorController::IsViewWanted()
{
    return Core::IsDeveloperBuild() || Core::IsTestability() || Core::IsHiddenFeatures();
}

void LocationStateIndicatorController::CreateView()
{
    // The widget belongs to the map screen's edges; the widget layer makes it for a build that
    // wants it.
    if (!IsViewWanted())
        return;
    if (ViewMaker maker = InstalledViewMaker())
        maker(*this);
}

void LocationStateIndicatorController::Update(const State& state)
{
    LocationStateIndicatorViewParams params;
    params.sourceIcon = SourceIcon(state.method);
    params.satelliteIcon = SatelliteIcon(state);
    params.visible = !params.sourceIcon.isEmpty() || !params.satelliteIcon.isEmpty();
    params.method = state.method;
    params.gpsActive = state.serviceStarted && state.gpsActive;
    emit SignalUpdateView(params);
}

LocationStateIndicator::LocationStateIndicator()
    : System::QZComponentBase("LocationStateIndicator"),
      controller_(boost::make_shared<LocationStateIndicatorController>())
{
    updateTimer_.setSingleShot(true);
    updateTimer_.setInterval(kUpdateSpacingMs);
    connect(&updateTimer_, &QTimer::timeout, this, &LocationStateIndicator::OnUpdateViews);
}

void LocationStateIndicator::Register()
{
    RegisterComponent();
    System::ComponentPrivate::RegisterInterface<LocationStateIndicator>(this);
    QMetaObject::invokeMethod(this, "OnDelayedInitialization", Qt::QueuedConnection);
}

void LocationStateIndicator::OnDelayedInitialization()
{
    ResolveList<LocationStateIndicator>();
}

void LocationStateIndicator::Initialize()
{
    const auto services = ResolveList<ILocationService>(std::string(), 1);
    if (!services.empty()) {
        if (auto* service = dynamic_cast<QObject*>(services.front().get())) {
            connect(service, SIGNAL(SignalSatelliteSourcesChanged(qzLocation::Data::SignalSourcesSharedPtr)), this,
                    SLOT(OnSignalLocationSignalSourcesChanged(qzLocation::Data::SignalSourcesSharedPtr)));
            connect(service, SIGNAL(SignalLocationChanged(qzLocation::Data::Location)), this,
                    SLOT(OnSignalLocationChanged(qzLocation::Data::Location)));
            connect(service, SIGNAL(SignalLocationDataStateChanged(bool)), this,
                    SLOT(OnSignalLocationDataStateChanged(bool)));
            connect(service, SIGNAL(SignalServiceStateChanged(bool)), this, SLOT(OnSignalServiceStateChanged(bool)));
            connect(service, SIGNAL(SignalSubserviceStateChanged(bool,QString)), this,
                    SLOT(OnSignalSubserviceStateChanged(bool,QString)));
        }
    }
    controller_->CreateView();
    QMetaObject::invokeMethod(this, "OnUpdateViews", Qt::QueuedConnection);
}

void LocationStateIndicator::MarkDirty()
{
    dirty_ = true;
    QMetaObject::invokeMethod(this, "OnUpdateViews", Qt::QueuedConnection);
}

void LocationStateIndicator::OnSignalLocationSignalSourcesChanged(qzLocation::Data::SignalSourcesSharedPtr sources)
{
    const int inUse = sources ? static_cast<int>(std::count_if(sources->begin(), sources->end(),
                                                               [](const auto& s) { return s.inUse; }))
                              : 0;
    if (inUse == state_.satellitesInUse)
        return;
    state_.satellitesInUse = inUse;
    MarkDirty();
}

void LocationStateIndicator::OnSignalLocationChanged(qzLocation::Data::Location)
{
    MarkDirty();
}

void LocationStateIndicator::OnSignalLocationDataStateChanged(bool)
{
    MarkDirty();
}

void LocationStateIndicator::OnSignalServiceStateChanged(bool)
{
    state_.satellitesInUse = 0;
    MarkDirty();
}

void LocationStateIndicator::OnSignalSubserviceStateChanged(bool on, QString name)
{
    if (name != QLatin1String("GPS"))
        return;
    if (!on)
        state_.satellitesInUse = 0;
    MarkDirty();
}

void LocationStateIndicator::OnUpdateViews()
{
    if (updateTimer_.isActive() || !dirty_)
        return;
    CollectState();
    controller_->Update(state_);
    dirty_ = false;
    updateTimer_.start();
}

void LocationStateIndicator::CollectState()
{
    const auto service = Resolve<ILocationService>();
    bool started = false;
    bool gps = false;
    state_.method = 0;
    state_.degraded = false;
    if (service) {
        started = service->IsAnySubserviceStarted();
        gps = service->IsGpsEnabled();
        const qzLocation::Data::Location location = service->GetLocation();
        if (location.IsValid()) {
            state_.method = location.method;
            if (state_.method == 0) {
                QZ_LOG(2, "UpdateIndicatorData",
                       QStringLiteral("'Unknown' reference for a known location, setting to 'networks'!"));
                state_.method = qzLocation::Data::Location::MethodNetwork;
            }
            state_.degraded = location.degraded;
        }
    }
    state_.serviceStarted = started;
    const auto info = Resolve<ISatelliteLocatorInformation>();
    if (info && (info->GetLocatorState() == 0 || info->GetSystemGpsState() == 0))
        state_.gpsActive = false;
    else
        state_.gpsActive = started && gps;
    if (state_.method == 1 && state_.satellitesInUse == 0 && service) {
        if (const auto sources = service->GetSignalSources())
            state_.satellitesInUse = static_cast<int>(sources->size());
    }
}

} // namespace Location
