#pragma once

#include "location/position/ISatelliteLocatorInformation.h"
#include "location/position/ITrackCollector.h"
#include "location/position/PositionSource.h"
#include "location/position/SatelliteService.h"
#include "system/registry/QZComponentBase.h"

#include <QTimer>

#include <memory>
#include <vector>

namespace Location {

// The satellite positioning component ("GpsLocationService"): owns the satellite source, moves
// its events onto its own thread through its signals and relays them to its listeners as a
// position source of its own. Reading its location ages the last fix: after a few seconds it
// moves along its course and its accuracy widens, after 15 s it is gone. A one-second timer
// repeats a fresh fix and reports a stale one as lost. Drives the movement-track collector when
// one is installed (ITrackCollector). GUI thread only; no locks.
class GpsLocationService : public System::QZComponentBase,
                           public qzLocation::ILocationServiceListener,
                           public qzLocation::ILocationService,
                           public ISatelliteLocatorInformation
{
    Q_OBJECT
public:
    GpsLocationService();
    ~GpsLocationService() override;

    void Initialize() override;
    void Register() override;

    // qzLocation::ILocationService
    std::string GetName() override { return satellite_.GetName(); }
    std::wstring GetDescription() override { return L"GPS location service"; }
    bool IsNetworkBased() override { return false; }
    bool IsSatelliteBased() override { return true; }
    void AddListener(qzLocation::ILocationServiceListener* listener) override;
    // Removes every registration of the listener.
    void RemoveListener(qzLocation::ILocationServiceListener* listener) override;
    bool Start() override { return StartService(false); }
    bool Stop() override;
    bool IsStarted() override { return IsEnabled() && started_; }
    void Activate() override;
    void Deactivate() override;
    // Disabling stops the service first; enabling starts nothing.
    void SetEnabled(bool enabled) override;
    bool IsEnabled() override { return satellite_.IsEnabled(); }
    // The aged last fix; the empty record while disabled.
    qzLocation::Data::Location GetLocation() override;
    qzLocation::Data::Location GetCurrentLocation() override { return satellite_.GetCurrentLocation(); }
    qzLocation::Data::SignalSourcesSharedPtr GetSignalSources() override;
    // Starts the service again unless its fix is at most one check interval old.
    void Refresh() override;

    // ISatelliteLocatorInformation
    int GetSettingsMode() override { return 2; }
    int GetSystemGpsState() override { return 2; }
    int GetLocatorState() override { return IsEnabled() ? 1 : 0; }
    int GetAuxiliaryState() override { return 0; }
    bool OpenSystemSettings(int) override { return false; }

    // Starts when enabled; `force` runs the start steps again on a started service.
    bool StartService(bool force);
    bool StartSatelliteSource();
    void NotifyLocationDataState(bool available);
    // Ages a copy of a satellite fix by its age now (see the class comment).
    static void DegradeLocation(qzLocation::Data::Location& location);

    // The owned satellite source and timer, for tests.
    qzLocation::SatelliteService& Satellite() { return satellite_; }
    QTimer& CheckTimer() { return timer_; }
    ITrackCollector* Collector() const { return collector_.get(); }

signals:
    void SignalLocationDataStateChanged(bool available);
    void SignalServiceStateChanged(bool started);
    void SignalLocationChanged();
    void SignalLocationSignalSourcesChanged();
    void SignalSatelliteLocatorStateChanged(bool on);
    void SignalJamCollectorState(bool running);

public slots:
    void OnAccuracyFallingTimeout();
    void OnLocationDataStateChanged(bool available);
    void OnServiceStateChanged(bool started);
    void OnLocationChanged();
    void OnLocationSignalSourcesChanged();

private:
    // qzLocation::ILocationServiceListener: the satellite source's calls.
    void LocationChanged(const qzLocation::Data::Location& location, qzLocation::ILocationService* source) override;
    void LocationSignalSourcesChanged(qzLocation::Data::SignalSourcesSharedPtr sources,
                                      qzLocation::ILocationService* source) override;
    void LocationDataStateChanged(bool available, qzLocation::ILocationService* source) override;
    void ServiceStateChanged(bool started, qzLocation::ILocationService* source) override;

    void TellServiceState(bool started);
    // The satellite fix is valid and at most `seconds` old.
    bool IsFresh(const qzLocation::Data::Location& location, std::int64_t seconds) const;

    std::vector<qzLocation::ILocationServiceListener*> listeners_;
    bool started_ = false;
    qzLocation::SatelliteService satellite_;
    QTimer timer_;
    std::unique_ptr<ITrackCollector> collector_;   // destroyed first
};

} // namespace Location
