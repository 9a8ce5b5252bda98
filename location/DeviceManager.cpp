#include "location/DeviceManager.h"

#include "platform/DeviceIdentity.h"
#include "system/registry/ComponentRegistry.h"

#include <QNetworkConfigurationManager>

namespace Mobility {

std::atomic<bool> InputDevices::disable_sip_opening_{false};

DeviceManager::DeviceManager()
    : QZComponentBase("DeviceManager")
{
}

void DeviceManager::Register()
{
    RegisterComponent();
    System::ComponentPrivate::RegisterInterface<IDeviceManager>(this);
    System::ComponentPrivate::RegisterInterface<IPhoneModelProvider>(this);
    System::ComponentPrivate::RegisterInterface<DeviceManager>(this);
}

void DeviceManager::SetApplicationActive(bool active)
{
    if (active == active_)
        return;
    active_ = active;
    emit SignalActivate(active);
}

boost::logic::tribool DeviceManager::IsOnline()
{
    return QNetworkConfigurationManager().isOnline();
}

QString DeviceManager::UniqueDeviceId() const
{
    const QByteArray raw = Platform::DeviceIdentity::Get().UniqueDeviceId();
    const int end = raw.indexOf('\0');
    return QString::fromLatin1(end < 0 ? raw : raw.left(end));
}

bool DeviceManager::HasUniqueDeviceId() const
{
    return Platform::DeviceIdentity::Get().HasUniqueDeviceId();
}

InputDevices::InputDevices()
    : QZComponentBase("InputDevices")
{
}

void InputDevices::Register()
{
    RegisterComponent();
    System::ComponentPrivate::RegisterInterface<Core::IInputDevices>(this);
    System::ComponentPrivate::RegisterInterface<InputDevices>(this);
}

void InputDevices::SetSipOpeningDisabled(bool disabled)
{
    disable_sip_opening_ = disabled;
    if (disabled)
        sip_pending_ = false;
}

void InputDevices::RequestSipOpening()
{
    if (!disable_sip_opening_)
        sip_pending_ = true;
}

} // namespace Mobility
