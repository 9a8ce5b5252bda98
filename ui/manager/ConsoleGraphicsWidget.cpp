#include "ui/manager/ConsoleGraphicsWidget.h"

#include "core/settings/Theme.h"

ConsoleGraphicsWidget::ConsoleGraphicsWidget(QGraphicsItem* parent) : GraphicsTextPrimitive(System::UIString(), parent)
{
    Core::Theme::ApplyWidgetStyle(this, false);
    setAcceptedMouseButtons(Qt::NoButton);
    hide();
}

void ConsoleGraphicsWidget::OnSignalNewNotification(System::UIString text)
{
    setText(text);
}

QZ_WIDGET_FACTORY_ITEM(IConsoleGraphicsWidget, ConsoleGraphicsWidget, QGraphicsItem);
