#pragma once

#include "core/common/Location.h"

#include <string>

namespace qzLocation {

class ILocationService;

// Receives the events of a position source; called on the GUI thread.
class ILocationServiceListener
{
public:
    virtual ~ILocationServiceListener() = default;
    virtual void LocationChanged(const Data::Location& location, ILocationService* source) = 0;
    virtual void LocationSignalSourcesChanged(Data::SignalSourcesSharedPtr sources, ILocationService* source) = 0;
    // The source has (true) or has lost (false) current position data.
    virtual void LocationDataStateChanged(bool available, ILocationService* source) = 0;
    // The source was started (true) or stopped (false).
    virtual void ServiceStateChanged(bool started, ILocationService* source) = 0;
};

// A position source. Listeners are not owned. GUI thread only.
class ILocationService
{
public:
    virtual ~ILocationService() = default;
    virtual std::string GetName() = 0;
    virtual std::wstring GetDescription() = 0;
    // The source needs the network: it runs only while network use is allowed.
    virtual bool IsNetworkBased() = 0;
    // Fixes of the source are taken without the plausibility check against the open city.
    virtual bool IsSatelliteBased() = 0;
    virtual void AddListener(ILocationServiceListener* listener) = 0;
    virtual void RemoveListener(ILocationServiceListener* listener) = 0;
    virtual bool Start() = 0;
    virtual bool Stop() = 0;
    virtual bool IsStarted() = 0;
    // The source's fix became current (Activate) or another one's did (Deactivate).
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool IsEnabled() = 0;
    // The last fix.
    virtual Data::Location GetLocation() = 0;
    // The best current fix.
    virtual Data::Location GetCurrentLocation() { return GetLocation(); }
    virtual Data::SignalSourcesSharedPtr GetSignalSources() = 0;
    // Revives the source if needed.
    virtual void Refresh() {}
    // A named text parameter; false when the source takes none.
    virtual bool ApplyParameter(const std::wstring&) { return false; }
};

} // namespace qzLocation
