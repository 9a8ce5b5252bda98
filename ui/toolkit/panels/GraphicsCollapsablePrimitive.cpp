#include "ui/toolkit/panels/GraphicsCollapsablePrimitive.h"

#include "core/settings/Theme.h"

GraphicsCollapsablePrimitive::GraphicsCollapsablePrimitive(QGraphicsItem* parent, bool expanded)
    : GraphicsPanelPrimitive(Qt::Vertical, parent), content_(new GraphicsPanelPrimitive(Qt::Vertical, this)),
      expanded_(expanded)
{
    GraphicsPanelPrimitive::AddItem(content_, StretchMinimal);
    content_->setVisible(expanded_);
    Core::Theme::ApplyWidgetStyle(this, false);
}

GraphicsCollapsablePrimitive::GraphicsCollapsablePrimitive(const QString& objectName, QGraphicsItem* parent)
    : GraphicsCollapsablePrimitive(parent, false)
{
    content_->setObjectName(objectName + QStringLiteral("-content"));
    SetObjectNameAndApplyTheme(this, objectName);
}

void GraphicsCollapsablePrimitive::SetCaptionButton(GraphicsButtonPrimitive* button)
{
    if (!button)
        return;
    GraphicsPanelPrimitive::InsertItem(0, button, StretchMinimal);
    button->setChecked(expanded_);
    caption_ = button;
    connect(button, &GraphicsButtonPrimitive::SignalToggled, this, &GraphicsCollapsablePrimitive::OnCaptionToggled);
}

void GraphicsCollapsablePrimitive::OnCaptionToggled(bool on)
{
    if (caption_)
        caption_->setChecked(on);
    content_->setVisible(on);
    updateGeometry();
    UpdateLayout();
}

void GraphicsCollapsablePrimitive::ApplyTheme()
{
    QGraphicsVortWidget::ApplyTheme();
    if (caption_)
        Core::Theme::ApplyWidgetStyle(caption_.data(), false);
    Core::Theme::ApplyWidgetStyle(content_, false);
}
