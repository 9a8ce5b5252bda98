#pragma once

#include "core/common/Location.h"

#include <QGeoPositionInfo>
#include <QList>
#include <QObject>
#include <QRecursiveMutex>
#include <QScopedPointer>

class QGeoPositionInfoSource;
class QGeoSatelliteInfo;
class QGeoSatelliteInfoSource;

namespace qzLocation {

class SatelliteService;

// Owns the platform's position and satellite sources (from Platform::PositionSources) and
// turns each platform position into a location record for the registered satellite source.
// Lives on the GUI thread, where the platform delivers its positions.
class LocationServicePrivate : public QObject
{
    Q_OBJECT
public:
    LocationServicePrivate();
    ~LocationServicePrivate() override;

    // Both platform sources exist and are connected.
    bool IsUsable() const { return satellitesConnected_ && positionsConnected_; }
    // Start or stop the platform's updates; nothing when not usable.
    void StartUpdates();
    void StopUpdates();
    bool IsStarted() const { return started_; }
    // A record of the platform's last known position; moves the previous position on.
    Data::Location MakeLocation();

    static constexpr int kUpdateIntervalMs = 1500;

public slots:
    void PositionerResults();
    void PositionUpdateTimeout() {}
    void SatellitesInViewUpdated(const QList<QGeoSatelliteInfo>&) {}
    void LocationServicesStateChange(bool enabled);

private:
    void CreateSources();
    // The direction of travel from the last positions, for a fix that brings none.
    double FallbackDirection(const QGeoPositionInfo& position);

    int updateInterval_ = kUpdateIntervalMs;
    bool started_ = false;
    Data::Location lastRecord_;
    QGeoPositionInfo previous_;
    QList<float> directionHistory_;
    QGeoSatelliteInfoSource* satelliteSource_ = nullptr;
    QGeoPositionInfoSource* positionSource_ = nullptr;
    bool satellitesConnected_ = false;
    bool positionsConnected_ = false;
    bool locationServicesEnabled_ = true;
};

// The one bridge to the platform's positioning. Created on first use; the first use must
// happen on the GUI thread before any other thread uses it. The registration mutex guards the
// registered source and the hand-over of a fix; the location, listener and control mutexes are
// the satellite source's. All four are recursive.
class QtMobilityLocationSingleton
{
public:
    virtual ~QtMobilityLocationSingleton();

    static QtMobilityLocationSingleton& Instance();
    // Deletes the bridge (and the platform sources); the next Instance makes a new one.
    static void Destroy();

    // Makes `service` (or nobody, for null) the receiver of platform fixes.
    void SetSatelliteService(SatelliteService* service);
    // Hands a fix with coordinates to the registered source; false (and nothing done) without
    // a registered source or coordinates.
    bool Deliver(const Data::Location& location);

    LocationServicePrivate& Private() { return *private_; }
    QRecursiveMutex& LocationMutex() { return locationMutex_; }
    QRecursiveMutex& ListenerMutex() { return listenerMutex_; }
    QRecursiveMutex& ControlMutex() { return controlMutex_; }

private:
    QtMobilityLocationSingleton();

    static QScopedPointer<QtMobilityLocationSingleton> instance_;

    QScopedPointer<LocationServicePrivate> private_;
    SatelliteService* service_ = nullptr;   // guarded by registrationMutex_
    QRecursiveMutex registrationMutex_;
    QRecursiveMutex locationMutex_;
    QRecursiveMutex listenerMutex_;
    QRecursiveMutex controlMutex_;
};

} // namespace qzLocation
