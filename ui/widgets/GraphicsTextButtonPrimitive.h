#pragma once

#include "system/strings/UIString.h"
#include "ui/widgets/GraphicsButtonPrimitive.h"

class GraphicsTextPrimitive;

// A button showing only a text.
class GraphicsTextButtonPrimitive : public GraphicsButtonPrimitive
{
    Q_OBJECT

public:
    GraphicsTextButtonPrimitive(const QString& objectName, QGraphicsItem* parent = nullptr);

    void SetText(const System::UIString& text);
    System::UIString Text() const;

private:
    GraphicsTextPrimitive* text_;
};
