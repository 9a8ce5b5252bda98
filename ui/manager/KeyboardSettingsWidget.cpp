#include "ui/manager/KeyboardSettingsWidget.h"

#include "core/settings/Theme.h"
#include "location/device/IInputDevices.h"
#include "system/registry/Resolve.h"
#include "ui/toolkit/input/GraphicsSwitchButton.h"
#include "ui/toolkit/input/GraphicsSwitchTextPanel.h"
#include "ui/toolkit/primitives/GraphicsTextPrimitive.h"

KeyboardSettingsWidget::KeyboardSettingsWidget(QGraphicsItem* parent) : GraphicsPanelPrimitive(Qt::Vertical, parent)
{
    setSpacing(0);
    Core::Theme::ApplyWidgetStyle(this, false);
    auto* heading = new GraphicsTextPrimitive(System::UIString("KeyboardSettingsWidget", "Keyboard"), this);
    SetObjectNameAndApplyTheme(heading, QStringLiteral("settings_section"));
    AddItem(heading, StretchPreferred);
    switchPanel_ = new GraphicsSwitchTextPanel(System::UIString("KeyboardSettingsWidget", "Use system"), this);
    SetObjectNameAndApplyTheme(switchPanel_, QStringLiteral("settings_section"));
    AddItem(switchPanel_, StretchPreferred);
    if (const auto devices = Resolve<Core::IInputDevices>())
        switchPanel_->SwitchButton()->SetChecked(devices->UseSystemKeyboard());
}

void KeyboardSettingsWidget::Apply()
{
    const bool use = switchPanel_ && switchPanel_->SwitchButton() && switchPanel_->SwitchButton()->IsChecked();
    if (const auto devices = Resolve<Core::IInputDevices>())
        devices->SetUseSystemKeyboard(use);
}
