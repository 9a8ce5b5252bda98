#pragma once

#include "ui/framework/ISettingsMember.h"
#include "ui/toolkit/primitives/GraphicsPanelPrimitive.h"

class GraphicsSwitchTextPanel;

// The settings section "Keyboard": one switch "Use system" for the platform's own keyboard
// instead of the on-screen one, loaded from and applied to the input devices. The theme may
// set its ordering key (property "priority"). GUI thread only.
class KeyboardSettingsWidget : public GraphicsPanelPrimitive, public Mine::ISettingsWidget
{
    Q_OBJECT
    Q_PROPERTY(QString priority READ GetPriority WRITE SetPriority)
public:
    explicit KeyboardSettingsWidget(QGraphicsItem* parent = nullptr);

    QGraphicsWidget* GetWidget() override { return this; }
    // Stores the switch's state; nothing without the input devices.
    void Apply() override;
    QString GetPriority() override { return priority_; }
    void SetPriority(const QString& priority) { priority_ = priority; }
    GraphicsSwitchTextPanel* SwitchPanel() const { return switchPanel_; }

private:
    GraphicsSwitchTextPanel* switchPanel_ = nullptr;
    QString priority_;
};
