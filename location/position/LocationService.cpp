#include "location/position/LocationService.h"

#include "core/common/ICartoData.h"
#include "core/common/IDeviceManager.h"
#include "location/position/ActiveCurrentLocationPoint.h"
#include "location/position/GpsLocationService.h"
#include "location/position/LocationSettings.h"
#include "location/position/Magic.h"
#include "network/http/IHttpClient.h"
#include "system/logging/Logger.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Location {

namespace {

using qzLocation::Data::Location;

constexpr int kLocationTextFields = 12;

QString OptionalText(const Location::Optional& field)
{
    return field.present ? QString::number(field.value, 'g', 6) : QString();
}

// A part of the stored text: absent when empty; text that is no number reads as 0; a value that
// is not finite is unknown.
void ReadOptional(const QString& part, Location::Optional& field)
{
    if (part.isEmpty())
        return;
    const double value = part.toDouble();
    if (std::isfinite(value))
        Location::Set(field, value);
}

// Connects a signal of `sender` that it may not offer; an absent signal is skipped quietly.
void ConnectIfOffered(QObject* sender, const char* signal, QObject* receiver, const char* slot,
                      Qt::ConnectionType type = Qt::AutoConnection)
{
    if (sender && sender->metaObject()->indexOfSignal(QMetaObject::normalizedSignature(signal + 1)) >= 0)
        QObject::connect(sender, signal, receiver, slot, type);
}

} // namespace

LocationService::LocationService()
    : System::ActiveObjectFactory<System::IActiveObjectFactory>("LocationService")
{
    types_[ActiveCurrentLocationPoint::object_type_] = [] { return 0; };
    qRegisterMetaType<qzLocation::Data::Location>("qzLocation::Data::Location");
    qRegisterMetaType<qzLocation::Data::SignalSourcesSharedPtr>("qzLocation::Data::SignalSourcesSharedPtr");
    qRegisterMetaType<std::string>("std::string");
}

LocationService::~LocationService() = default;

void LocationService::Register()
{
    System::ActiveObjectFactory<System::IActiveObjectFactory>::Register();
    System::ComponentPrivate::RegisterInterface<ILocationService>(this);
}

System::IActiveObjectPtr LocationService::CreateObject(const System::ActiveObjectType& type, const std::int32_t&)
{
    if (type != ActiveCurrentLocationPoint::object_type_)
        return {};
    return boost::make_shared<ActiveCurrentLocationPoint>();
}

System::IActiveObjectPtr LocationService::CreateFromStableString(const QString&)
{
    return boost::make_shared<ActiveCurrentLocationPoint>();
}

System::IActiveObjectFactory::ObjectList LocationService::ListObjects(const System::ActiveObjectType& type)
{
    ObjectList objects;
    if (type == ActiveCurrentLocationPoint::object_type_)
        objects.append(boost::make_shared<ActiveCurrentLocationPoint>());
    return objects;
}

void LocationService::Initialize()
{
    const auto gps = ResolveList<GpsLocationService>();
    if (!gps.empty())
        AddServicePtr(boost::shared_ptr<qzLocation::ILocationService>(gps.front(), gps.front().get()));
    if (const auto http = Resolve<Network::IHttpClient>())
        ConnectIfOffered(dynamic_cast<QObject*>(http.get()), SIGNAL(SignalConnectionPermissionChanged()), this,
                         SLOT(OnUpdateNetworkPermissions()), Qt::QueuedConnection);
    for (const auto& source : ResolveList<qzLocation::ILocationService>())
        AddServicePtr(source);
    if (QCoreApplication::instance())
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &LocationService::OnApplicationQuit);
    for (const auto& source : sources_)
        source->SetEnabled(GetSourceEnabledSetting(QString::fromStdString(source->GetName()), true));
    ConnectDeviceManager();
    activityTimer_.setSingleShot(true);
    activityTimer_.setInterval(Magic::instance().activityDelay * 1000);
    connect(&activityTimer_, &QTimer::timeout, this, &LocationService::OnApplicationActivityStatusChanged,
            Qt::UniqueConnection);
    last_ = ReadLocationText(GetLastLocationSetting());
}

