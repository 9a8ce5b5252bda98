#pragma once

#include "core/common/IDeviceManager.h"
#include "core/common/IPhoneModelProvider.h"
#include "system/registry/IMemoryManagment.h"
#include "system/registry/QZComponentBase.h"

#include <QByteArray>
#include <QTimer>

#include <functional>
#include <memory>

namespace Mobility {

class DeviceManagerPlatform;
struct MemoryStatus;

// The device manager component ("DeviceManager"): the application's foreground state, the
// screen and battery as the platform reports them, the network, the screen-saver inhibition for
// the backlight consumers, the clipboard, the device identity and the release of memory in
// levels. Everything runs on the GUI thread; the platform layer exists from Initialize to
// Deinitialize.
class DeviceManager : public System::QZComponentBase,
                      public System::IMemoryManagment,
                      public System::IMemoryManagment::LowMemoryHandler,
                      public IDeviceManager,
                      public IPhoneModelProvider,
                      public ISystemToaster
{
    Q_OBJECT
public:
    // Milliseconds of a monotonic clock; tests install their own.
    using Clock = std::function<qint64()>;

    DeviceManager();
    ~DeviceManager() override;

    void Initialize() override;
    void Register() override;
    void Deinitialize() override;
    bool event(QEvent* event) override;

    // IDeviceManager
    void SetApplicationActive(bool active) override;
    void UpdateBacklightConsumers() override;
    void UpdateCpuConsumers() override;
    void UpdateWifiConsumers() override;
    bool IsApplicationActive() override { return active_; }
    void SetNetworkActivity(bool) override {}
    void PrepareToQuit() override { quitting_ = true; }
    int GetNetworkState() override;
    int GetNetworkType() override;
    bool CopyToClipboard(const QString& text, bool showToast) override;
    bool IsSystemKeyboardDisabledByDefault() override { return false; }
    void NotifyFileChanged(const QString&) override {}
    int GetCpuArchitecture() override { return CpuArchArmV7; }
    QString GetCpuArchitectureName() override;

    // The name of an architecture code.
    static QString CpuArchitectureName(int code);

    // LowMemoryHandler (level 4): frees nothing.
    bool OnLowMemory(int) override { return false; }

    // IPhoneModelProvider
    QByteArray GetDeviceHash() override;
    QString GetDeviceId() override;
    QString GetPhoneModel() override;
    QString GetProductName() override;
    QString GetManufacturer() override;
    QString GetFirmwareVersion() override;
    QString GetOsName() override { return QStringLiteral("Linux"); }
    QString GetPlatformName() override { return QStringLiteral("MeeGo Harmattan"); }
    QString GetOsVersion() override;
    QString GetHardwareId() override;
    bool IsHardwareIdSupported() override { return true; }

    // ISystemToaster: no toasts on this platform.
    bool IsToastAvailable() override { return false; }
    void ShowToast(const QString&, bool) override {}

    bool IsQuitting() const { return quitting_; }
    bool IsScreenSaverInhibited() const { return screenSaverInhibited_; }
    bool IsMinimisationPending() const { return minimisationTimer_.isActive(); }
    DeviceManagerPlatform* Platform() const { return platform_.get(); }
    void SetClock(Clock clock) { clock_ = std::move(clock); }

public slots:
    bool CheckAvailableMemory() override;
    void ScheduleCheckAvailableMemory() override;
    void ForceFreeMemory(int maxLevel) override;
    void MemoryMonitorMinimization();
    void StartMemoryMonitorPolling() {}
    void StopMemoryMonitorPolling() {}
    void UpdateNetworkState();
    void OnApplicationQuit();
    void PlatformScreenStatus(bool on);
    void PlatformBatteryStatus(bool low);

signals:
    void SignalActivate(bool active);
    void SignalScreenStatus(bool on);
    void SignalBatteryStatus(bool low);
    void SignalNetworkStateChanged();

private:
    void PostOnce(int type, int priority = Qt::NormalEventPriority);
    void EvaluateBacklight();
    void ApplyInhibitionRule();
    void EnterHandler();
    void LeaveHandler();
    bool RunLevel(int level, const HandlerRegistry& handlers, MemoryStatus& status);
    void ReadMemoryStatus(MemoryStatus& status) const;

    std::shared_ptr<DeviceManagerPlatform> platform_;
    QTimer minimisationTimer_;
    bool screenOn_ = true;
    bool batteryLow_ = false;
    bool active_ = false;
    bool backlightWanted_ = false;
    bool screenSaverInhibited_ = false;
    bool quitting_ = false;
    Clock clock_;
    bool lowMemoryReleased_ = false;   // a release driven by the platform's low-memory mark ran
    qint64 lowMemoryReleaseMs_ = 0;    // ... at this time of clock_

    QByteArray deviceHash_;   // fixed at the first GetDeviceHash with a settings component
    QString deviceId_;        // fixed at the first GetDeviceId
    QString phoneModel_;      // kept once the platform named it
};

} // namespace Mobility
