#pragma once

#include "ui/toolkit/buttons/DoubleLineTextPanelPrimitive.h"

// Two lines of text beside a number (a count, a distance) that shows only when it has a text;
// the theme names are "NumberedTextPanelPrimitive-text1" (the lines) and
// "NumberedTextPanelPrimitive-text2" (the number). GUI thread only.
class NumberedTextPanelPrimitive : public GraphicsPanelPrimitive
{
    Q_OBJECT
public:
    // `centredNumber`: the number sits in the middle of the panel's height.
    NumberedTextPanelPrimitive(QGraphicsItem* parent, bool centredNumber);

    DoubleLineTextPanelPrimitive* GetTextPanel() const { return textPanel; }
    void SetTexts(const System::UIString& first, const System::UIString& second);
    void SetTexts(const System::UIString& first, const System::UIString& second, const System::UIString& number);
    void SetTexts(const System::UIString& first, const System::UIString& second, int number);
    // An empty text hides the number; the text already shown changes nothing.
    void SetNumberText(const System::UIString& text);
    void SetNumber(int value);
    // Line 0 or 1 of the text panel; other lines are ignored.
    void SetLineText(int line, const System::UIString& text);
    System::UIString GetNumberText() const { return number->text(); }
    // The number's own text item, for styling.
    GraphicsTextPrimitive* GetNumberPrimitive() const { return number; }

private:
    DoubleLineTextPanelPrimitive* textPanel;
    GraphicsTextPrimitive* number;
    QGraphicsWidget* numberItem;   // shown and hidden with the number
};
