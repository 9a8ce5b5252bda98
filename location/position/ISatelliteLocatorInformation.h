#pragma once

namespace Location {

// The satellite locator's states, for the settings panel, the state indicator and the map.
// The implementing component is a QObject with the Qt signal
// SignalSatelliteLocatorStateChanged(bool): the locator was switched on (true) or off (false).
class ISatelliteLocatorInformation
{
public:
    virtual ~ISatelliteLocatorInformation() = default;
    // 0: no satellite section in the settings panel; 1 or 2: the section is shown.
    virtual int GetSettingsMode() = 0;
    // 0: receiver disabled by the system; 1: enabled; 2: undetermined (no status line).
    virtual int GetSystemGpsState() = 0;
    // 0 off, 1 on, 2 undetermined.
    virtual int GetLocatorState() = 0;
    // Not 0 when the system's GPS settings can be opened.
    virtual int GetAuxiliaryState() = 0;
    // Opens the system's GPS settings; false when it cannot.
    virtual bool OpenSystemSettings(int mode) = 0;
};

} // namespace Location
