#pragma once

#include "location/position/PositionSource.h"

#include <vector>

namespace qzLocation {

// The fixed answers of a satellite source: name "GPS", not network based, satellite based.
class SatelliteServiceImpl : public ILocationService
{
public:
    std::string GetName() override { return "GPS"; }
    std::wstring GetDescription() override { return L"GPS location service"; }
    bool IsNetworkBased() override { return false; }
    bool IsSatelliteBased() override { return true; }
    void Activate() override {}
    void Deactivate() override {}
    void SetEnabled(bool enabled) override { enabled_ = enabled; }
    bool IsEnabled() override { return enabled_; }

private:
    bool enabled_ = false;
};

// The satellite source: receives the platform's fixes from the position bridge while it is the
// registered source (the last one constructed), keeps the last one and tells its listeners.
// Starting and stopping go through the bridge and share its recursive mutexes: the location
// mutex guards the last fix, the listener mutex the listeners and the data state (listeners
// are called under it), the control mutex starting and stopping. GUI thread.
class SatelliteService : public SatelliteServiceImpl
{
public:
    SatelliteService();
    ~SatelliteService() override;
    SatelliteService(const SatelliteService&) = delete;
    SatelliteService& operator=(const SatelliteService&) = delete;

    bool IsNetworkBased() override { return false; }
    bool IsSatelliteBased() override { return true; }
    void AddListener(ILocationServiceListener* listener) override;
    // Removes the first registration of the listener.
    void RemoveListener(ILocationServiceListener* listener) override;
    // Resets the data state (telling the listeners) and starts the platform's updates; returns
    // at once when already started. The answer carries no meaning.
    bool Start() override;
    bool Stop() override;
    bool IsStarted() override;
    // Only the flag: enabling or disabling neither starts nor stops.
    void SetEnabled(bool enabled) override { enabled_ = enabled; }
    bool IsEnabled() override { return enabled_; }
    Data::Location GetLocation() override;
    // The last fix when valid, else a record of the platform's last known position.
    Data::Location GetCurrentLocation() override;
    // Always an empty list: the platform's satellite reports are not used.
    Data::SignalSourcesSharedPtr GetSignalSources() override;

    // A platform fix: stored (named "QtMobilitySatelliteService"), then told to the listeners.
    void LocationRecieved(const Data::Location& location);
    // Tells the listeners a changed data state.
    void DataStateChanged(bool available);

private:
    Data::SignalSources signalSources_;
    Data::Location last_;
    bool dataState_ = false;
    std::vector<ILocationServiceListener*> listeners_;
    bool enabled_ = true;
};

} // namespace qzLocation
