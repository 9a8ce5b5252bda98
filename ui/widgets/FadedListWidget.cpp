#include "ui/widgets/FadedListWidget.h"

#include "ui/toolkit/scroll/GraphicsScrollBar.h"

#include <QGraphicsSceneResizeEvent>

#include <climits>

FadedListWidget::FadedListWidget(QGraphicsItem* parent)
    : GraphicsListWidget(parent, Qt::Vertical, Qt::AlignTop),
      fadeTop_(new GraphicsImagePrimitive(this, QStringLiteral("fade_image_top"))),
      fadeBottom_(new GraphicsImagePrimitive(this, QStringLiteral("fade_image_bottom")))
{
    setSpacing(0);
    setMargins(QMargins());
    setCurveType(QEasingCurve::OutBack);
    ApplyTheme(this);
    connect(this, &GraphicsScrollArea::offsetChanged, this, &FadedListWidget::OnOffsetChanged);
    connect(this, &GraphicsScrollArea::kineticMovementFinished, this, &FadedListWidget::OnKineticMovementFinished);
    setKineticStopSpeed(animationSpeed());
    scrollBar()->setActiveOpacity(0);
    scrollBar()->setInactiveOpacity(0);
    fadeTop_->setOpacity(0);
    fadeBottom_->setOpacity(0);
}

int FadedListWidget::UsableHeight() const
{
    const QMargins m = margins();
    return static_cast<int>(size().height() - m.top() - m.bottom());
}

int FadedListWidget::ContentHeight() const
{
    return contentWidget() ? static_cast<int>(contentWidget()->size().height()) : 0;
}

int FadedListWidget::ItemTop(int index) const
{
    qreal position = 0;
    for (int k = 0; k < index; ++k)
        position = static_cast<int>(position + ItemAt(k)->size().height() + spacing());
    return static_cast<int>(position);
}

bool FadedListWidget::InComfortBand(int index) const
{
    const qint64 top = static_cast<qint64>(ItemTop(index)) - offset();
    const qint64 bottom = static_cast<qint64>(top + ItemAt(index)->size().height() + spacing());
    return top >= itemOffsetToAutoMoving_ && bottom <= static_cast<qint64>(UsableHeight()) - itemOffsetToAutoMoving_;
}

int FadedListWidget::OffsetToShowItem(int index) const
{
    const int count = Count();
    index = qBound(0, index, count - 1);
    if (index == 0)
        return 0;
    if (index == count - 1)
        return ContentHeight() - UsableHeight();
    const qint64 top = static_cast<qint64>(ItemTop(index)) - offset();
    const qint64 bottom = static_cast<qint64>(top + ItemAt(index)->size().height() + spacing());
    const qint64 usable = UsableHeight();
    if (top < itemOffsetToAutoMoving_)
        return static_cast<int>(top + offset() - checkedItemOffset_);
    if (bottom > usable - itemOffsetToAutoMoving_)
        return static_cast<int>(offset() - (usable - bottom) + checkedItemOffset_);
    return static_cast<int>(offset());
}

void FadedListWidget::SetCheckedIndex(int index, bool animate)
{
    const int count = Count();
    checked_ = count == 0 ? -1 : qBound(0, index, count - 1);
    if (checked_ < 0 || InComfortBand(checked_))
        return;
    if (HasScrollableContent())
        ScrollToItem(checked_, animate, 0);
}

int FadedListWidget::CheckedIndex() const
{
    return Count() == 0 ? -1 : qMin(checked_, Count() - 1);
}

void FadedListWidget::ScrollToItem(int index, bool animate, int speed)
{
    if (Count() == 0)
        return;
    const int target = OffsetToShowItem(index);
    StopKineticMovement();
    if (animate)
        ScrollTo(target, speed);
    else
        setOffset(target);
}

void FadedListWidget::ScrollRelativeToChecked(int delta, bool animate)
{
    ScrollToItem(static_cast<int>(qBound<qint64>(INT_MIN, static_cast<qint64>(CheckedIndex()) + delta, INT_MAX)),
                 animate, 0);
}

bool FadedListWidget::HasScrollableContent() const
{
    return UsableHeight() < ContentHeight();
}

void FadedListWidget::OnOffsetChanged()
{
    if (Count() == 0)
        return;
    const double length = ItemAt(0)->size().height() / fadeStartCoeff_;
    fadeTop_->setOpacity(qBound(0.0, (offset() - minimumOffset()) / length, 1.0));
    fadeBottom_->setOpacity(qBound(0.0, (maximumOffset() - offset()) / length, 1.0));
}

void FadedListWidget::OnKineticMovementFinished()
{
    if (IsScrolling())
        return;
    ScrollToItem(CheckedIndex(), true, kineticStopSpeed() / 2);
}

void FadedListWidget::EventItemsGeometryUpdated()
{
    setScrollingEnabled(HasScrollableContent());
    OnOffsetChanged();
    emit SignalGeometryUpdated(ContentHeight());
    SetCheckedIndex(checked_, false);
}

void FadedListWidget::resizeEvent(QGraphicsSceneResizeEvent* event)
{
    const QMargins m = margins();
    const qreal width = size().width() - m.left() - m.right();
    fadeTop_->setGeometry(m.left(), m.top(), width, fadeTop_->size().height());
    fadeBottom_->setGeometry(m.left(), size().height() - m.bottom() - fadeBottom_->size().height(), width,
                             fadeBottom_->size().height());
    GraphicsListWidget::resizeEvent(event);
    UpdateItemsGeometry();
}
