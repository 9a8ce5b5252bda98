#include "ui/toolkit/panels/NumberedTextPanelPrimitive.h"

#include "core/settings/Theme.h"

NumberedTextPanelPrimitive::NumberedTextPanelPrimitive(QGraphicsItem* parent, bool centredNumber)
    : GraphicsPanelPrimitive(Qt::Horizontal, parent),
      textPanel(new DoubleLineTextPanelPrimitive(this)),
      number(new GraphicsTextPrimitive(System::UIString(), this))
{
    SetObjectNameAndApplyTheme(textPanel, QStringLiteral("NumberedTextPanelPrimitive-text1"));
    AddItem(textPanel, StretchExpanding);
    SetObjectNameAndApplyTheme(number, QStringLiteral("NumberedTextPanelPrimitive-text2"));
    if (centredNumber) {
        auto* column = new GraphicsPanelPrimitive(Qt::Vertical);
        column->setSpacing(0);
        column->AddItem(new QGraphicsVortWidget, StretchExpanding);
        column->AddItem(number, StretchMinimal);
        column->AddItem(new QGraphicsVortWidget, StretchExpanding);
        AddItem(column, StretchMinimal);
        numberItem = column;
    } else {
        AddItem(number, StretchMinimal);
        numberItem = number;
    }
    numberItem->hide();
    Core::Theme::ApplyWidgetStyle(this, false);
    UpdateLayout();
}

void NumberedTextPanelPrimitive::SetTexts(const System::UIString& first, const System::UIString& second)
{
    textPanel->SetTexts(first, second);
    UpdateLayout();
}

void NumberedTextPanelPrimitive::SetTexts(const System::UIString& first, const System::UIString& second,
                                          const System::UIString& numberText)
{
    SetTexts(first, second);
    SetNumberText(numberText);
}

void NumberedTextPanelPrimitive::SetTexts(const System::UIString& first, const System::UIString& second, int value)
{
    SetTexts(first, second);
    SetNumber(value);
}

void NumberedTextPanelPrimitive::SetNumberText(const System::UIString& text)
{
    if (text.toString() == number->text().toString())
        return;
    number->setText(text);
    numberItem->setVisible(!text.isEmpty());
    UpdateLayout();
}

void NumberedTextPanelPrimitive::SetNumber(int value)
{
    SetNumberText(System::UIString(value));
}

void NumberedTextPanelPrimitive::SetLineText(int line, const System::UIString& text)
{
    if (line == 0)
        textPanel->SetFirstText(text);
    else if (line == 1)
        textPanel->SetSecondText(text);
}
