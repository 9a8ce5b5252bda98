#include "ui/widgets/GraphicsRadioButton.h"

#include "ui/toolkit/primitives/GraphicsTextPrimitive.h"

GraphicsRadioButton::GraphicsRadioButton(QGraphicsItem* parent, const QString& objectName)
    : GraphicsButtonPrimitive(parent)
{
    SetCheckable(true);
    SetObjectNameAndApplyTheme(this, objectName);
}

GraphicsRadioButton::GraphicsRadioButton(const QString& objectName, const System::UIString& text, int alignment,
                                         QGraphicsItem* parent)
    : GraphicsRadioButton(parent, objectName)
{
    auto* label = new GraphicsTextPrimitive(text);
    label->setProperty("alignment", alignment);
    AddItem(label, StretchExpanding);
}

QList<GraphicsRadioButton*> GraphicsRadioButton::Siblings() const
{
    QList<GraphicsRadioButton*> result;
    if (!parentItem())
        return result;
    for (QGraphicsItem* item : parentItem()->childItems()) {
        auto* radio = dynamic_cast<GraphicsRadioButton*>(item);
        if (radio && radio != this && radio->objectName() == objectName())
            result.append(radio);
    }
    return result;
}

void GraphicsRadioButton::setChecked(bool checked)
{
    if (checked == IsChecked())
        return;
    const QList<GraphicsRadioButton*> siblings = Siblings();
    if (checked) {
        for (GraphicsRadioButton* other : siblings)
            if (other->IsChecked())
                other->SetCheckedState(false);
        SetCheckedState(true);
        return;
    }
    if (!parentItem()) {
        SetCheckedState(false);
        return;
    }
    for (GraphicsRadioButton* other : siblings)
        if (other->IsChecked()) {
            SetCheckedState(false);
            return;
        }
}
