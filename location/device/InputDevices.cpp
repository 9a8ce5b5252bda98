#include "location/device/InputDevices.h"

#include "core/common/IDeviceManager.h"
#include "core/settings/ISettingEntry.h"
#include "core/settings/ISettings.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"

namespace Mobility {

bool InputDevices::force_no_pointing_device_ = false;
bool InputDevices::disable_sip_opening_ = false;

namespace {

const QString kGroup = QStringLiteral("InputDevices");

// 0 keeps the default (present), 1 means present, anything else absent.
void ReadPresence(Core::ISettingEntry& entry, const QString& key, bool& present)
{
    const int value = entry.GetInt(key, 0);
    if (value != 0)
        present = value == 1;
}

} // namespace

InputDevices::InputDevices()
    : QZComponentBase("InputDevices")
{
    const auto entry = Core::GetSettingEntry(kGroup, 0);
    if (!entry)
        return;
    ReadPresence(*entry, QStringLiteral("TouchScreen"), touchScreen_);
    ReadPresence(*entry, QStringLiteral("Keyboard"), keyboard_);
    const auto managers = ResolveList<IDeviceManager>(std::string(), 1);
    const bool byDefault = !managers.empty() && !managers.front()->IsSystemKeyboardDisabledByDefault() &&
                           IsSystemKeyboardSupported();
    useSystemKeyboard_ = entry->GetBool(QStringLiteral("UseSystemKeyboard"), byDefault);
}

void InputDevices::Register()
{
    RegisterComponent();
    System::ComponentPrivate::RegisterInterface<Core::IInputDevices>(this);
}

bool InputDevices::IsNoPointingDevice()
{
    return keyNavigation_ || !touchScreen_ || force_no_pointing_device_;
}

bool InputDevices::HasTouchScreen()
{
    return force_no_pointing_device_ ? false : touchScreen_;
}

void InputDevices::SetUseSystemKeyboard(bool use)
{
    if (use == useSystemKeyboard_)
        return;
    useSystemKeyboard_ = use;
    if (const auto entry = Core::GetSettingEntry(kGroup, 0))
        entry->SetBool(QStringLiteral("UseSystemKeyboard"), use);
}

void InputDevices::RequestSipOpening()
{
    if (!disable_sip_opening_)
        sipOpeningRequested_ = true;
}

void InputDevices::SetDisableSipOpening(bool disable)
{
    disable_sip_opening_ = disable;
    if (disable)
        static_cast<Core::IInputDevices*>(this)->ClearSipOpeningRequest();
}

} // namespace Mobility
