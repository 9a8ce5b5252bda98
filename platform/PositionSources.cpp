#include "platform/PositionSources.h"

#include <QFile>
#include <QNmeaPositionInfoSource>

namespace Platform {

QString NmeaLogPositionSources::LogPath()
{
    return QString::fromLocal8Bit(qgetenv("QZ_NMEA_LOG"));
}

QGeoPositionInfoSource* NmeaLogPositionSources::CreatePositionSource(QObject* parent)
{
    const QString path = LogPath();
    if (path.isEmpty())
        return nullptr;
    auto* source = new QNmeaPositionInfoSource(QNmeaPositionInfoSource::SimulationMode, parent);
    auto* log = new QFile(path, source);
    if (!log->open(QIODevice::ReadOnly)) {
        delete source;
        return nullptr;
    }
    source->setDevice(log);
    // Without it the NMEA source reports no horizontal accuracy at all.
    source->setUserEquivalentRangeError(kUserEquivalentRangeError);
    return source;
}

QGeoSatelliteInfoSource* NmeaLogPositionSources::CreateSatelliteSource(QObject* parent)
{
    return new SilentSatelliteSource(parent);
}

SilentSatelliteSource::SilentSatelliteSource(QObject* parent)
    : QGeoSatelliteInfoSource(parent)
{
}

ManualPositionSource::ManualPositionSource(QObject* parent)
    : QGeoPositionInfoSource(parent)
{
}

void ManualPositionSource::Push(const QGeoPositionInfo& position)
{
    last_ = position;
    if (updating_)
        emit positionUpdated(position);
}

QGeoPositionInfo ManualPositionSource::lastKnownPosition(bool) const
{
    return last_;
}

void ManualPositionSource::startUpdates()
{
    updating_ = true;
    ++starts_;
}

void ManualPositionSource::stopUpdates()
{
    updating_ = false;
}

QGeoPositionInfoSource* ManualPositionSources::CreatePositionSource(QObject* parent)
{
    if (!withPosition_)
        return nullptr;
    last_ = new ManualPositionSource(parent);
    return last_;
}

QGeoSatelliteInfoSource* ManualPositionSources::CreateSatelliteSource(QObject* parent)
{
    return withSatellites_ ? new SilentSatelliteSource(parent) : nullptr;
}

} // namespace Platform
