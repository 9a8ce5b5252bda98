#include "app/screens/AboutWidget.h"

#include "core/settings/Theme.h"
#include "ui/toolkit/primitives/GraphicsPanelPrimitive.h"
#include "ui/toolkit/primitives/GraphicsTextPrimitive.h"
#include "ui/toolkit/buttons/GraphicsCheckedButtons.h"

QZ_WIDGET_FACTORY_ITEM(IAboutWidget, AboutWidget, AboutFrame);

AboutWidget::AboutWidget(AboutFrame* frame)
    : GraphicsListBaseWidget(nullptr, Qt::Vertical, nullptr, Qt::AlignTop)
    , frame_(frame)
{
    Core::Theme::ApplyWidgetStyle(this, false);
}

void AboutWidget::Clear()
{
    if (auto* panel = qobject_cast<GraphicsPanelPrimitive*>(contentWidget()))
        panel->Clear();
    UpdateItemsGeometry();
}

void AboutWidget::AddItem(const QString& objectName, const char* slot, const System::UIString& caption,
                          const System::UIString& subtitle, int kind)
{
    if (kind == 2) {
        auto* text = new GraphicsTextPrimitive(caption, int(Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap), this);
        SetObjectNameAndApplyTheme(text, objectName);
        GraphicsListBaseWidget::AddItem(text, 0);
        return;
    }
    auto* button = new GraphicImageTwoLineButton(this, objectName, caption, subtitle, kind == 1);
    if (slot && frame_)
        connect(button, SIGNAL(SignalClicked()), frame_.data(), slot);
    GraphicsListBaseWidget::AddItem(button, 0);
}
