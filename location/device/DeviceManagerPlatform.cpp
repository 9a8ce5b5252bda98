#include "location/device/DeviceManagerPlatform.h"

#include "core/common/IDeviceManager.h"
#include "location/device/DeviceManager.h"
#include "platform/DeviceIdentity.h"
#include "platform/MemoryInfo.h"
#include "platform/NetworkInfo.h"
#include "platform/ScreenSaver.h"

namespace Mobility {

DeviceManagerPlatform::DeviceManagerPlatform(DeviceManager* owner)
    : owner_(owner)
{
}

QString DeviceManagerPlatform::GetHardwareId() const
{
    const QByteArray raw = Platform::DeviceIdentity::Get().UniqueDeviceId();
    const int end = raw.indexOf('\0');
    return QString::fromLatin1(end < 0 ? raw : raw.left(end));
}

QString DeviceManagerPlatform::GetOsVersion() const
{
    return Platform::DeviceIdentity::Get().OsVersion();
}

QString DeviceManagerPlatform::GetFirmwareVersion() const
{
    return Platform::DeviceIdentity::Get().FirmwareVersion();
}

QString DeviceManagerPlatform::GetManufacturer() const
{
    return Platform::DeviceIdentity::Get().Manufacturer();
}

QString DeviceManagerPlatform::GetProductName() const
{
    return Platform::DeviceIdentity::Get().ProductName();
}

QString DeviceManagerPlatform::GetPhoneModel() const
{
    return Platform::DeviceIdentity::Get().Model();
}

void DeviceManagerPlatform::GetMemoryStatus(MemoryStatus& status) const
{
    const Platform::MemoryFigures figures = Platform::MemoryInfo::Get().Figures();
    status.lowMemory = figures.lowMemory;
    status.freeBytes = figures.freeBytes;
    status.capacityBytes = figures.capacityBytes;
    status.usageBytes = figures.usageBytes;
}

int DeviceManagerPlatform::NetworkTypeOfMode(int mode)
{
    using Mode = Platform::NetworkMode;
    switch (static_cast<Mode>(mode)) {
    case Mode::Gsm:
    case Mode::Wcdma:
    case Mode::Gprs: return IDeviceManager::NetworkTypeMobile;
    case Mode::Wlan:
    case Mode::Wimax: return IDeviceManager::NetworkTypeWifi;
    case Mode::Bluetooth: return IDeviceManager::NetworkTypeBluetooth;
    default: return IDeviceManager::NetworkTypeNone;   // CDMA, Ethernet and unknown modes too
    }
}

int DeviceManagerPlatform::GetNetworkType() const
{
    return NetworkTypeOfMode(Platform::NetworkInfo::Get().CurrentMode());
}

bool DeviceManagerPlatform::IsOnline() const
{
    return Platform::NetworkInfo::Get().IsOnline();
}

void DeviceManagerPlatform::SetScreenSaverInhibited(bool inhibited)
{
    QMutexLocker lock(&mutex_);
    if (inhibited == screenSaverInhibited_)
        return;
    Platform::ScreenSaver::Get().SetScreenSaverInhibited(inhibited);
    screenSaverInhibited_ = inhibited;
}

void DeviceManagerPlatform::LevelBatteryChanged(int level, int)
{
    if (owner_)
        owner_->PlatformBatteryStatus(level < 20);
}

} // namespace Mobility
