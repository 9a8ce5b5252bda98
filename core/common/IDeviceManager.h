#pragma once

#include <QString>

namespace Mobility {

// The device services: the application's foreground state, the network, the processor, the
// clipboard and the keeping of a lit screen for its consumers. Implemented by the device
// manager component, which also emits SignalActivate(bool), SignalScreenStatus(bool),
// SignalBatteryStatus(bool) and SignalNetworkStateChanged(). GUI thread only.
class IDeviceManager
{
public:
    enum NetworkState
    {
        NetworkStateOffline = 0,
        NetworkStateOnline = 1,
        NetworkStateUnknown = 2,   // callers treat it like online
    };
    enum NetworkType
    {
        NetworkTypeNone = 0,
        NetworkTypeMobile = 1,
        NetworkTypeWifi = 2,
        NetworkTypeEmulator = 3,
        NetworkTypeEthernet = 4,
        NetworkTypeBluetooth = 5,
    };
    enum CpuArchitecture
    {
        CpuArchUnknown = 0,
        CpuArchArm = 1,
        CpuArchArmV5 = 2,
        CpuArchArmV7 = 3,
        CpuArchX86 = 4,
    };

    virtual ~IDeviceManager() = default;

    // Records whether the application window is in the foreground; a change emits
    // SignalActivate(bool) and has the backlight consumers asked again.
    virtual void SetApplicationActive(bool active) = 0;
    // Ask the consumers again, once per burst of calls, from the event loop.
    virtual void UpdateBacklightConsumers() = 0;
    virtual void UpdateCpuConsumers() = 0;
    virtual void UpdateWifiConsumers() = 0;
    virtual bool IsApplicationActive() = 0;
    // Told when an update-service transfer starts (true) and ends (false).
    virtual void SetNetworkActivity(bool active) = 0;
    // Marks the application as quitting: no memory is released from then on.
    virtual void PrepareToQuit() = 0;
    // A NetworkState value, asked of the platform at every call.
    virtual int GetNetworkState() = 0;
    // A NetworkType value, asked of the platform at every call.
    virtual int GetNetworkType() = 0;
    // Puts a non-empty text on the clipboard, with a system notice when asked; false for an
    // empty text or when there is no clipboard.
    virtual bool CopyToClipboard(const QString& text, bool showToast) = 0;
    virtual bool IsSystemKeyboardDisabledByDefault() = 0;
    // Told the path of a city data file after it was removed, or of a package after it was
    // installed.
    virtual void NotifyFileChanged(const QString& path) = 0;
    // A CpuArchitecture value; anything outside 1..4 means unknown.
    virtual int GetCpuArchitecture() = 0;
    // "arm", "armv5", "armv7", "x86" or "unknown".
    virtual QString GetCpuArchitectureName() = 0;
    virtual QString GetImei() { return QString(); }
    virtual QString GetDeviceDisplayCountry() { return QString(); }
    virtual QString GetDeviceCountry() { return QString(); }
};

// A component that needs the screen kept lit now; it calls UpdateBacklightConsumers whenever
// its answer may have changed. GUI thread.
class IDeviceBacklightConsumer
{
public:
    virtual ~IDeviceBacklightConsumer() = default;
    virtual bool IsBacklightRequired() = 0;
};

// A component that needs full processor power now. GUI thread.
class IDeviceCpuConsumer
{
public:
    virtual ~IDeviceCpuConsumer() = default;
    virtual bool IsCpuRequired() = 0;
};

// A component that needs Wi-Fi kept up now. GUI thread.
class IDeviceWifiConsumer
{
public:
    virtual ~IDeviceWifiConsumer() = default;
    virtual bool IsWifiRequired() = 0;
};

// Short system notices. Where none can be shown, callers use the notification console.
class ISystemToaster
{
public:
    virtual ~ISystemToaster() = default;
    virtual bool IsToastAvailable() = 0;
    virtual void ShowToast(const QString& text, bool flag) = 0;
};

} // namespace Mobility
