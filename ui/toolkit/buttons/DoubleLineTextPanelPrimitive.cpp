#include "ui/toolkit/buttons/DoubleLineTextPanelPrimitive.h"

#include "core/settings/Theme.h"

namespace {

// A text line named for the theme, styled by it.
GraphicsTextPrimitive* NamedLine(const QString& name, QGraphicsItem* parent)
{
    auto* line = new GraphicsTextPrimitive(System::UIString(), parent);
    QGraphicsVortWidget::SetObjectNameAndApplyTheme(line, name);
    return line;
}

} // namespace

DoubleLineTextPanelPrimitive::DoubleLineTextPanelPrimitive(QGraphicsItem* parent)
    : GraphicsPanelPrimitive(Qt::Vertical, parent)
{
    CreateLines();
}

DoubleLineTextPanelPrimitive::DoubleLineTextPanelPrimitive(const System::UIString& first,
                                                           const System::UIString& second, QGraphicsItem* parent,
                                                           const QString& objectName)
    : GraphicsPanelPrimitive(Qt::Vertical, parent)
{
    CreateLines();
    SetObjectNameAndApplyTheme(this, objectName);
    SetTexts(first, second);
}

void DoubleLineTextPanelPrimitive::CreateLines()
{
    text1 = NamedLine(QStringLiteral("text1"), this);
    text2 = NamedLine(QStringLiteral("text2"), this);
    AddItem(text1, StretchMinimal);
    AddItem(text2, StretchMinimal);
    Core::Theme::ApplyWidgetStyle(this, false);
}

void DoubleLineTextPanelPrimitive::SetTexts(const System::UIString& first, const System::UIString& second)
{
    if (text1)
        text1->setText(first);
    if (text2) {
        text2->setVisible(!second.isEmpty() && first.toString() != second.toString());
        text2->setText(second);
    }
    UpdateLayout();
}

void DoubleLineTextPanelPrimitive::SetFirstText(const System::UIString& text)
{
    if (text1)
        text1->setText(text);
    UpdateLayout();
}

void DoubleLineTextPanelPrimitive::SetSecondText(const System::UIString& text)
{
    if (GetFirstText().isEmpty()) {
        SetSingleText(text);
        return;
    }
    if (text2) {
        const bool repeated = text.isEmpty() || text.toString() == GetFirstText().toString();
        text2->setText(repeated ? System::UIString() : text);
        text2->setVisible(!repeated);
    }
    UpdateLayout();
}

void DoubleLineTextPanelPrimitive::SetSingleText(const System::UIString& text)
{
    if (text1)
        text1->setText(text);
    if (text2) {
        text2->setText(System::UIString());
        text2->hide();
    }
    UpdateLayout();
}

System::UIString DoubleLineTextPanelPrimitive::GetFirstText() const
{
    return text1 ? text1->text() : System::UIString();
}

System::UIString DoubleLineTextPanelPrimitive::GetSecondText() const
{
    return text2 ? text2->text() : System::UIString();
}
