#pragma once

#include "ui/framework/IConsoleGraphicsWidget.h"
#include "ui/framework/WidgetFactory.h"
#include "ui/toolkit/primitives/GraphicsTextPrimitive.h"

class QGraphicsItem;

// The notification console's text: hidden until shown by its owner, takes no mouse buttons,
// styled by the theme. GUI thread only.
class ConsoleGraphicsWidget : public GraphicsTextPrimitive,
                              public IConsoleGraphicsWidget,
                              public WidgetFactoryItem<IConsoleGraphicsWidget, ConsoleGraphicsWidget, QGraphicsItem>
{
    Q_OBJECT
public:
    explicit ConsoleGraphicsWidget(QGraphicsItem* parent);

    QGraphicsWidget* GetWidget() override { return this; }

public slots:
    // Shows the text; the same text again changes nothing.
    void OnSignalNewNotification(System::UIString text) override;
};
