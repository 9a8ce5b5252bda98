#include "location/position/GpsLocationService.h"

#include "location/position/Clock.h"
#include "location/position/Magic.h"
#include "system/logging/Logger.h"
#include "system/registry/ComponentRegistry.h"

#include <QMetaObject>

#include <algorithm>
#include <cmath>
#include <exception>

namespace Location {

namespace {

using qzLocation::Data::Location;

constexpr double kPi = 3.14159265358979323846;
// Metres along a meridian from pole to pole.
constexpr double kMetresPer180Degrees = 20037392.10386106;

} // namespace

GpsLocationService::GpsLocationService()
    : System::QZComponentBase("GpsLocationService")
{
    satellite_.AddListener(this);
    connect(this, &GpsLocationService::SignalLocationChanged, this, &GpsLocationService::OnLocationChanged);
    connect(this, &GpsLocationService::SignalLocationSignalSourcesChanged, this,
            &GpsLocationService::OnLocationSignalSourcesChanged);
    connect(this, &GpsLocationService::SignalLocationDataStateChanged, this,
            &GpsLocationService::OnLocationDataStateChanged);
    connect(this, &GpsLocationService::SignalServiceStateChanged, this, &GpsLocationService::OnServiceStateChanged);
    connect(&timer_, &QTimer::timeout, this, &GpsLocationService::OnAccuracyFallingTimeout);
    timer_.setInterval(Magic::instance().gpsCheckInterval);
    if (const ITrackCollector::Maker maker = ITrackCollector::InstalledMaker())
        collector_ = maker();
    if (QObject* runState = collector_ ? collector_->RunStateSource() : nullptr)
        connect(runState, SIGNAL(SignalRunState(bool)), this, SIGNAL(SignalJamCollectorState(bool)));
}

GpsLocationService::~GpsLocationService()
{
    collector_.reset();
    timer_.stop();
    satellite_.RemoveListener(this);
}

void GpsLocationService::Initialize()
{
    emit SignalSatelliteLocatorStateChanged(false);
}

void GpsLocationService::Register()
{
    RegisterComponent();
    System::ComponentPrivate::RegisterInterface<ISatelliteLocatorInformation>(this);
    System::ComponentPrivate::RegisterInterface<GpsLocationService>(this);
}

void GpsLocationService::AddListener(qzLocation::ILocationServiceListener* listener)
{
    listeners_.push_back(listener);
}

void GpsLocationService::RemoveListener(qzLocation::ILocationServiceListener* listener)
{
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

bool GpsLocationService::StartService(bool force)
{
    if (!IsEnabled())
        return false;
    const bool wasStarted = started_;
    if (!force && wasStarted)
        return true;
    started_ = true;
    if (!StartSatelliteSource()) {
        started_ = false;
        return false;
    }
    if (collector_)
        collector_->Start();
    if (!wasStarted)
        TellServiceState(true);
    return true;
}

bool GpsLocationService::StartSatelliteSource()
{
    try {
        satellite_.Start();
        return true;
    } catch (const std::exception& error) {
        QZ_LOG(1, "FillGPSSettings",
               QStringLiteral("Error starting gps service: %1").arg(QString::fromLocal8Bit(error.what())));
        return false;
    }
}

bool GpsLocationService::Stop()
{
    if (!IsEnabled())
        return false;
    if (started_) {
        started_ = false;
        if (collector_)
            collector_->Stop();
        if (timer_.isActive())
            timer_.stop();
        TellServiceState(false);
        NotifyLocationDataState(false);
    }
    satellite_.Stop();
    return true;
}

void GpsLocationService::Activate()
{
    if (IsEnabled())
        satellite_.Activate();
}

void GpsLocationService::Deactivate()
{
    if (IsEnabled())
        satellite_.Deactivate();
}

void GpsLocationService::SetEnabled(bool enabled)
{
    if (enabled) {
        satellite_.SetEnabled(true);
        return;
    }
    Stop();
    satellite_.SetEnabled(false);
    emit SignalSatelliteLocatorStateChanged(false);
}

Location GpsLocationService::GetLocation()
{
    if (!IsEnabled())
        return Location();
    Location location = satellite_.GetLocation();
    if (location.method == Location::MethodNone)
        location.method = Location::MethodSatellite;
    DegradeLocation(location);
    return location;
}

qzLocation::Data::SignalSourcesSharedPtr GpsLocationService::GetSignalSources()
{
    if (IsEnabled())
        return satellite_.GetSignalSources();
    return qzLocation::Data::SignalSourcesSharedPtr(new qzLocation::Data::SignalSources);
}

void GpsLocationService::Refresh()
{
    // The check interval is in milliseconds; a fix counts as recent within one interval.
    if (IsFresh(satellite_.GetLocation(), Magic::instance().gpsCheckInterval / 1000))
        return;
    StartService(true);
}

bool GpsLocationService::IsFresh(const Location& location, std::int64_t seconds) const
{
    if (!location.IsValid())
        return false;
    const std::int64_t age = qzLocation::Clock::Now() - location.RecordTimeSeconds();
    return age >= 0 && age <= seconds;
}

void GpsLocationService::DegradeLocation(Location& location)
{
    const Magic& magic = Magic::instance();
    if (magic.degradeStepSec == 0 || !location.IsValid() || location.method != Location::MethodSatellite)
        return;
    const std::int64_t now = qzLocation::Clock::Now();
    const std::int64_t age = now - location.RecordTimeSeconds();
    if (age < 0 || age > magic.maxFixAgeSec) {
        location.Reset();
        return;
    }
    if (age < magic.degradeMinAge)
        return;
    // The aging constants count speed in km/h; the record holds m/s.
    const bool hasSpeed = location.speed().present;
    const double speedKmh = hasSpeed ? location.speed().value * 3.6 : 0.0;
    if (location.IsComplete() && location.speed().value > 0) {
        const double metres = static_cast<double>(age) * location.speed().value;
        const double degrees = metres * 180.0 / kMetresPer180Degrees;
        const double angle = location.direction().value * kPi / 180.0;
        double latitude = location.latitude().value + std::cos(angle) * degrees;
        if (latitude > 90.0)
            latitude = 180.0 - latitude;
        else if (latitude < -90.0)
            latitude = -180.0 - latitude;
        Location::Set(location.latitude(), std::max(-90.0, std::min(90.0, latitude)));
        location.SetLongitude(location.longitude().value + std::sin(angle) * degrees);
        location.degraded = true;
    }
    const std::int64_t steps = age / magic.degradeStepSec;
    if (steps == 0)
        return;
    const double factor = hasSpeed && speedKmh > magic.degradeSpeedUnit ? speedKmh / magic.degradeSpeedUnit : 1.0;
    const auto growth = static_cast<std::int64_t>(static_cast<double>(steps * magic.degradeAccuracyStep) * factor);
    if (growth <= 0)
        return;
    Location::Set(location.accuracy(),
                  std::min(location.accuracy().value + static_cast<double>(growth),
                           static_cast<double>(magic.maxDegradedAccuracy)));
    Location::Set(location.fixTime(), qzLocation::Data::OleDateFromSeconds(now, false));
    location.recordTime = qzLocation::Data::OleDateFromSeconds(now, true);
    location.degraded = true;
}

void GpsLocationService::NotifyLocationDataState(bool available)
{
    const auto listeners = listeners_;
    for (qzLocation::ILocationServiceListener* listener : listeners)
        listener->LocationDataStateChanged(available, this);
}

void GpsLocationService::TellServiceState(bool started)
{
    const auto listeners = listeners_;
    for (qzLocation::ILocationServiceListener* listener : listeners)
        listener->ServiceStateChanged(started, this);
}

void GpsLocationService::LocationChanged(const Location& location, qzLocation::ILocationService*)
{
    if (collector_)
        collector_->AddPoint(location);
    if (!timer_.isActive() && location.IsValid())
        QMetaObject::invokeMethod(&timer_, "start", Qt::AutoConnection);
    emit SignalLocationChanged();
}

void GpsLocationService::LocationSignalSourcesChanged(qzLocation::Data::SignalSourcesSharedPtr,
                                                      qzLocation::ILocationService*)
{
    emit SignalLocationSignalSourcesChanged();
}

void GpsLocationService::LocationDataStateChanged(bool available, qzLocation::ILocationService*)
{
    emit SignalLocationDataStateChanged(available);
}

void GpsLocationService::ServiceStateChanged(bool started, qzLocation::ILocationService*)
{
    emit SignalServiceStateChanged(started);
}

void GpsLocationService::OnLocationChanged()
{
    if (!IsEnabled())
        return;
    const Location location = GetLocation();
    const auto listeners = listeners_;
    for (qzLocation::ILocationServiceListener* listener : listeners)
        listener->LocationChanged(location, this);
}

void GpsLocationService::OnLocationSignalSourcesChanged()
{
    if (!IsEnabled())
        return;
    const auto sources = GetSignalSources();
    const auto listeners = listeners_;
    for (qzLocation::ILocationServiceListener* listener : listeners)
        listener->LocationSignalSourcesChanged(sources, this);
}

void GpsLocationService::OnLocationDataStateChanged(bool available)
{
    if (IsEnabled() && available)
        NotifyLocationDataState(true);
}

void GpsLocationService::OnServiceStateChanged(bool started)
{
    if (!IsEnabled())
        return;
    if (!started && timer_.isActive())
        QMetaObject::invokeMethod(&timer_, "stop", Qt::AutoConnection);
    TellServiceState(started);
    emit SignalSatelliteLocatorStateChanged(started);
}

void GpsLocationService::OnAccuracyFallingTimeout()
{
    const Location location = satellite_.GetLocation();
    if (location.method != Location::MethodSatellite)
        return;
    if (IsFresh(location, Magic::instance().maxFixAgeSec)) {
        emit SignalLocationChanged();
        return;
    }
    QMetaObject::invokeMethod(&timer_, "stop", Qt::AutoConnection);
    NotifyLocationDataState(false);
}

} // namespace Location