void LocationService::ConnectDeviceManager()
{
    auto* manager = dynamic_cast<QObject*>(Resolve<Mobility::IDeviceManager>().get());
    if (!manager)
        return;
    connect(manager, SIGNAL(SignalScreenStatus(bool)), this, SLOT(OnScreenStatus(bool)));
    connect(manager, SIGNAL(SignalActivate(bool)), this, SLOT(OnApplicationActivation(bool)));
}

void LocationService::Deinitialize()
{
    SetLastLocationSetting(LocationText(last_));
    if (const auto compass = Resolve<Mobility::IOrientation>())
        compass->RemoveAzimuthListener(this);
    System::QZComponentBase::Deinitialize();
}

void LocationService::AddServicePtr(const boost::shared_ptr<qzLocation::ILocationService>& source)
{
    if (!source)
        return;
    source->AddListener(this);
    sources_.push_back(source);
}

qzLocation::ILocationService* LocationService::Find(const char* name) const
{
    if (!name)
        return nullptr;
    for (const auto& source : sources_) {
        if (source->GetName() == name)
            return source.get();
    }
    return nullptr;
}

bool LocationService::IsNetworkAllowed() const
{
    const auto http = Resolve<Network::IHttpClient>();
    return http && http->IsConnectionAllowed();
}

void LocationService::Start()
{
    ResolveList<System::QZComponentBase>("location_service_depend");
    started_ = true;
    const bool networkAllowed = IsNetworkAllowed();
    bool anyStarted = false;
    for (const auto& source : sources_) {
        if (!source->IsEnabled() || source->IsStarted() || (source->IsNetworkBased() && !networkAllowed))
            continue;
        try {
            source->Start();
        } catch (const std::exception&) {
            // A source that fails to start is reported below like any other that did not start.
        }
        if (source->IsStarted())
            anyStarted = true;
        else
            emit SignalStartServiceError(source->GetName());
    }
    if (anyStarted)
        UpdateServiceState(true);
}

void LocationService::Stop()
{
    started_ = false;
    for (const auto& source : sources_) {
        if (!source->IsStarted())
            continue;
        try {
            source->Stop();
        } catch (const std::exception&) {
            // The source stays as it is; the service state below tells what runs.
        }
    }
    activeSource_ = nullptr;
    UpdateServiceState(true);
}

void LocationService::UpdateServiceState(bool emitChange)
{
    const bool anyStarted = IsAnySubserviceStarted();
    if (anyStarted == running_)
        return;
    running_ = anyStarted;
    if (running_)
        EffectiveAzimuth::Start();
    else
        EffectiveAzimuth::Stop();
    if (emitChange)
        emit SignalServiceStateChanged(running_);
}

void LocationService::SetSubserviceEnabled(const char* name, bool on)
{
    qzLocation::ILocationService* source = Find(name);
    if (!source)
        return;
    const bool networkAllowed = IsNetworkAllowed();
    const bool wasStarted = source->IsStarted();
    source->SetEnabled(on);
    SetSourceEnabledSetting(QString::fromStdString(source->GetName()), on);
    if (!running_)
        return;
    if (!on && wasStarted) {
        if (source == activeSource_)
            LocationDataStateChanged(false, source);
        else
            UpdateServiceState(true);
    } else if (on && !wasStarted && (!source->IsNetworkBased() || networkAllowed)) {
        source->Start();
        if (source->IsStarted())
            UpdateServiceState(true);
        else
            emit SignalStartServiceError(source->GetName());
    }
    emit SignalSubserviceStateChanged(source->IsStarted(), QString::fromLatin1(name));
}

bool LocationService::AnySource(SourceTest test) const
{
    return std::any_of(sources_.begin(), sources_.end(), [test](const auto& source) { return ((*source).*test)(); });
}

bool LocationService::IsAnySubserviceEnabled()
{
    return AnySource(&qzLocation::ILocationService::IsEnabled);
}

bool LocationService::IsSubserviceEnabled(const char* name)
{
    qzLocation::ILocationService* source = Find(name);
    return source && source->IsEnabled();
}

