#include "app/screens/SettingsWidget.h"

#include "core/settings/Theme.h"

QZ_WIDGET_FACTORY_ITEM(ISettingsWidget, SettingsWidget, SettingsFrame);

namespace {

// The grid's saved focus in `state`, made there when it is empty; null for a value of another type.
ScreenButtonsFrameWidget::InternalData* FocusOf(boost::any* state)
{
    if (state->empty())
        *state = ScreenButtonsFrameWidget::InternalData();
    return boost::any_cast<ScreenButtonsFrameWidget::InternalData>(state);
}

} // namespace

SettingsWidget::SettingsWidget(SettingsFrame*)
{
    SetObjectNameAndApplyTheme(Grid(), QStringLiteral("SettingsWidget"));
    Core::Theme::ApplyWidgetStyle(this, false);
}

void SettingsWidget::RestoreState(boost::any* state)
{
    if (const auto* focus = FocusOf(state))
        RestoreFocus(*focus);
}

void SettingsWidget::SaveState(boost::any* state)
{
    if (auto* focus = FocusOf(state))
        SaveFocus(*focus);
}

void SettingsWidget::FillButtons()
{
    FillButtonsOf("control_panel");
}

void SettingsWidget::resizeEvent(QGraphicsSceneResizeEvent*)
{
    PlaceGrid();
}
