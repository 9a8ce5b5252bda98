#pragma once

#include "core/common/Location.h"
#include "system/strings/UIString.h"

#include <QString>

namespace Location {

// The location service: where the user is, and the switches of the position sources. The
// implementing component is a QObject with the Qt signals
//   SignalLocationChanged(qzLocation::Data::Location)
//   SignalLocationSignalSourcesChanged(qzLocation::Data::SignalSourcesSharedPtr)
//   SignalSatelliteSourcesChanged(qzLocation::Data::SignalSourcesSharedPtr)
//   SignalLocationDataStateChanged(bool), SignalServiceStateChanged(bool),
//   SignalSubserviceStateChanged(bool,QString), SignalLocServiceAuthorizationStatusChanged(int),
//   SignalButtonWhereIPressed(int), SignalStartServiceError(std::string)
// GUI thread only. Sources are addressed by name; the satellite source is "GPS".
class ILocationService
{
public:
    virtual ~ILocationService() = default;
    // Starts every enabled source (network-based ones only while network use is allowed).
    virtual void Start() = 0;
    virtual void Stop() = 0;
    // Switches the named source on or off and stores the choice; unknown names do nothing.
    virtual void SetSubserviceEnabled(const char* name, bool on) = 0;
    virtual bool IsAnySubserviceEnabled() = 0;
    virtual bool IsSubserviceEnabled(const char* name) = 0;
    virtual bool IsGpsEnabled() { return IsSubserviceEnabled("GPS"); }
    virtual bool IsAnySubserviceStarted() = 0;
    virtual bool IsSubserviceStarted(const char* name) = 0;
    // Hands a text parameter to the named source; false when there is no such source.
    virtual bool ConfigureSubservice(const char*, const QString&) { return false; }
    // Revives the running sources.
    virtual void Refresh() {}
    // The current location (not valid while there is none).
    virtual qzLocation::Data::Location GetLocation() = 0;
    // The last location known, across runs; possibly not valid.
    virtual qzLocation::Data::Location GetLastLocation() { return GetLocation(); }
    // The active source's signal sources; empty without an active source.
    virtual qzLocation::Data::SignalSourcesSharedPtr GetSignalSources() = 0;
    // The platform's authorization of positioning; always 0 here.
    virtual int GetLocServiceAuthorizationStatus() = 0;
    // The text that asks the user to switch positioning on.
    virtual System::UIString GetServiceDisabledMessage() = 0;
};

} // namespace Location
