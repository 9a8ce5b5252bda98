#include "ui/widgets/GraphicsButtonPrimitive.h"

#include <QGraphicsSceneMouseEvent>

GraphicsButtonPrimitive::GraphicsButtonPrimitive(QGraphicsItem* parent, Qt::Orientation orientation)
    : GraphicsPanelPrimitive(orientation, parent)
{
    ApplyTheme(this);
}

void GraphicsButtonPrimitive::setChecked(bool checked)
{
    SetCheckedState(checked);
}

void GraphicsButtonPrimitive::SetCheckedState(bool checked)
{
    if (checked_ == checked)
        return;
    checked_ = checked;
    update();
    emit SignalToggled(checked);
}

void GraphicsButtonPrimitive::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    pressed_ = true;
    event->accept();
}

void GraphicsButtonPrimitive::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->pos());
    pressed_ = false;
    if (!click)
        return;
    if (checkable_)
        setChecked(!checked_);
    Click();
}

void GraphicsButtonPrimitive::Click()
{
    emit SignalClicked();
}
