#include "ui/widgets/GraphicsPanelPrimitive.h"

#include "ui/framework/DeferredDeleter.h"

#include <QGraphicsScene>
#include <QGraphicsSceneResizeEvent>

GraphicsPanelPrimitive::GraphicsPanelPrimitive(Qt::Orientation orientation, QGraphicsItem* parent,
                                               Qt::WindowFlags flags)
    : QGraphicsVortWidget(parent, flags), orientation_(orientation)
{
    ApplyTheme(this);
}

void GraphicsPanelPrimitive::AddItem(QGraphicsWidget* item, StretchPolicy policy)
{
    if (!item)
        return;
    item->setParentItem(this);
    items_.append({item, policy});
    updateGeometry();
    UpdateLayout();
}

void GraphicsPanelPrimitive::Clear()
{
    for (const Entry& entry : items_) {
        if (entry.item) {
            entry.item->hide();
            entry.item->setParentItem(nullptr);
            entry.item->deleteLater();
        }
    }
    items_.clear();
    updateGeometry();
}

QGraphicsWidget* GraphicsPanelPrimitive::Item(int index) const
{
    return index >= 0 && index < items_.size() ? items_[index].item.data() : nullptr;
}

void GraphicsPanelPrimitive::ReplaceItemAt(int index, QGraphicsWidget* item, StretchPolicy policy)
{
    if (index < 0 || index >= items_.size()) {
        System::DisposeGraphicsItem(item);
        return;
    }
    QGraphicsWidget* old = items_[index].item.data();
    if (item)
        item->setParentItem(this);
    items_[index] = {item, policy};
    if (old && old != item) {
        old->hide();
        System::DisposeGraphicsItem(old);
    }
    updateGeometry();
    UpdateLayout();
}

QGraphicsWidget* GraphicsPanelPrimitive::ReplaceItem(QGraphicsWidget* old, QGraphicsWidget* item,
                                                     StretchPolicy policy)
{
    for (Entry& entry : items_) {
        if (!old || entry.item.data() != old)
            continue;
        if (item)
            item->setParentItem(this);
        entry = {item, policy};
        old->setParentItem(nullptr);
        if (old->scene())
            old->scene()->removeItem(old);
        updateGeometry();
        UpdateLayout();
        return old;
    }
    System::DisposeGraphicsItem(item);
    return nullptr;
}

void GraphicsPanelPrimitive::UpdateLayout()
{
    const QMargins m = margins();
    const QRectF area = QRectF(QPointF(0, 0), size()).adjusted(m.left(), m.top(), -m.right(), -m.bottom());
    const bool vertical = orientation_ == Qt::Vertical;
    QList<QGraphicsWidget*> visible;
    qreal fixed = 0;
    int expanding = 0;
    for (const Entry& entry : items_) {
        if (!entry.item || !entry.item->isVisibleTo(this))
            continue;
        visible.append(entry.item);
        if (entry.policy == StretchExpanding)
            ++expanding;
        else
            fixed += vertical ? entry.item->preferredHeight() : entry.item->preferredWidth();
    }
    const qreal length = vertical ? area.height() : area.width();
    const qreal spacingTotal = visible.isEmpty() ? 0 : spacing_ * (visible.size() - 1);
    const qreal share = expanding ? qMax<qreal>(0, (length - fixed - spacingTotal) / expanding) : 0;
    qreal pos = vertical ? area.top() : area.left();
    for (const Entry& entry : items_) {
        if (!entry.item || !entry.item->isVisibleTo(this))
            continue;
        const qreal own = entry.policy == StretchExpanding
                              ? share
                              : (vertical ? entry.item->preferredHeight() : entry.item->preferredWidth());
        entry.item->setGeometry(vertical ? QRectF(area.left(), pos, area.width(), own)
                                         : QRectF(pos, area.top(), own, area.height()));
        pos += own + spacing_;
    }
}

void GraphicsPanelPrimitive::resizeEvent(QGraphicsSceneResizeEvent* event)
{
    QGraphicsVortWidget::resizeEvent(event);
    UpdateLayout();
}

QSizeF GraphicsPanelPrimitive::sizeHint(Qt::SizeHint which, const QSizeF& constraint) const
{
    if (which != Qt::PreferredSize)
        return QGraphicsVortWidget::sizeHint(which, constraint);
    const QMargins m = margins();
    qreal along = 0, across = 0;
    int count = 0;
    for (const Entry& entry : items_) {
        if (!entry.item || !entry.item->isVisibleTo(this))
            continue;
        const QSizeF hint = entry.item->effectiveSizeHint(Qt::PreferredSize);
        along += orientation_ == Qt::Vertical ? hint.height() : hint.width();
        across = qMax(across, orientation_ == Qt::Vertical ? hint.width() : hint.height());
        ++count;
    }
    along += count > 1 ? spacing_ * (count - 1) : 0;
    return orientation_ == Qt::Vertical ? QSizeF(across + m.left() + m.right(), along + m.top() + m.bottom())
                                        : QSizeF(along + m.left() + m.right(), across + m.top() + m.bottom());
}