bool LocationService::IsAnySubserviceStarted()
{
    return AnySource(&qzLocation::ILocationService::IsStarted);
}

bool LocationService::IsSubserviceStarted(const char* name)
{
    qzLocation::ILocationService* source = Find(name);
    return source && source->IsStarted();
}

bool LocationService::ConfigureSubservice(const char* name, const QString& value)
{
    qzLocation::ILocationService* source = Find(name);
    return source && source->ApplyParameter(value.toStdWString());
}

void LocationService::Refresh()
{
    if (!IsAnySubserviceStarted())
        return;
    if (activeSource_) {
        activeSource_->Refresh();
        return;
    }
    for (const auto& source : sources_)
        source->Refresh();
}

qzLocation::Data::SignalSourcesSharedPtr LocationService::GetSignalSources()
{
    return activeSource_ ? activeSource_->GetSignalSources() : qzLocation::Data::SignalSourcesSharedPtr();
}

System::UIString LocationService::GetServiceDisabledMessage()
{
    return System::UIString("LocationService", "Please, go to settings and turn on geopositioning service");
}

Location LocationService::GetLastLocation()
{
    const Location now = GetLocation();
    if (now.IsValid()) {
        last_ = now;
    } else {
        for (const auto& source : sources_) {
            const Location candidate = source->GetCurrentLocation();
            if (candidate.IsValid() && (!last_.IsValid() || candidate.FixTimeSeconds() > last_.FixTimeSeconds()))
                last_ = candidate;
        }
    }
    return last_;
}

bool LocationService::PassesCityCheck(const Location& fix, qzLocation::ILocationService* source) const
{
    if (!fix.IsNetworkMethod() && source->IsSatelliteBased())
        return true;
    const auto carto = Resolve<Cartography::ICartoData>();
    if (!carto || !carto->IsOpened())
        return true;
    return carto->ContainsGeoPoint(Core::GeoPoint{fix.longitude().value, fix.latitude().value});
}

void LocationService::LocationChanged(const Location& fix, qzLocation::ILocationService* source)
{
    if (!source || !fix.IsValid() || !source->IsEnabled())
        return;
    if (!PassesCityCheck(fix, source))
        return;
    const bool take = !current_.IsValid() || source == activeSource_
        || (current_.accuracy().present && fix.accuracy().value < current_.accuracy().value)
        || current_.method == Location::MethodManual;
    if (!take)
        return;
    current_ = Apply(fix);
    last_ = fix;
    if (source != activeSource_) {
        QZ_LOG(3, "LocationChanged",
               QStringLiteral("Location from %1: %2, %3 (accuracy %4 m)")
                   .arg(QString::fromStdString(source->GetName()))
                   .arg(fix.latitude().value, 0, 'f', 6)
                   .arg(fix.longitude().value, 0, 'f', 6)
                   .arg(fix.accuracy().value));
        activeSource_ = source;
        emit SignalLocationSignalSourcesChanged(GetSignalSources());
    }
    activeSource_->Activate();
    if (current_.IsValid())
        EmitLocation();
}

void LocationService::EmitLocation()
{
    if (!IsAnySubserviceStarted())
        return;
    UpdateCompassSubscription(current_);
    emit SignalLocationChanged(current_);
}

void LocationService::OnEffectiveAzimuthChanged()
{
    current_ = Apply(current_);
    EmitLocation();
}

void LocationService::OnUserAzimuthChanged(const Mobility::UserAzimuthData& data)
{
    EffectiveAzimuth::OnUserAzimuthChanged(data);
}

void LocationService::LocationDataStateChanged(bool available, qzLocation::ILocationService* source)
{
    if (!source || (activeSource_ && source != activeSource_))
        return;
    if (available) {
        emit SignalLocationDataStateChanged(true);
        return;
    }
    activeSource_ = nullptr;
    current_ = Apply(Location());
    for (const auto& other : sources_) {
        if (other.get() != source)
            other->Deactivate();
    }
    UpdateServiceState(false);
    emit SignalLocationDataStateChanged(false);

    qzLocation::ILocationService* chosen = nullptr;
    Location chosenFix;
    for (const auto& other : sources_) {
        if (other.get() == source || !other->IsEnabled() || !other->IsStarted())
            continue;
        const Location fix = other->GetLocation();
        if (fix.IsValid() && (!chosen || fix.recordTime > chosenFix.recordTime)) {
            chosen = other.get();
            chosenFix = fix;
        }
    }
    if (!chosen)
        return;
    activeSource_ = chosen;
    current_ = Apply(chosenFix);
    emit SignalLocationDataStateChanged(true);
    EmitLocation();
}

