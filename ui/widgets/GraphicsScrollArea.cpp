#include "ui/widgets/GraphicsScrollArea.h"

#include "system/registry/Resolve.h"
#include "ui/framework/IScreenManager.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPropertyAnimation>
#include <QTimer>

#include <cmath>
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
      scrollBar_(new GraphicsScrollBar(this)), kineticTimer_(new QTimer(this))
{
    wallClock_.start();
    kineticTimer_->setInterval(c_kinetic_interval);
    connect(kineticTimer_, &QTimer::timeout, this, &GraphicsScrollArea::OnKineticTimer);
    setFiltersChildEvents(true);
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
    const qint64 distance = std::llabs(static_cast<qint64>(target) - offset_);
    AnimateOffset(target, speed > 0 ? static_cast<int>(distance * 1000 / speed) : DefaultAnimationPeriod());
}

void GraphicsScrollArea::AnimateOffset(int target, int duration)
{
    if (animation_)
        animation_->stop();
    if (target == offset_)
        return;
    auto* animation = new QPropertyAnimation(this, "offset", this);
    animation->setStartValue(offset_);
    animation->setEndValue(target);
    animation->setEasingCurve(curve_);
    animation->setDuration(duration);
    animation_ = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

int GraphicsScrollArea::DefaultAnimationPeriod() const
{
    if (const auto manager = Resolve<System::IScreenManager>())
        return manager->defaultAnimationPeriod();
    return c_default_animation_period;
}

int GraphicsScrollArea::DefaultScrollSpeed() const
{
    const int period = DefaultAnimationPeriod();
    return period == 0 ? 0 : static_cast<int>(size().width() * 1000 / period);
}

bool GraphicsScrollArea::IsMoving() const
{
    return held_ || flicking_ || (animation_ && animation_->state() == QAbstractAnimation::Running);
}

qint64 GraphicsScrollArea::Now() const
{
    return clock_ ? clock_() : wallClock_.elapsed();
}

qreal GraphicsScrollArea::AxisPosition(const QPointF& scenePos) const
{
    const QPointF local = mapFromScene(scenePos);
    return orientation_ == Qt::Vertical ? local.y() : local.x();
}

// The finger.

void GraphicsScrollArea::Hold(qreal position)
{
    held_ = true;
    if (flicking_)
        EndFlick();   // caught by the finger: listeners see the content still held
    if (animation_)
        animation_->stop();
    pressPosition_ = position;
    pressOffset_ = offset_;
    samples_.clear();
    RecordFinger(position);
}

void GraphicsScrollArea::DragTo(qreal position)
{
    if (!held_ || !scrollEnabled_)
        return;
    RecordFinger(position);
    const int low = LowestScrollOffset();
    const int high = HighestScrollOffset();
    const qreal wanted = pressOffset_ + (pressPosition_ - position);
    setOffset(qRound(qBound<qreal>(qMin(low, high), wanted, qMax(low, high))));
}

void GraphicsScrollArea::Release(qreal position)
{
    if (!held_)
        return;
    double velocity = 0;
    if (scrollEnabled_) {
        RecordFinger(position);
        velocity = ReleaseVelocity();
    }
    LetGo();
    if (velocity != 0)
        Flick(velocity);
}

void GraphicsScrollArea::RecordFinger(qreal position)
{
    const qint64 now = Now();
    samples_.push_back({now, position});
    while (samples_.front().time < now - c_release_window)
        samples_.pop_front();
}

double GraphicsScrollArea::ReleaseVelocity() const
{
    if (samples_.size() < 2)
        return 0;
    const qint64 elapsed = samples_.back().time - samples_.front().time;
    if (elapsed <= 0)
        return 0;
    // The content follows the finger backwards: a finger moving down lowers the offset.
    return (samples_.front().position - samples_.back().position) * 1000.0 / elapsed;
}

// The flick.

void GraphicsScrollArea::Flick(double velocity)
{
    StopKineticMovement();
    if (std::abs(velocity) < stopSpeed_) {
        emit kineticMovementFinished();
        return;
    }
    flicking_ = true;
    velocity_ = velocity;
    flickOffset_ = offset_;
    lastTick_ = Now();
    kineticTimer_->start();
}

void GraphicsScrollArea::KineticStep(int ms)
{
    if (!flicking_ || ms <= 0)
        return;
    const double seconds = ms / 1000.0;
    const double deceleration = velocity_ > 0 ? -c_kinetic_deceleration : c_kinetic_deceleration;
    const double next = velocity_ + deceleration * seconds;
    if (next * velocity_ <= 0 || std::abs(next) < stopSpeed_) {
        EndFlick();
        return;
    }
    flickOffset_ += velocity_ * seconds + deceleration * seconds * seconds / 2;
    velocity_ = next;
    const int target = static_cast<int>(std::lround(flickOffset_));
    const int low = LowestScrollOffset();
    const int high = HighestScrollOffset();
    if (velocity_ < 0 && target < low)
        Bounce(low, target);
    else if (velocity_ > 0 && target > high)
        Bounce(high, target);
    else
        setOffset(target);
}

void GraphicsScrollArea::OnKineticTimer()
{
    const qint64 now = Now();
    const qint64 elapsed = now - lastTick_;
    lastTick_ = now;
    KineticStep(static_cast<int>(qMin<qint64>(elapsed, 1000)));
}

void GraphicsScrollArea::Bounce(int limit, int beyond)
{
    StopKineticMovement();
    setOffset(beyond);
    AnimateOffset(limit, DefaultAnimationPeriod());
}

void GraphicsScrollArea::EndFlick()
{
    StopKineticMovement();
    emit kineticMovementFinished();
}

void GraphicsScrollArea::StopKineticMovement()
{
    flicking_ = false;
    velocity_ = 0;
    kineticTimer_->stop();
}

// Mouse events: the area's own, and those of items inside, which keep taps until the finger
// travels further than c_drag_threshold.

void GraphicsScrollArea::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    dragTaken_ = false;
    Hold(AxisPosition(event->scenePos()));
    event->accept();
}

