// Arrow-key moves inside a list: the next item in the direction, or a scroll by half the list.
#include "ui/toolkit/lists/GraphicsListBaseWidget.h"

#include <QGraphicsScene>

#include <algorithm>

qreal GraphicsListBaseWidget::Near(const QRectF& rect) const
{
    return orientation() == Qt::Vertical ? rect.top() : rect.left();
}

qreal GraphicsListBaseWidget::Far(const QRectF& rect) const
{
    return orientation() == Qt::Vertical ? rect.bottom() : rect.right();
}

void GraphicsListBaseWidget::EnsureVisible(const QRectF& sceneRect)
{
    const QRectF list = sceneBoundingRect();
    qreal lead = Near(sceneRect);
    const qreal length = Far(sceneRect) - Near(sceneRect);
    if (lead + length > Far(list))
        lead = Far(list) - length;
    if (lead < Near(list))
        lead = Near(list);
    const int shift = int(lead - Near(sceneRect));
    if (shift != 0)
        ScrollTo(int(offset() - shift), 500);
}

bool GraphicsListBaseWidget::ScrollStep(FocusMoveRequest& request, bool forward)
{
    const QRectF list = sceneBoundingRect();
    const qreal extent = orientation() == Qt::Vertical ? list.height() : list.width();
    const int half = RoundHalfUp(extent / 2);
    const int step = forward ? half : -half;
    request.result = request.current;
    request.visibleRect = orientation() == Qt::Vertical ? list.translated(0, step) : list.translated(step, 0);
    return true;
}

bool GraphicsListBaseWidget::HandleFocusMove(FocusMoveRequest& request)
{
    if (!panel_ || !request.scene)
        return false;
    if (IsScrolling())
        return true;
    const bool vertical = orientation() == Qt::Vertical;
    const int forwardDir = vertical ? FocusDown : FocusRight;
    const int backwardDir = vertical ? FocusUp : FocusLeft;
    const QRectF list = sceneBoundingRect();
    const QRectF currentRect = request.current ? request.current->sceneBoundingRect() : QRectF();
    QRectF from = currentRect;
    QGraphicsItem* candidate = nullptr;

    const QRectF sceneRect = scene() ? scene()->sceneRect() : QRectF();
    const bool outside = request.current
        && (Far(currentRect) < Near(sceneRect) || Near(currentRect) > Far(sceneRect));
    if (outside) {
        if (request.direction != forwardDir && request.direction != backwardDir)
            request.direction = (request.direction == FocusRight || request.direction == FocusDown) ? forwardDir
                                                                                                   : backwardDir;
        const bool forward = request.direction == forwardDir;
        const QPointF middle = sceneRect.center();
        const QPointF start = vertical ? QPointF(middle.x(), forward ? sceneRect.top() : sceneRect.bottom())
                                       : QPointF(forward ? sceneRect.left() : sceneRect.right(), middle.y());
        from = QRectF(start, QSizeF(0, 0));
        candidate = request.scene->FindFocusFromPoint(panel_, request.direction, &start, nullptr);
    } else {
        candidate = request.scene->FindFocusFromRect(panel_, request.direction, &from, nullptr);
    }
    // Disabled candidates are passed over while the search stays within the list.
    for (int guard = 0; candidate && !candidate->isEnabled() && guard <= items_.size(); ++guard) {
        if (Near(from) < Near(list) || Far(from) > Far(list))
            break;
        from = candidate->sceneBoundingRect();
        QGraphicsItem* next = request.scene->FindFocusFromRect(panel_, request.direction, &from, nullptr);
        if (!next)
            break;
        candidate = next;
    }

    const bool forward = request.direction == forwardDir;
    const bool along = forward || request.direction == backwardDir;
    const qreal extent = vertical ? list.height() : list.width();
    const int half = RoundHalfUp(extent / 2);
    if (candidate) {
        QRectF target = candidate->sceneBoundingRect();
        if (target.width() > 0 && target.height() > 0) {
            const QPointF centre = target.center();
            target = QRectF(0, 0, target.width() * 1.1, target.height() * 1.1);
            target.moveCenter(centre);
        }
        int d = 0;
        if (along)
            d = forward ? int(Near(candidate->sceneBoundingRect()) - Far(from))
                        : int(Far(candidate->sceneBoundingRect()) - Near(from));
        if (target.intersects(list) || d < half) {
            // A target longer than the list is cut to its extent, keeping the edge met first.
            if (Far(target) - Near(target) > extent) {
                if (vertical)
                    target = forward ? QRectF(target.left(), target.top(), target.width(), extent)
                                     : QRectF(target.left(), target.bottom() - extent, target.width(), extent);
                else
                    target = forward ? QRectF(target.left(), target.top(), extent, target.height())
                                     : QRectF(target.right() - extent, target.top(), extent, target.height());
            }
            request.result = candidate;
            request.visibleRect = target;
            return true;
        }
        return ScrollStep(request, forward);
    }
    if (!along)
        return false;
    const bool longEnough = (vertical ? panel_->size().height() : panel_->size().width()) >= extent;
    const bool canScroll = longEnough && (forward ? offset() < maximumOffset() : offset() > 0);
    return canScroll ? ScrollStep(request, forward) : false;
}
