#include "location/position/QtMobilityLocationSingleton.h"

#include "location/position/Clock.h"
#include "location/position/SatelliteService.h"
#include "platform/PositionSources.h"

#include <QGeoPositionInfoSource>
#include <QGeoSatelliteInfoSource>
#include <QMutexLocker>

#include <cmath>

namespace qzLocation {

namespace {

constexpr int kDirectionHistorySize = 4;

// The platform marks an attribute it lacks with not-a-number; the record's "none" is -1.
double AttributeOrUnknown(const QGeoPositionInfo& position, QGeoPositionInfo::Attribute attribute)
{
    const double value = static_cast<float>(position.attribute(attribute));
    return std::isnan(value) ? -1.0 : value;
}

void SetIfKnown(Data::Location::Optional& field, double value)
{
    if (!std::isnan(value))
        Data::Location::Set(field, value);
}

} // namespace

LocationServicePrivate::LocationServicePrivate()
{
    directionHistory_.reserve(kDirectionHistorySize);
    CreateSources();
}

LocationServicePrivate::~LocationServicePrivate()
{
    StopUpdates();
    if (positionSource_)
        positionSource_->disconnect();
    if (satelliteSource_)
        satelliteSource_->disconnect();
    delete positionSource_;
    delete satelliteSource_;
}

void LocationServicePrivate::CreateSources()
{
    Platform::IPositionSources& platform = Platform::PositionSources::Get();
    satelliteSource_ = platform.CreateSatelliteSource(this);
    positionSource_ = platform.CreatePositionSource(this);
    positionsConnected_ = positionSource_
        && connect(positionSource_, &QGeoPositionInfoSource::positionUpdated, this,
                   &LocationServicePrivate::PositionerResults);
    satellitesConnected_ = satelliteSource_
        && connect(satelliteSource_, &QGeoSatelliteInfoSource::satellitesInViewUpdated, this,
                   &LocationServicePrivate::SatellitesInViewUpdated);
    if (positionsConnected_) {
        positionSource_->setPreferredPositioningMethods(QGeoPositionInfoSource::AllPositioningMethods);
        positionSource_->setUpdateInterval(updateInterval_);
    }
}

void LocationServicePrivate::StartUpdates()
{
    if (!IsUsable())
        return;
    positionSource_->startUpdates();
    started_ = true;
}

void LocationServicePrivate::StopUpdates()
{
    if (!IsUsable())
        return;
    positionSource_->stopUpdates();
    started_ = false;
}

void LocationServicePrivate::LocationServicesStateChange(bool enabled)
{
    if (enabled && started_)
        StartUpdates();
}

void LocationServicePrivate::PositionerResults()
{
    const Data::Location record = MakeLocation();
    if (QtMobilityLocationSingleton::Instance().Deliver(record))
        lastRecord_ = record;
}

Data::Location LocationServicePrivate::MakeLocation()
{
    Data::Location record;
    const QGeoPositionInfo position = positionSource_ ? positionSource_->lastKnownPosition(false) : QGeoPositionInfo();
    record.method = Data::Location::MethodSatellite;
    const QGeoCoordinate coordinate = position.coordinate();
    SetIfKnown(record.latitude(), coordinate.latitude());
    SetIfKnown(record.longitude(), coordinate.longitude());
    SetIfKnown(record.altitude(), coordinate.altitude());
    Data::Location::Set(record.accuracy(), AttributeOrUnknown(position, QGeoPositionInfo::HorizontalAccuracy));
    Data::Location::Set(record.verticalAccuracy(), AttributeOrUnknown(position, QGeoPositionInfo::VerticalAccuracy));
    Data::Location::Set(record.speed(), AttributeOrUnknown(position, QGeoPositionInfo::GroundSpeed));
    Data::Location::Set(record.direction(), AttributeOrUnknown(position, QGeoPositionInfo::Direction));
    record.recordTime = Data::OleDateFromSeconds(Clock::Now(), true);
    if (position.timestamp().isValid())
        Data::Location::Set(record.fixTime(), Data::OleDateFromSeconds(position.timestamp().toSecsSinceEpoch(), false));
    if (record.direction().value == -1.0 && previous_.isValid())
        Data::Location::Set(record.direction(), FallbackDirection(position));
    previous_ = position;
    return record;
}

double LocationServicePrivate::FallbackDirection(const QGeoPositionInfo& position)
{
    float sum = 0;
    for (float entry : directionHistory_)
        sum += entry;
    const float average = directionHistory_.isEmpty() ? 0.0f : sum / directionHistory_.size();
    directionHistory_.append(average);
    directionHistory_.append(static_cast<float>(previous_.coordinate().azimuthTo(position.coordinate())));
    while (directionHistory_.size() > kDirectionHistorySize)
        directionHistory_.removeFirst();
    return average;
}

QScopedPointer<QtMobilityLocationSingleton> QtMobilityLocationSingleton::instance_;

QtMobilityLocationSingleton::QtMobilityLocationSingleton()
    : private_(new LocationServicePrivate)
{
}

QtMobilityLocationSingleton::~QtMobilityLocationSingleton() = default;

QtMobilityLocationSingleton& QtMobilityLocationSingleton::Instance()
{
    if (!instance_)
        instance_.reset(new QtMobilityLocationSingleton);
    return *instance_;
}

void QtMobilityLocationSingleton::Destroy()
{
    instance_.reset();
}

void QtMobilityLocationSingleton::SetSatelliteService(SatelliteService* service)
{
    QMutexLocker lock(&registrationMutex_);
    service_ = service;
}

bool QtMobilityLocationSingleton::Deliver(const Data::Location& location)
{
    QMutexLocker lock(&registrationMutex_);
    if (!service_ || !location.latitude().present || !location.longitude().present)
        return false;
    service_->LocationRecieved(location);
    return true;
}

} // namespace qzLocation
