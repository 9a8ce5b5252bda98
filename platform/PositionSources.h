#pragma once

#include "platform/Service.h"

#include <QGeoPositionInfo>
#include <QGeoPositionInfoSource>
#include <QGeoSatelliteInfoSource>
#include <QPointer>
#include <QString>

namespace Platform {

// Makes the phone's position and satellite sources. Either answer may be null: the phone then
// has no such source. The caller owns what it gets (it is created under `parent`).
class IPositionSources
{
public:
    virtual ~IPositionSources() = default;
    virtual QGeoPositionInfoSource* CreatePositionSource(QObject* parent) = 0;
    virtual QGeoSatelliteInfoSource* CreateSatelliteSource(QObject* parent) = 0;
};

// The sources of this machine: an NMEA log replayed in simulation mode, named by the
// environment variable QZ_NMEA_LOG. Without it, or when the file cannot be opened, the phone
// has no position source. The satellite source answers nothing but lets positioning start.
class NmeaLogPositionSources : public IPositionSources
{
public:
    // The receiver's range error in metres; the reported accuracy is twice it times the HDOP.
    static constexpr double kUserEquivalentRangeError = 5.0;

    QGeoPositionInfoSource* CreatePositionSource(QObject* parent) override;
    QGeoSatelliteInfoSource* CreateSatelliteSource(QObject* parent) override;
    // The log file to replay; empty when none is configured.
    static QString LogPath();
};

using PositionSources = Service<IPositionSources, NmeaLogPositionSources>;

// A satellite source that never reports satellites. Nothing on this machine tells satellites
// apart; the position pipeline only needs a satellite source to exist.
class SilentSatelliteSource : public QGeoSatelliteInfoSource
{
    Q_OBJECT
public:
    explicit SilentSatelliteSource(QObject* parent);
    int minimumUpdateInterval() const override { return 1000; }
    Error error() const override { return NoError; }

public slots:
    void startUpdates() override {}
    void stopUpdates() override {}
    void requestUpdate(int) override {}
};

// A position source that reports exactly the positions its owner pushes, at once and on the
// caller's thread. For tests, benchmarks and demonstrations without a receiver.
class ManualPositionSource : public QGeoPositionInfoSource
{
    Q_OBJECT
public:
    explicit ManualPositionSource(QObject* parent);

    // Stores the position as the last known one and, while updates run, reports it.
    void Push(const QGeoPositionInfo& position);
    bool IsUpdating() const { return updating_; }
    int StartCount() const { return starts_; }

    QGeoPositionInfo lastKnownPosition(bool fromSatellitePositioningMethodsOnly = false) const override;
    PositioningMethods supportedPositioningMethods() const override { return AllPositioningMethods; }
    int minimumUpdateInterval() const override { return 0; }
    Error error() const override { return NoError; }

public slots:
    void startUpdates() override;
    void stopUpdates() override;
    void requestUpdate(int) override {}

private:
    QGeoPositionInfo last_;
    bool updating_ = false;
    int starts_ = 0;
};

// Hands out one manual position source (and a silent satellite source) per request; either can
// be left out to model a phone without it. The last source made stays reachable for pushing.
class ManualPositionSources : public IPositionSources
{
public:
    explicit ManualPositionSources(bool withPosition = true, bool withSatellites = true)
        : withPosition_(withPosition), withSatellites_(withSatellites) {}

    QGeoPositionInfoSource* CreatePositionSource(QObject* parent) override;
    QGeoSatelliteInfoSource* CreateSatelliteSource(QObject* parent) override;
    // The last position source made, while it lives; null otherwise.
    ManualPositionSource* Last() const { return last_; }

private:
    bool withPosition_;
    bool withSatellites_;
    QPointer<ManualPositionSource> last_;
};

} // namespace Platform
