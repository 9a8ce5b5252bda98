#pragma once

#include "core/common/ICartoData.h"
#include "location/position/PositionSource.h"
#include "system/registry/ComponentRegistry.h"

#include <algorithm>
#include <string>
#include <vector>

namespace TestSupport {

// A position source the test drives: it starts when asked (unless told to fail) and sends the
// fixes and data states the test gives it.
class FakeSource : public qzLocation::ILocationService
{
public:
    explicit FakeSource(std::string name, bool satellite = true, bool network = false)
        : name_(std::move(name)), satellite_(satellite), network_(network) {}

    std::string GetName() override { return name_; }
    std::wstring GetDescription() override { return L"fake"; }
    bool IsNetworkBased() override { return network_; }
    bool IsSatelliteBased() override { return satellite_; }
    void AddListener(qzLocation::ILocationServiceListener* listener) override { listeners_.push_back(listener); }
    void RemoveListener(qzLocation::ILocationServiceListener* listener) override
    {
        listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
    }
    bool Start() override
    {
        ++starts;
        started = !failStart && enabled;
        return started;
    }
    bool Stop() override
    {
        ++stops;
        started = false;
        return true;
    }
    bool IsStarted() override { return started; }
    void Activate() override { ++activations; }
    void Deactivate() override { ++deactivations; }
    void SetEnabled(bool on) override
    {
        enabled = on;
        if (!on)
            started = false;
    }
    bool IsEnabled() override { return enabled; }
    qzLocation::Data::Location GetLocation() override { return location; }
    qzLocation::Data::Location GetCurrentLocation() override { return location; }
    qzLocation::Data::SignalSourcesSharedPtr GetSignalSources() override
    {
        return qzLocation::Data::SignalSourcesSharedPtr(new qzLocation::Data::SignalSources);
    }
    void Refresh() override { ++refreshes; }

    // Sends a fix (kept as the source's location) to the listeners.
    void Send(const qzLocation::Data::Location& fix)
    {
        location = fix;
        for (auto* listener : std::vector<qzLocation::ILocationServiceListener*>(listeners_))
            listener->LocationChanged(fix, this);
    }
    void TellDataState(bool available)
    {
        for (auto* listener : std::vector<qzLocation::ILocationServiceListener*>(listeners_))
            listener->LocationDataStateChanged(available, this);
    }

    bool started = false;
    bool enabled = true;
    bool failStart = false;
    int starts = 0;
    int stops = 0;
    int refreshes = 0;
    int activations = 0;
    int deactivations = 0;
    qzLocation::Data::Location location;

private:
    std::string name_;
    bool satellite_;
    bool network_;
    std::vector<qzLocation::ILocationServiceListener*> listeners_;
};

// Map data of a city around one rectangle of longitudes and latitudes (or no city).
class FakeCityMap : public System::QZComponentBase, public Cartography::ICartoData
{
public:
    FakeCityMap() : System::QZComponentBase("CartoData") {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Cartography::ICartoData>(this);
    }
    Core::GeoPoint MapToGeo(const System::MapPoint&) override { return {}; }
    bool ReadStyleFile(const std::string&, std::vector<char>&) override { return false; }
    bool IsLoaded() override { return loaded; }
    bool ContainsGeoPoint(double longitude, double latitude) override
    {
        return loaded && longitude >= west && longitude <= east && latitude >= south && latitude <= north;
    }

    bool loaded = true;
    double west = 37.3, east = 37.9, south = 55.5, north = 56.0;
};

} // namespace TestSupport
