#pragma once

#include "app/screens/AboutFrame.h"
#include "ui/framework/WidgetFactory.h"
#include "ui/toolkit/lists/GraphicsListBaseWidget.h"

#include <QPointer>

// The about screen's list of entries, each themed by its object name; clicks go to the frame.
class AboutWidget : public GraphicsListBaseWidget,
                    public WidgetFactoryItem<IAboutWidget, AboutWidget, AboutFrame>,
                    public IAboutWidget
{
    Q_OBJECT
public:
    explicit AboutWidget(AboutFrame* frame);

    QGraphicsWidget* GetGraphicsWidget() override { return this; }
    void Clear() override;
    void AddItem(const QString& objectName, const char* slot, const System::UIString& caption,
                 const System::UIString& subtitle, int kind) override;

private:
    QPointer<QObject> frame_;
};
