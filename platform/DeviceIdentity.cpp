#include "platform/DeviceIdentity.h"

#include <QFile>
#include <QSysInfo>

namespace Platform {

namespace {

// One line of the firmware's board description; empty when the file is missing or unreadable.
QString DmiText(const char* name)
{
    QFile file(QStringLiteral("/sys/class/dmi/id/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.read(256)).trimmed();
}

} // namespace

QByteArray DeviceIdentityReal::UniqueDeviceId() const
{
    return QSysInfo::machineUniqueId();
}

QString DeviceIdentityReal::Model() const
{
    return DmiText("product_name");
}

QString DeviceIdentityReal::ProductName() const
{
    return QSysInfo::prettyProductName();
}

QString DeviceIdentityReal::Manufacturer() const
{
    return DmiText("sys_vendor");
}

QString DeviceIdentityReal::OsVersion() const
{
    return QSysInfo::kernelVersion();
}

QString DeviceIdentityReal::FirmwareVersion() const
{
    return QSysInfo::productVersion();
}

} // namespace Platform
