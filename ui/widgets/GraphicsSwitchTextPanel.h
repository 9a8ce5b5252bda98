#pragma once

#include "system/strings/UIString.h"
#include "ui/toolkit/primitives/GraphicsPanelPrimitive.h"

class GraphicsSwitchButton;
class GraphicsTextPrimitive;

// A row of a text and an on/off switch; both belong to the panel.
class GraphicsSwitchTextPanel : public GraphicsPanelPrimitive
{
    Q_OBJECT

public:
    explicit GraphicsSwitchTextPanel(const System::UIString& text, QGraphicsItem* parent = nullptr);

    GraphicsSwitchButton* SwitchButton() const { return switch_; }
    GraphicsTextPrimitive* TextItem() const { return text_; }

private:
    GraphicsTextPrimitive* text_;
    GraphicsSwitchButton* switch_;
};
