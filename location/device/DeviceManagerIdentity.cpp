// The device manager's identity of the phone.
#include "location/device/DeviceManager.h"

#include "core/settings/ISettings.h"
#include "location/device/DeviceManagerPlatform.h"
#include "system/registry/Resolve.h"

#include <QCryptographicHash>

namespace Mobility {

QByteArray DeviceManager::GetDeviceHash()
{
    if (!deviceHash_.isEmpty())
        return deviceHash_;
    const auto settings = ResolveList<Core::ISettings>(std::string(), 1);
    const QString userId = settings.empty() ? QString() : settings.front()->UserId();
    QByteArray text = (QStringLiteral("meego") + userId + GetPhoneModel()).toLatin1();
    const int end = text.indexOf('\0');
    if (end >= 0)
        text.truncate(end);
    const QByteArray hash = QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex();
    // Without the user id the hash would not be the phone's lasting one: not kept.
    if (!settings.empty())
        deviceHash_ = hash;
    return hash;
}

QString DeviceManager::GetDeviceId()
{
    if (!deviceId_.isEmpty())
        return deviceId_;
    const QString h = QString::fromLatin1(GetDeviceHash());
    const QString id = QStringLiteral("{%1-%2-%3-%4-%5}")
                           .arg(h.mid(0, 8), h.mid(8, 4), h.mid(12, 4), h.mid(16, 4), h.mid(20, 12));
    if (!deviceHash_.isEmpty())
        deviceId_ = id;
    return id;
}

QString DeviceManager::GetPhoneModel()
{
    if (phoneModel_.isEmpty() && platform_)
        phoneModel_ = platform_->GetPhoneModel();
    return phoneModel_;
}

QString DeviceManager::GetProductName()
{
    return platform_ ? platform_->GetProductName() : QString();
}

QString DeviceManager::GetManufacturer()
{
    return platform_ ? platform_->GetManufacturer() : QString();
}

QString DeviceManager::GetFirmwareVersion()
{
    return platform_ ? platform_->GetFirmwareVersion() : QString();
}

QString DeviceManager::GetOsVersion()
{
    return platform_ ? platform_->GetOsVersion() : QString();
}

QString DeviceManager::GetHardwareId()
{
    return platform_ ? platform_->GetHardwareId() : QString();
}

} // namespace Mobility
