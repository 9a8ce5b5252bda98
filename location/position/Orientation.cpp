#include "location/position/Orientation.h"

#include "core/common/IDeviceManager.h"
#include "location/position/Magic.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"

#include <QCompass>

#include <cmath>

namespace Mobility {

void OrientationImplBase::Start()
{
    if (started_)
        return;
    StartSensor();
    started_ = true;
}

void OrientationImplBase::Stop()
{
    if (!started_)
        return;
    StopSensor();
    started_ = false;
}

bool OrientationImplBase::IsAvailable()
{
    if (availability_ == 2)
        availability_ = IsSensorAvailable() ? 1 : 0;
    return availability_ == 1;
}

void OrientationImplBase::Deliver(int calibrated, float azimuth)
{
    if (owner_)
        owner_->NotifyAzimuth(calibrated, azimuth);
}

OrientationImplQtMobility::OrientationImplQtMobility(Orientation* owner)
    : OrientationImplBase(owner), compass_(new QCompass(this))
{
    connected_ = connect(compass_, &QCompass::readingChanged, this, &OrientationImplQtMobility::compassReadingChanged);
}

void OrientationImplQtMobility::compassReadingChanged()
{
    const QCompassReading* reading = compass_->reading();
    if (!reading)
        return;
    const float azimuth = static_cast<float>(reading->azimuth());
    if (hasDelivered_) {
        // The turn from the last delivered azimuth, the short way round.
        const float turn = std::fabs(std::remainder(azimuth - lastDeliveredAzimuth_, 360.0f));
        if (turn < kMinChangeDegrees)
            return;
    }
    hasDelivered_ = true;
    lastDeliveredAzimuth_ = azimuth;
    Deliver(1, azimuth);
}

void OrientationImplQtMobility::StartSensor()
{
    if (connected_)
        compass_->start();
}

void OrientationImplQtMobility::StopSensor()
{
    if (connected_)
        compass_->stop();
}

bool OrientationImplQtMobility::IsSensorAvailable()
{
    return connected_ && compass_->connectToBackend();
}

Orientation::Orientation()
    : System::QZComponentBase("Orientation")
{
}

Orientation::~Orientation() = default;

void Orientation::Initialize()
{
    SetImpl(std::make_unique<OrientationImplQtMobility>(this));
    deactivateTimer_.setSingleShot(true);
    deactivateTimer_.setInterval(Location::Magic::instance().activityDelay * 1000);
    connect(&deactivateTimer_, &QTimer::timeout, this, &Orientation::OnApplicationDeactivate, Qt::UniqueConnection);
}

void Orientation::Register()
{
    RegisterComponent();
    System::ComponentPrivate::RegisterInterface<IOrientation>(this);
}

void Orientation::SetImpl(std::unique_ptr<OrientationImplBase> impl)
{
    impl_ = std::move(impl);
}

bool Orientation::IsCompassAvailable()
{
    return impl_ && impl_->IsAvailable();
}

void Orientation::AddAzimuthListener(IUserAzimuthListener* listener)
{
    if (!listener || listeners_.contains(listener))
        return;
    listeners_.insert(listener);
    if (listeners_.size() == 1)
        SetListening(true);
}

void Orientation::RemoveAzimuthListener(IUserAzimuthListener* listener)
{
    if (!listener || !listeners_.remove(listener))
        return;
    if (listeners_.isEmpty())
        SetListening(false);
}

void Orientation::NotifyAzimuth(int calibrated, float azimuth)
{
    UserAzimuthData data;
    data.azimuth = azimuth;
    data.calibrated = calibrated;
    // A listener may add or remove listeners while it is told.
    const QSet<IUserAzimuthListener*> listeners = listeners_;
    for (IUserAzimuthListener* listener : listeners)
        listener->OnUserAzimuthChanged(data);
    lastAzimuth_ = data;
}

void Orientation::SetListening(bool listening)
{
    if (impl_) {
        if (listening)
            impl_->Start();
        else
            impl_->Stop();
    }
    ConnectDeviceManager(listening);
}

void Orientation::ConnectDeviceManager(bool connectIt)
{
    auto* manager = dynamic_cast<QObject*>(Resolve<IDeviceManager>().get());
    if (!manager)
        return;
    const struct { const char* signal; const char* slot; } pairs[] = {
        {SIGNAL(SignalScreenStatus(bool)), SLOT(OnScreenStatus(bool))},
        {SIGNAL(SignalActivate(bool)), SLOT(OnApplicationActivation(bool))},
    };
    for (const auto& pair : pairs) {
        if (connectIt)
            connect(manager, pair.signal, this, pair.slot, Qt::UniqueConnection);
        else
            disconnect(manager, pair.signal, this, pair.slot);
    }
}

void Orientation::OnScreenStatus(bool on)
{
    if (!impl_)
        return;
    if (!on)
        impl_->Stop();
    else if (active_)
        impl_->Start();
}

void Orientation::OnApplicationActivation(bool active)
{
    if (!active) {
        deactivateTimer_.start();
        return;
    }
    if (deactivateTimer_.isActive())
        deactivateTimer_.stop();
    if (active_)
        return;
    active_ = true;
    if (impl_)
        impl_->Start();
}

void Orientation::OnApplicationDeactivate()
{
    active_ = false;
    if (impl_)
        impl_->Stop();
}

} // namespace Mobility
