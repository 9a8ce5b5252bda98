#include "ui/widgets/GraphicsSwitchButton.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

GraphicsSwitchButton::GraphicsSwitchButton(QGraphicsItem* parent) : QGraphicsVortWidget(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    ApplyTheme(this);
}

void GraphicsSwitchButton::SetChecked(bool checked)
{
    if (checked_ == checked)
        return;
    checked_ = checked;
    update();
    emit SignalToggled(checked_);
}

void GraphicsSwitchButton::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    event->accept();
}

void GraphicsSwitchButton::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (rect().contains(event->pos()))
        SetChecked(!checked_);
}

void GraphicsSwitchButton::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const QRectF track = rect().adjusted(2, 2, -2, -2);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(checked_ ? QColor(60, 160, 60) : QColor(110, 110, 110));
    painter->drawRoundedRect(track, track.height() / 2, track.height() / 2);
    const qreal knob = track.height();
    const qreal left = checked_ ? track.right() - knob : track.left();
    painter->setBrush(Qt::white);
    painter->drawEllipse(QRectF(left, track.top(), knob, knob));
}

QSizeF GraphicsSwitchButton::sizeHint(Qt::SizeHint which, const QSizeF& constraint) const
{
    if (which == Qt::MinimumSize || which == Qt::PreferredSize)
        return QSizeF(80, 40);
    return QGraphicsVortWidget::sizeHint(which, constraint);
}