void GraphicsScrollArea::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        DragTo(AxisPosition(event->scenePos()));
    event->accept();
}

void GraphicsScrollArea::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const bool taken = dragTaken_;
        Release(AxisPosition(event->scenePos()));
        if (taken && scene() && scene()->mouseGrabberItem() == this)
            ungrabMouse();
    }
    event->accept();
}

void GraphicsScrollArea::ungrabMouseEvent(QEvent* event)
{
    LetGo();   // the finger's events go elsewhere now
    QGraphicsVortWidget::ungrabMouseEvent(event);
}

void GraphicsScrollArea::LetGo()
{
    held_ = false;
    dragTaken_ = false;
    samples_.clear();
}

bool GraphicsScrollArea::sceneEventFilter(QGraphicsItem* watched, QEvent* event)
{
    Q_UNUSED(watched);
    const QEvent::Type type = event->type();
    if (type == QEvent::UngrabMouse && !dragTaken_) {
        LetGo();   // the item inside lost the finger, or its tap ended
        return false;
    }
    if (type != QEvent::GraphicsSceneMousePress && type != QEvent::GraphicsSceneMouseMove &&
        type != QEvent::GraphicsSceneMouseRelease)
        return false;
    auto* mouse = static_cast<QGraphicsSceneMouseEvent*>(event);
    const qreal position = AxisPosition(mouse->scenePos());
    if (type == QEvent::GraphicsSceneMousePress) {
        if (mouse->button() == Qt::LeftButton) {
            dragTaken_ = false;
            Hold(position);
        }
        return false;
    }
    if (type == QEvent::GraphicsSceneMouseRelease) {
        if (mouse->button() == Qt::LeftButton)
            LetGo();   // a tap on the item: the content stays
        return false;
    }
    if (!held_ || !scrollEnabled_ || !(mouse->buttons() & Qt::LeftButton))
        return false;
    if (std::abs(position - pressPosition_) <= c_drag_threshold || !scene()) {
        RecordFinger(position);
        return false;
    }
    dragTaken_ = true;
    grabMouse();   // the item loses the press and clicks nothing
    pressPosition_ += position > pressPosition_ ? c_drag_threshold : -c_drag_threshold;   // no jump
    DragTo(position);
    return true;
}
