// The finger on a scroll area: drags, flicks, the delayed highlight and the synthetic click.
#include "system/registry/Resolve.h"
#include "ui/framework/IScreenManager.h"
#include "ui/toolkit/scroll/GraphicsKineticScroll.h"
#include "ui/toolkit/scroll/GraphicsScrollArea.h"
#include "ui/toolkit/scroll/GraphicsScrollBar.h"
#include "ui/toolkit/scroll/QDelayedEvent.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>

#include <cstdlib>

namespace {

// A press or release the area posts to replay a tap; it names the area that sent it, so that an
// unrelated event can never pass for one, whatever address it happens to reuse.
class ScrollAreaSyntheticEvent : public QGraphicsSceneMouseEvent
{
public:
    ScrollAreaSyntheticEvent(QEvent::Type type, GraphicsScrollArea* sender, const QPointF& scenePos)
        : QGraphicsSceneMouseEvent(type), sender(sender)
    {
        setButton(Qt::LeftButton);
        setScenePos(scenePos);
    }
    QPointer<GraphicsScrollArea> sender;
};

} // namespace

bool GraphicsScrollAreaPrivate::IsOwnEvent(const QGraphicsSceneMouseEvent* event) const
{
    const auto* synthetic = dynamic_cast<const ScrollAreaSyntheticEvent*>(event);
    return synthetic && synthetic->sender == owner;
}

int GraphicsScrollAreaPrivate::DragPosition(int p) const
{
    if (std::abs(pressPosition - p) <= dragThreshold)
        return p;
    return p > pressPosition ? p - dragThreshold : p + dragThreshold;
}

bool GraphicsScrollAreaPrivate::IsTapCandidate(int p) const
{
    if (tapCancelled || pressPosition < 0)
        return false;
    return std::abs(p - pressPosition) <= tapRadius;
}

void GraphicsScrollAreaPrivate::ScheduleHighlight(qint64 time)
{
    highlightTime = time;
    if (time != 0 && !highlightTimer.isActive())
        highlightTimer.start();
    else if (time == 0 && highlightTimer.isActive())
        highlightTimer.stop();
}

void GraphicsScrollAreaPrivate::PostPress(int x, int y)
{
    QCoreApplication::postEvent(owner->scene(),
                                new ScrollAreaSyntheticEvent(QEvent::GraphicsSceneMousePress, owner, QPointF(x, y)));
}

void GraphicsScrollAreaPrivate::SendClick(int x, int y)
{
    if (!owner->scene())
        return;
    PostPress(x, y);
    PostDelayedEvent(owner->scene(),
                     new ScrollAreaSyntheticEvent(QEvent::GraphicsSceneMouseRelease, owner, QPointF(x, y)),
                     clickDelay);
}

int GraphicsScrollArea::AxisPosition(const QGraphicsSceneMouseEvent* event) const
{
    return int(d_->orientation == Qt::Vertical ? event->pos().y() : event->pos().x());
}

bool GraphicsScrollArea::LetsPressThrough(const QPointF& scenePos) const
{
    for (QGraphicsItem* item : scene()->items(scenePos, Qt::IntersectsItemShape, Qt::AscendingOrder)) {
        if (item == this)
            return false;
        if (item->type() != UserType + 1 || !item->isVisibleTo(this) || !item->isEnabled())
            continue;
        if (static_cast<QGraphicsVortWidget*>(item)->TestAttribute(AttributeTakesPress))
            return true;
    }
    return false;
}

void GraphicsScrollArea::ProbeHighlight(const QPointF& scenePos)
{
    bool below = false;
    for (QGraphicsItem* item : scene()->items(scenePos, Qt::IntersectsItemShape, Qt::DescendingOrder)) {
        if (!below) {
            below = item == this;
            continue;
        }
        QGraphicsSceneMouseEvent probe(QEvent::GraphicsSceneMousePress);
        probe.setButton(Qt::LeftButton);
        probe.setPos(QPointF(-1, -1));
        probe.setScenePos(item->mapToScene(QPointF(-1, -1)));
        probe.accept();
        scene()->sendEvent(item, &probe);
        if (probe.isAccepted()) {
            highLightItem(item, true);
            return;
        }
    }
}

