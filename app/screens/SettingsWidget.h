#pragma once

#include "app/screens/SettingsFrame.h"
#include "ui/framework/WidgetFactory.h"
#include "ui/manager/ScreenButtonsFrameWidget.h"

// The settings screen's grid of "control_panel" buttons (themed under "SettingsWidget"), made
// once per widget. A saved state of another type than the grid's focus restores and saves
// nothing.
class SettingsWidget : public ScreenButtonsFrameWidget,
                       public WidgetFactoryItem<ISettingsWidget, SettingsWidget, SettingsFrame>,
                       public ISettingsWidget
{
    Q_OBJECT
public:
    explicit SettingsWidget(SettingsFrame* frame);

    QGraphicsWidget* GetGraphicsWidget() override { return this; }
    void Prepare() override { Refresh(); }
    void RestoreState(boost::any* state) override;
    void SaveState(boost::any* state) override;
    void FillButtons() override;

protected:
    void resizeEvent(QGraphicsSceneResizeEvent* event) override;
};
