#pragma once

#include "system/strings/UIString.h"
#include "ui/toolkit/primitives/GraphicsPanelPrimitive.h"

class GraphicsSwitchButton;
class GraphicsTextPrimitive;

// A row of a text and an on/off switch, both owned by the panel. With a keyboard (or when no
// input-device service tells otherwise) the row takes focus, and the select keys toggle the
// switch. GUI thread; deleted with its parent item.
class GraphicsSwitchTextPanel : public GraphicsPanelPrimitive
{
    Q_OBJECT
    // Writing sets the text's font style; reading gives the panel's own.
    Q_PROPERTY(QString fontStyleName READ fontStyleName WRITE setFontStyleName)

public:
    explicit GraphicsSwitchTextPanel(const System::UIString& text, QGraphicsItem* parent = nullptr);

    GraphicsSwitchButton* SwitchButton() const { return switch_; }
    GraphicsTextPrimitive* TextItem() const { return text_; }
    void setFontStyleName(const QString& name) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    GraphicsSwitchButton* switch_ = nullptr;
    GraphicsTextPrimitive* text_ = nullptr;
};