void GraphicsScrollArea::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (d_->IsOwnEvent(event)) {
        event->ignore();
        return;
    }
    if (scene() && LetsPressThrough(event->scenePos())) {
        event->ignore();
        if (const auto manager = Resolve<System::IScreenManager>())
            manager->ToggleKeyboard(false, nullptr);
        return;
    }
    if (scene() && !IsScrolling() && highlightEnabled_)
        ProbeHighlight(event->scenePos());
    const int p = AxisPosition(event);
    d_->pressPosition = p;
    d_->pressScenePosition = event->scenePos();
    d_->tapCancelled = !d_->kinetic->Press(p);
    d_->scrollBar->setState(GraphicsScrollBar::Active);
    event->accept();
}

void GraphicsScrollArea::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (!scrollingEnabled_ || !(event->buttons() & Qt::LeftButton) || d_->pressPosition < 0)
        return;
    const int p = AxisPosition(event);
    if (!d_->IsTapCandidate(p))
        d_->tapCancelled = true;
    if (std::abs(d_->pressPosition - p) > d_->dragThreshold) {
        d_->kinetic->Move(d_->DragPosition(p));
        highLightItem(d_->highlighted, false);
    }
}

void GraphicsScrollArea::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (d_->IsOwnEvent(event)) {
        event->ignore();
        return;
    }
    const int p = AxisPosition(event);
    const bool hasPress = d_->pressPosition >= 0;
    if (hasPress && d_->IsTapCandidate(p)) {
        d_->SendClick(int(event->scenePos().x()), int(event->scenePos().y()));
        d_->kinetic->ResetPositions();
        if (d_->highlighted) {
            // stays visible until the event loop runs again
            QPointer<QGraphicsWidget> shown = d_->highlighted;
            QMetaObject::invokeMethod(
                this, [this, shown] { highLightItem(shown.data(), false); }, Qt::QueuedConnection);
        }
    } else {
        highLightItem(d_->highlighted, false);
        if (hasPress && scrollingEnabled_) {
            const qreal lower = lowerOffsetBound();
            const qreal upper = upperOffsetBound();
            const qreal now = offset();
            if (now < lower || now > upper)
                ScrollTo(int(now < lower ? lower : upper), 0);
            else
                d_->kinetic->Release(d_->DragPosition(p));
        }
    }
    d_->pressPosition = -1;
    event->accept();
    if (!IsScrolling())
        d_->scrollBar->setState(GraphicsScrollBar::Inactive);
}

void GraphicsScrollArea::highLightItem(QGraphicsItem* item, bool on)
{
    if (!highlightEnabled_ || !item || !item->isWidget())
        return;
    auto* widget = static_cast<QGraphicsWidget*>(item);
    if (!d_->content) {
        d_->highlighted = d_->pending = nullptr;
        d_->highlightTime = 0;
        return;
    }
    if (on) {
        if (d_->highlighted && d_->highlighted != widget)
            highLightItem(d_->highlighted, false);
        if (!scene() || scene()->mouseGrabberItem() != this) {
            highLightItem(d_->highlighted, false);
            d_->pending = nullptr;
            d_->highlighted = nullptr;
            d_->ScheduleHighlight(0);
            return;
        }
    }
    if (auto* vort = qobject_cast<QGraphicsVortWidget*>(widget)) {
        if (widget == d_->pending || !on) {
            vort->setHighLighted(on);
            d_->highlighted = widget;
            d_->ScheduleHighlight(0);
        } else {
            d_->pending = widget;
            d_->ScheduleHighlight(d_->Elapsed() + d_->highlightDelay);
        }
    }
    if (!on) {
        if (widget == d_->highlighted) {
            d_->highlighted = d_->pending = nullptr;
            d_->ScheduleHighlight(0);
        }
        if (widget == d_->pending) {
            d_->pending = nullptr;
            d_->ScheduleHighlight(0);
        }
    }
    if (d_->highlighted && d_->highlighted == d_->pending)
        d_->pending = nullptr;
}

void GraphicsScrollArea::OnDelayedHighLight()
{
    if (d_->highlightTime == 0 || d_->Elapsed() < d_->highlightTime)
        return;
    d_->ScheduleHighlight(0);
    if (d_->pressPosition < 0)
        d_->pending = nullptr;
    else if (d_->pending)
        highLightItem(d_->pending, true);
}
