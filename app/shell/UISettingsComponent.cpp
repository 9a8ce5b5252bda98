#include "app/shell/UISettingsComponent.h"

#include "core/common/IDeviceManager.h"
#include "core/settings/ISettings.h"
#include "core/settings/Theme.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"
#include "ui/manager/FrameContextPanel.h"
#include "ui/toolkit/primitives/GraphicsTextPrimitive.h"
#include "ui/toolkit/input/GraphicsSwitchButton.h"
#include "ui/toolkit/input/GraphicsSwitchTextPanel.h"

#include <boost/make_shared.hpp>

namespace {

bool g_small_theme_in_use = false;   // GUI thread only

// Whether the user may hide the bottom bar: storing the current choice again changes nothing
// and answers whether the platform offers the choice.
bool CanHideBottomBar()
{
    return FrameContextPanel::SetNoContextPanel(FrameContextPanel::NoContextPanel());
}

} // namespace

void UISettingsComponent::Initialize()
{
    g_small_theme_in_use = Core::ISettings::theme_small_prefix == Core::ISettings::theme_prefix;
}

void UISettingsComponent::Register()
{
    RegisterComponent();
    System::ComponentPrivate::RegisterInterface<UISettingsComponent>(this);
    System::ComponentPrivate::RegisterInterface<Mine::ISettingsMember>(this);
    System::RegisterComponentNames(this, "general_settings");
}

boost::shared_ptr<Mine::ISettingsWidget> UISettingsComponent::CreateSettingsWidget()
{
    return boost::make_shared<UISettingsWidget>();
}

bool UISettingsComponent::IsSmallThemeInUse()
{
    return g_small_theme_in_use;
}

UISettingsWidget::UISettingsWidget(QGraphicsItem* parent)
    : GraphicsPanelPrimitive(Qt::Vertical, parent)
{
    setSpacing(0);
    Core::Theme::ApplyWidgetStyle(this, false);
    const bool small = Core::ISettings::IsThemeChoiceAllowed() && !Core::ISettings::theme_small_prefix.isEmpty() &&
                       Core::ISettings::theme_small_prefix != Core::ISettings::theme_normal_prefix;
    const bool bar = CanHideBottomBar();
    if (small || bar)
        AddItem(new GraphicsTextPrimitive(QStringLiteral("settings_section"),
                                          System::UIString("UISettingsWidget", "Interface Settings")),
                StretchPreferred);
    if (bar) {
        bottomBar_ = new GraphicsSwitchTextPanel(System::UIString("UISettingsWidget", "Show bottom bar"));
        SetObjectNameAndApplyTheme(bottomBar_, QStringLiteral("context_panel_settings"));
        AddItem(bottomBar_, StretchPreferred);
        connect(bottomBar_->SwitchButton(), &GraphicsSwitchButton::SignalToggled, this,
                qOverload<bool>(&UISettingsWidget::ApplyContextBarSettings));
        bottomBar_->SwitchButton()->SetChecked(!FrameContextPanel::NoContextPanel());
    }
    if (small) {
        smallTheme_ = new GraphicsSwitchTextPanel(System::UIString("UISettingsWidget", "Use small theme"));
        SetObjectNameAndApplyTheme(smallTheme_, QStringLiteral("context_panel_settings"));
        AddItem(smallTheme_, StretchPreferred);
        connect(smallTheme_->SwitchButton(), &GraphicsSwitchButton::SignalToggled, this,
                qOverload<bool>(&UISettingsWidget::ApplySmallTheme));
        smallTheme_->SwitchButton()->SetChecked(g_small_theme_in_use);
    }
}

void UISettingsWidget::Apply()
{
    ApplyContextBarSettings();
    ApplySmallTheme();
}

void UISettingsWidget::ApplyContextBarSettings()
{
    if (bottomBar_)
        FrameContextPanel::SetNoContextPanel(!bottomBar_->SwitchButton()->IsChecked());
}

void UISettingsWidget::ApplyContextBarSettings(bool)
{
    ApplyContextBarSettings();
}

void UISettingsWidget::ApplySmallTheme()
{
    if (!smallTheme_ || smallTheme_->SwitchButton()->IsChecked() == g_small_theme_in_use)
        return;
    const auto entry = Core::GetSettingEntry(QString(), 1);
    if (!entry)
        return;
    g_small_theme_in_use = smallTheme_->SwitchButton()->IsChecked();
    entry->SetString(QStringLiteral("theme"),
                     g_small_theme_in_use ? Core::ISettings::theme_small_prefix : Core::ISettings::theme_normal_prefix);
}

void UISettingsWidget::ApplySmallTheme(bool on)
{
    const bool before = g_small_theme_in_use;
    ApplySmallTheme();
    if (on == before)
        return;
    if (const auto toaster = Resolve<Mobility::ISystemToaster>())
        toaster->ShowToast(System::UIString("UISettingsWidget", "You should restart application to apply new theme.")
                               .toString(),
                           false);
}
