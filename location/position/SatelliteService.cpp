#include "location/position/SatelliteService.h"

#include "location/position/QtMobilityLocationSingleton.h"

#include <QDebug>
#include <QMutexLocker>

#include <algorithm>

namespace qzLocation {

namespace {
QtMobilityLocationSingleton& Bridge()
{
    return QtMobilityLocationSingleton::Instance();
}
} // namespace

SatelliteService::SatelliteService()
{
    Data::Location::Set(last_.accuracy(), 0);
    Data::Location::Set(last_.verticalAccuracy(), 0);
    Bridge().SetSatelliteService(this);
}

SatelliteService::~SatelliteService()
{
    Stop();
    Bridge().SetSatelliteService(nullptr);
    QtMobilityLocationSingleton::Destroy();
}

void SatelliteService::AddListener(ILocationServiceListener* listener)
{
    QMutexLocker lock(&Bridge().ListenerMutex());
    listeners_.push_back(listener);
}

void SatelliteService::RemoveListener(ILocationServiceListener* listener)
{
    QMutexLocker lock(&Bridge().ListenerMutex());
    const auto found = std::find(listeners_.begin(), listeners_.end(), listener);
    if (found != listeners_.end())
        listeners_.erase(found);
}

bool SatelliteService::Start()
{
    if (IsStarted())
        return true;
    {
        QMutexLocker lock(&Bridge().ListenerMutex());
        dataState_ = false;
        const auto listeners = listeners_;
        for (ILocationServiceListener* listener : listeners)
            listener->LocationDataStateChanged(false, this);
    }
    QMutexLocker lock(&Bridge().ControlMutex());
    if (Bridge().Private().IsUsable())
        Bridge().Private().StartUpdates();
    return true;
}

bool SatelliteService::Stop()
{
    if (!IsStarted())
        return true;
    {
        QMutexLocker lock(&Bridge().ControlMutex());
        Bridge().Private().StopUpdates();
    }
    DataStateChanged(false);
    QMutexLocker lock(&Bridge().ListenerMutex());
    const auto listeners = listeners_;
    for (ILocationServiceListener* listener : listeners)
        listener->ServiceStateChanged(false, this);
    return true;
}

bool SatelliteService::IsStarted()
{
    QMutexLocker lock(&Bridge().ControlMutex());
    return Bridge().Private().IsStarted();
}

Data::Location SatelliteService::GetLocation()
{
    QMutexLocker lock(&Bridge().LocationMutex());
    return last_;
}

Data::Location SatelliteService::GetCurrentLocation()
{
    QMutexLocker lock(&Bridge().LocationMutex());
    if (last_.IsValid())
        return last_;
    return Bridge().Private().MakeLocation();
}

Data::SignalSourcesSharedPtr SatelliteService::GetSignalSources()
{
    QMutexLocker lock(&Bridge().LocationMutex());
    return Data::SignalSourcesSharedPtr(new Data::SignalSources(signalSources_));
}

void SatelliteService::LocationRecieved(const Data::Location& location)
{
    {
        QMutexLocker lock(&Bridge().LocationMutex());
        last_ = location;
        last_.serviceName = "QtMobilitySatelliteService";
    }
    qDebug() << "SatelliteService::LocationRecieved: sending location change to" << listeners_.size()
             << "listeners, latitude =" << location.latitude().value << "longitude =" << location.longitude().value
             << "position_accuracy =" << location.accuracy().value << "accuracy_set ="
             << location.accuracy().present;
    DataStateChanged(true);
    QMutexLocker lock(&Bridge().ListenerMutex());
    const auto listeners = listeners_;
    for (ILocationServiceListener* listener : listeners)
        listener->LocationChanged(location, this);
}

void SatelliteService::DataStateChanged(bool available)
{
    qDebug() << "SatelliteService::DataStateChanged" << available;
    QMutexLocker lock(&Bridge().ListenerMutex());
    if (available == dataState_)
        return;
    dataState_ = available;
    const auto listeners = listeners_;
    for (ILocationServiceListener* listener : listeners)
        listener->LocationDataStateChanged(available, this);
}

} // namespace qzLocation
