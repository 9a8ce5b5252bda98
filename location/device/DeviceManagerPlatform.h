#pragma once

#include <QMutex>
#include <QObject>
#include <QString>
#include <QtGlobal>

namespace Mobility {

class DeviceManager;

// The platform's memory status as the device manager reads it.
struct MemoryStatus
{
    bool lowMemory = false;
    qint64 freeBytes = 0;
    qint32 capacityBytes = 0;
    qint32 usageBytes = 0;   // capacityBytes - usageBytes is the headroom
};

// The device manager's one door to the phone's system information: device facts, network,
// memory figures and the screen saver. Passes the platform's answers through unchanged (empty
// texts where it knows nothing) and reports no errors. GUI thread; the screen-saver state is
// guarded by its own mutex.
class DeviceManagerPlatform : public QObject
{
    Q_OBJECT
public:
    // `owner` is told of battery changes; not owned, may be null.
    explicit DeviceManagerPlatform(DeviceManager* owner);

    QString GetHardwareId() const;
    QString GetOsVersion() const;
    QString GetFirmwareVersion() const;
    QString GetPlatformName() const { return QStringLiteral("MeeGo Harmattan"); }
    QString GetOsName() const { return QStringLiteral("Linux"); }
    QString GetManufacturer() const;
    QString GetProductName() const;
    QString GetPhoneModel() const;
    bool IsHardwareIdSupported() const { return true; }
    void GetMemoryStatus(MemoryStatus& status) const;
    // An IDeviceManager::NetworkType code of the platform's current network mode.
    int GetNetworkType() const;
    bool IsOnline() const;
    // Hands a changed value to the platform's screen saver; an unchanged one does nothing.
    void SetScreenSaverInhibited(bool inhibited);

    // The network type code of a platform network mode number.
    static int NetworkTypeOfMode(int mode);

public slots:
    // A level below 20 counts as low battery; `kind` is not used.
    void LevelBatteryChanged(int level, int kind);

private:
    DeviceManager* owner_;
    QMutex mutex_;
    bool screenSaverInhibited_ = false;   // guarded by mutex_
};

} // namespace Mobility