void LocationService::LocationSignalSourcesChanged(qzLocation::Data::SignalSourcesSharedPtr sources,
                                                   qzLocation::ILocationService* source)
{
    if (!source)
        return;
    const qzLocation::Data::SignalSources list = sources ? *sources : qzLocation::Data::SignalSources();
    if (source == activeSource_)
        emit SignalLocationSignalSourcesChanged(boost::make_shared<qzLocation::Data::SignalSources>(list));
    if (source->GetName() == "GPS")
        emit SignalSatelliteSourcesChanged(boost::make_shared<qzLocation::Data::SignalSources>(list));
}

void LocationService::ServiceStateChanged(bool started, qzLocation::ILocationService* source)
{
    if (source)
        emit SignalSubserviceStateChanged(started, QString::fromStdString(source->GetName()));
}

void LocationService::OnUpdateNetworkPermissions()
{
    if (!started_)
        return;
    const bool networkAllowed = IsNetworkAllowed();
    bool switched = false;
    for (const auto& source : sources_) {
        if (!source->IsNetworkBased() || source->IsStarted() == networkAllowed)
            continue;
        if (networkAllowed)
            source->Start();
        else
            source->Stop();
        switched = true;
    }
    if (switched)
        UpdateServiceState(true);
}

void LocationService::OnScreenStatus(bool on)
{
    screenOn_ = on;
    ActivityChanged(on);
}

void LocationService::OnApplicationActivation(bool active)
{
    appActive_ = active;
    ActivityChanged(active);
}

void LocationService::ActivityChanged(bool nowOn)
{
    if (activityTimer_.isActive())
        activityTimer_.stop();
    if (nowOn && !IsAnySubserviceStarted())
        OnApplicationActivityStatusChanged();
    else
        activityTimer_.start();
}

void LocationService::OnApplicationActivityStatusChanged()
{
    if (screenOn_ && appActive_) {
        if (suspended_) {
            suspended_ = false;
            Start();
        }
        Refresh();
        return;
    }
    if (running_) {
        suspended_ = true;
        Stop();
    }
}

void LocationService::OnApplicationQuit()
{
    disconnect(this, nullptr, nullptr, nullptr);
    Stop();
    sources_.clear();
    activeSource_ = nullptr;
}

QString LocationService::LocationText(const Location& location)
{
    QStringList fields;
    fields << QString::number(location.method) << OptionalText(location.latitude())
           << OptionalText(location.longitude()) << OptionalText(location.altitude())
           << OptionalText(location.direction()) << OptionalText(location.speed()) << OptionalText(location.fixTime())
           << OptionalText(location.accuracy()) << OptionalText(location.verticalAccuracy())
           << QString::number(location.recordTime, 'g', 6) << QString::number(location.degraded ? 1 : 0)
           << QString::number(location.satellites);
    return fields.join(QLatin1Char(';')) + QLatin1Char(';');
}

Location LocationService::ReadLocationText(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(';'));
    Location location;
    if (parts.size() < kLocationTextFields)
        return location;
    location.method = parts[0].toInt();
    Location::Optional* optionals[] = {&location.latitude(), &location.longitude(), &location.altitude(),
                                       &location.direction(), &location.speed(), &location.fixTime(),
                                       &location.accuracy(), &location.verticalAccuracy()};
    for (int i = 0; i < 8; ++i)
        ReadOptional(parts[i + 1], *optionals[i]);
    const double recordTime = parts[9].toDouble();
    location.recordTime = std::isfinite(recordTime) ? recordTime : 0;
    location.degraded = parts[10].toInt() != 0;
    location.satellites = parts[11].toInt();
    return location;
}

} // namespace Location
