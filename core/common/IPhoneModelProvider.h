#pragma once

#include <QByteArray>
#include <QString>

namespace Mobility {

// The identity of the phone and the facts of its platform; implemented by the device manager
// component and found through the component registry. GUI thread.
class IPhoneModelProvider
{
public:
    virtual ~IPhoneModelProvider() = default;

    // 32 lowercase hexadecimal digits, the same for the whole run (and across runs while the
    // user id and the model stay).
    virtual QByteArray GetDeviceHash() = 0;
    // The device hash braced and grouped 8-4-4-4-12: 38 characters.
    virtual QString GetDeviceId() = 0;
    virtual QString GetPhoneModel() = 0;
    virtual QString GetProductName() = 0;
    virtual QString GetManufacturer() = 0;
    virtual QString GetFirmwareVersion() = 0;
    virtual QString GetOsName() = 0;
    virtual QString GetPlatformName() = 0;
    virtual QString GetOsVersion() = 0;
    // The platform's unique device id as text (ASCII up to its first zero byte); empty when
    // the platform gives none.
    virtual QString GetHardwareId() = 0;
    virtual bool IsHardwareIdSupported() = 0;
};

} // namespace Mobility
