#include "ui/GraphicsScrollArea.h"

#include <QGraphicsSceneMouseEvent>
#include <QPropertyAnimation>

#include <cstdlib>

GraphicsScrollBar::GraphicsScrollBar(QGraphicsItem* parent) : QGraphicsVortWidget(parent)
{
    ApplyTheme(this);
    setOpacity(inactive_);
}

void GraphicsScrollBar::setActiveOpacity(qreal value) { active_ = value; }

void GraphicsScrollBar::setInactiveOpacity(qreal value)
{
    inactive_ = value;
    setOpacity(value);
}

GraphicsScrollArea::GraphicsScrollArea(Qt::Orientation orientation, Qt::Alignment contentAlignment,
                                       QGraphicsItem* parent)
    : QGraphicsVortWidget(parent), orientation_(orientation), alignment_(contentAlignment),
      scrollBar_(new GraphicsScrollBar(this))
{
    ApplyTheme(this);
}

void GraphicsScrollArea::SetContentWidget(QGraphicsWidget* content)
{
    content_ = content;
    if (content_)
        content_->setParentItem(this);
    UpdateScrollRange();
}

void GraphicsScrollArea::UpdateScrollRange()
{
    const qreal view = orientation_ == Qt::Vertical ? size().height() : size().width();
    const qreal length = !content_ ? 0 : orientation_ == Qt::Vertical ? content_->size().height()
                                                                       : content_->size().width();
    minimum_ = 0;
    if (length > view) {
        maximum_ = static_cast<int>(length - view);
    } else {
        const bool end = alignment_ & (orientation_ == Qt::Vertical ? Qt::AlignBottom : Qt::AlignRight);
        const bool centre = alignment_ & (orientation_ == Qt::Vertical ? Qt::AlignVCenter : Qt::AlignHCenter);
        minimum_ = maximum_ = end ? static_cast<int>(length - view) : centre ? static_cast<int>((length - view) / 2) : 0;
    }
    setOffset(offset_);
    PlaceContent();
}

void GraphicsScrollArea::setOffset(int offset)
{
    const int clamped = qBound(minimum_, offset, maximum_);
    if (clamped == offset_)
        return;
    offset_ = clamped;
    PlaceContent();
    emit offsetChanged();
}

void GraphicsScrollArea::PlaceContent()
{
    if (content_)
        content_->setPos(orientation_ == Qt::Vertical ? QPointF(content_->pos().x(), -offset_)
                                                      : QPointF(-offset_, content_->pos().y()));
}

void GraphicsScrollArea::ScrollTo(int target, int speed)
{
    if (!scrollEnabled_)
        return;
    target = qBound(minimum_, target, maximum_);
    if (target == offset_)
        return;
    StopKineticMovement();
    if (animation_)
        animation_->stop();
    auto* animation = new QPropertyAnimation(this, "offset", this);
    animation->setStartValue(offset_);
    animation->setEndValue(target);
    animation->setEasingCurve(curve_);
    const qint64 distance = std::llabs(static_cast<qint64>(target) - offset_);
    animation->setDuration(speed > 0 ? static_cast<int>(distance * 1000 / speed) : DefaultAnimationPeriod());
    animation_ = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

int GraphicsScrollArea::DefaultScrollSpeed() const
{
    const int period = DefaultAnimationPeriod();
    return period == 0 ? 0 : static_cast<int>(size().width() * 1000 / period);
}

void GraphicsScrollArea::StopKineticMovement() {}

bool GraphicsScrollArea::IsMoving() const
{
    return held_ || (animation_ && animation_->state() == QAbstractAnimation::Running);
}

void GraphicsScrollArea::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    held_ = true;
    event->accept();
}

void GraphicsScrollArea::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    held_ = false;
    event->accept();
}
