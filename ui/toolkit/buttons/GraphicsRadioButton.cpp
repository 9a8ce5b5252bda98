#include "ui/toolkit/buttons/GraphicsRadioButton.h"

GraphicsRadioButton::GraphicsRadioButton(QGraphicsItem* parent, const QString& objectName)
    : GraphicsAdvButtonPrimitive(objectName, parent, nullptr, StretchPreferred)
{
    SetCheckable(true);
    SetExtraFlag(false);
}

GraphicsRadioButton::GraphicsRadioButton(const QString& objectName, const System::UIString& text, int alignment,
                                         QGraphicsItem* parent)
    : GraphicsAdvButtonPrimitive(objectName, parent, new GraphicsImagePrimitive, StretchMinimal,
                                 new GraphicsTextPrimitive(text, alignment), StretchExpanding)
{
    SetCheckable(true);
}

GraphicsRadioButton::GraphicsRadioButton(const QString& objectName, QGraphicsItem* parent, Qt::Orientation orientation,
                                         QGraphicsVortWidget* first, StretchPolicy firstPolicy,
                                         QGraphicsVortWidget* second, StretchPolicy secondPolicy)
    : GraphicsAdvButtonPrimitive(objectName, parent, new GraphicsImagePrimitive,
                                 first || second ? StretchMinimal : StretchExpanding, first, firstPolicy, second,
                                 secondPolicy, orientation)
{
    SetCheckable(true);
}

QList<GraphicsRadioButton*> GraphicsRadioButton::CheckedSiblings() const
{
    QList<GraphicsRadioButton*> result;
    if (!parentItem())
        return result;
    for (QGraphicsItem* item : parentItem()->childItems()) {
        auto* radio = qobject_cast<GraphicsRadioButton*>(item->toGraphicsObject());
        if (radio && radio != this && radio->objectName() == objectName() && radio->IsChecked())
            result.append(radio);
    }
    return result;
}

void GraphicsRadioButton::setChecked(bool checked)
{
    if (checked == IsChecked())
        return;
    if (checked) {
        SetFlag(FlagChecked, true);
        for (GraphicsRadioButton* other : CheckedSiblings())
            other->setChecked(false);
    } else {
        if (parentItem() && CheckedSiblings().isEmpty())
            return;
        SetFlag(FlagChecked, false);
    }
    update();
    EmitToggled(checked);
}

void GraphicsRadioButton::ClearGroupSelection()
{
    GraphicsRadioButton* checked = IsChecked() ? this : nullptr;
    if (!checked) {
        const QList<GraphicsRadioButton*> others = CheckedSiblings();
        checked = others.isEmpty() ? nullptr : others.front();
    }
    if (!checked)
        return;
    checked->SetFlag(FlagChecked, false);
    checked->update();
}
