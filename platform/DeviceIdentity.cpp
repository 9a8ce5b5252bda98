#include "platform/DeviceIdentity.h"

#include <QSysInfo>

namespace Platform {

QByteArray DeviceIdentityReal::UniqueDeviceId() const
{
    return QSysInfo::machineUniqueId();
}

} // namespace Platform
