#include "ui/toolkit/lists/GraphicsListBaseWidget.h"

#include "core/settings/Theme.h"
#include "ui/toolkit/primitives/ContainerItems.h"
#include "ui/framework/ClassId.h"
#include "ui/framework/DeferredDeleter.h"

#include <QCoreApplication>
#include <QGraphicsScene>

#include <algorithm>

namespace {

const QPointF kParking(65532.0, 65532.0);

bool FuzzySame(const QSizeF& a, const QSizeF& b)
{
    return qFuzzyCompare(a.width(), b.width()) && qFuzzyCompare(a.height(), b.height());
}

} // namespace

GraphicsListBaseWidget::GraphicsListBaseWidget(QGraphicsItem* parent, Qt::Orientation orientation,
                                               QGraphicsVortWidget* panel, Qt::Alignment alignment)
    : GraphicsScrollArea(parent, orientation, alignment), panel_(panel ? panel : new QGraphicsVortWidget(this))
{
    panel_->SetAttribute(QGraphicsVortWidget::AttributeRelayoutsItems, true);
    panel_->installEventFilter(this);
    setContentWidget(panel_);
    Core::Theme::ApplyWidgetStyle(this, false);
    panel_->SetBackground(QSharedPointer<GraphicsBackground>());
}

GraphicsListBaseWidget::~GraphicsListBaseWidget()
{
    // The items die with the panel after this part of the list: they must not call it back.
    panel_->removeEventFilter(this);
    for (QGraphicsVortWidget* item : qAsConst(items_))
        disconnect(item, nullptr, this, nullptr);
}

QGraphicsVortWidget* GraphicsListBaseWidget::ItemAt(int index) const
{
    return index >= 0 && index < items_.size() ? items_.at(index) : nullptr;
}

void GraphicsListBaseWidget::PostLayoutRequest()
{
    QCoreApplication::postEvent(panel_, new QEvent(QEvent::LayoutRequest));
}

void GraphicsListBaseWidget::LowerFirstDirty(int index)
{
    firstDirty_ = firstDirty_ == -1 ? index : std::min(firstDirty_, index);
}

void GraphicsListBaseWidget::AttachItem(QGraphicsVortWidget* item)
{
    item->setParentItem(panel_);
    item->setPos(kParking);
    connect(item, &QGraphicsObject::visibleChanged, this, &GraphicsListBaseWidget::OnChildVisibleChanged,
            Qt::UniqueConnection);
}

void GraphicsListBaseWidget::AttachPendingItems()
{
    if (pending_ == 0)
        return;
    for (QGraphicsVortWidget* item : qAsConst(items_))
        if (item->parentItem() != panel_)
            AttachItem(item);
    pending_ = 0;
    PostLayoutRequest();
}

int GraphicsListBaseWidget::AddItem(QGraphicsVortWidget* item, int stretch)
{
    return InsertItem(-1, item, stretch);
}

void GraphicsListBaseWidget::AddItems(const QList<QGraphicsVortWidget*>& items, int stretch)
{
    for (QGraphicsVortWidget* item : items)
        InsertItem(-1, item, stretch);
}

int GraphicsListBaseWidget::InsertItem(int index, QGraphicsVortWidget* item, int)
{
    if (!item)
        return -1;
    if (index < 0 || index > items_.size())
        index = items_.size();
    LowerFirstDirty(index);
    dirty_.insert(item);
    items_.insert(index, item);
    if (hasFocus())
        item->setFocus(Qt::MouseFocusReason);
    if (bulk_) {
        ++pending_;
        return index;
    }
    AttachItem(item);
    PostLayoutRequest();
    return index;
}

int GraphicsListBaseWidget::RemoveItem(QGraphicsVortWidget* item)
{
    const int index = items_.indexOf(item);
    return index < 0 ? -1 : RemoveItemAt(index);
}

bool GraphicsListBaseWidget::RemoveItemAt(int index)
{
    QGraphicsVortWidget* item = ItemAt(index);
    if (!item)
        return false;
    disconnect(item, &QGraphicsObject::visibleChanged, this, &GraphicsListBaseWidget::OnChildVisibleChanged);
    dirty_.remove(item);
    const bool focused = item->hasFocus();
    items_.removeAt(index);
    if (focused && !items_.isEmpty())
        items_.at(std::min(index, items_.size() - 1))->setFocus(Qt::MouseFocusReason);
    LowerFirstDirty(index);
    if (!bulk_)
        PostLayoutRequest();
    return true;
}

void GraphicsListBaseWidget::MoveItemToEnd(QGraphicsVortWidget* item)
{
    const int index = items_.indexOf(item);
    if (index < 0)
        return;
    RemoveItemAt(index);
    InsertItem(-1, item, 0);
}

void GraphicsListBaseWidget::MarkItemDirty(QGraphicsVortWidget* item)
{
    if (!item || dirty_.contains(item))
        return;
    const int index = items_.indexOf(item);
    if (index < 0)
        return;
    LowerFirstDirty(index);
    dirty_.insert(item);
    PostLayoutRequest();
}

void GraphicsListBaseWidget::UpdateItemsGeometry()
{
    dirty_ = QSet<QGraphicsVortWidget*>(items_.begin(), items_.end());
    firstDirty_ = 0;
    PostLayoutRequest();
}

void GraphicsListBaseWidget::SetBulkMode(bool on)
{
    if (on == bulk_) {
        if (!on)
            PostLayoutRequest();
        return;
    }
    EventBulkModeChanging(on);
    bulk_ = on;
    if (!on)
        AttachPendingItems();
}

void GraphicsListBaseWidget::ForceUpdateItemsGeometry(bool attachPending)
{
    const bool bulk = bulk_;
    bulk_ = false;
    if (attachPending)
        AttachPendingItems();
    RelayoutItems();
    bulk_ = bulk;
}

QSizeF GraphicsListBaseWidget::ContentSize()
{
    if (firstDirty_ >= 0)
        ForceUpdateItemsGeometry(true);
    return panel_->size();
}

void GraphicsListBaseWidget::Clear()
{
    for (QGraphicsVortWidget* item : qAsConst(items_)) {
        disconnect(item, &QGraphicsObject::visibleChanged, this, &GraphicsListBaseWidget::OnChildVisibleChanged);
        if (dynamic_cast<IGraphicsActiveObject*>(item))
            ContainerItems::HandBackIfReusable(item);   // detached first: it must not die with the panel
        else
            System::DisposeGraphicsItem(item);
    }
    items_.clear();
    dirty_.clear();
    firstDirty_ = -1;
    pending_ = 0;
    setOffset(0);
    SetBulkMode(false);
}

const QMargins& GraphicsListBaseWidget::margins() const
{
    return panel_->margins();
}

void GraphicsListBaseWidget::setMargins(const QMargins& margins)
{
    QGraphicsVortWidget::setMargins(QMargins());
    panel_->setMargins(margins);
}

QSizeF GraphicsListBaseWidget::SizeHintForHeight(int height) const
{
    qreal width = effectiveSizeHint(Qt::MinimumSize).width();
    for (const QGraphicsVortWidget* item : items_)
        width = std::max(width, item->SizeHintForHeight(height).width());
    return QSizeF(width, height);
}

// Layout.

bool GraphicsListBaseWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == panel_) {
        if (event->type() == QEvent::LayoutRequest)
            RelayoutItems();
        else if (event->type() == QGraphicsVortWidget::ItemRelayoutRequestType)
            MarkItemDirty(static_cast<QGraphicsVortWidget::ItemRelayoutRequest*>(event)->item.data());
    }
    return GraphicsScrollArea::eventFilter(watched, event);
}

void GraphicsListBaseWidget::SizeDirtyItems(QSet<QGraphicsVortWidget*>& stillDirty)
{
    const QMargins m = panel_->margins();
    const bool vertical = orientation() == Qt::Vertical;
    for (QGraphicsVortWidget* item : qAsConst(dirty_)) {
        if (!item->isVisible()) {
            stillDirty.insert(item);
            continue;
        }
        QSizeF wanted;
        if (vertical) {
            const int w = int(size().width() - (m.left() + m.right()));
            wanted = QSizeF(w, item->SizeHintForWidth(w).height());
        } else {
            const int h = int(size().height() - (m.top() + m.bottom()));
            wanted = QSizeF(item->SizeHintForHeight(h).width(), h);
        }
        if (!FuzzySame(item->size(), wanted))
            item->resize(wanted);
    }
}

QGraphicsVortWidget* GraphicsListBaseWidget::PlaceItems()
{
    QGraphicsVortWidget* extent = items_.isEmpty() ? nullptr : items_.last();
    if (firstDirty_ < 0 || items_.isEmpty())
        return extent;
    const QMargins m = panel_->margins();
    const bool vertical = orientation() == Qt::Vertical;
    const int from = vertical ? 0 : std::min(firstDirty_, items_.size());
    const auto placeable = [this](const QGraphicsVortWidget* item) {
        return item->isVisible() && item->parentItem() == panel_;
    };
    QGraphicsVortWidget* previous = nullptr;
    for (int i = from - 1; i >= 0 && !previous; --i)
        previous = placeable(items_.at(i)) ? items_.at(i) : nullptr;
    for (int i = from; i < items_.size(); ++i) {
        QGraphicsVortWidget* item = items_.at(i);
        if (!placeable(item))
            continue;
        if (!previous)
            item->setPos(m.left(), m.top());
        else if (vertical)
            item->setPos(m.left(), previous->y() + previous->size().height() + spacing_);
        else
            item->setPos(previous->x() + previous->size().width() + spacing_, m.top());
        previous = item;
        extent = item;
    }
    return extent;
}

void GraphicsListBaseWidget::RelayoutItems()
{
    if (bulk_)
        return;
    QSet<QGraphicsVortWidget*> stillDirty;
    SizeDirtyItems(stillDirty);
    QGraphicsVortWidget* extent = PlaceItems();
    const QMargins m = panel_->margins();
    QSizeF panelSize;
    if (orientation() == Qt::Vertical)
        panelSize = QSizeF(size().width(), (extent ? extent->y() + extent->size().height() : 0) + m.top() + m.bottom());
    else
        panelSize = QSizeF((extent ? extent->x() + extent->size().width() : 0) + m.left() + m.right(), size().height());
    if (!FuzzySame(panel_->size(), panelSize))
        panel_->resize(panelSize);
    dirty_ = stillDirty;
    firstDirty_ = stillDirty.isEmpty() ? -1 : 0;
    QCoreApplication::removePostedEvents(panel_, QEvent::LayoutRequest);
    EventItemsGeometryUpdated();
}

void GraphicsListBaseWidget::OnChildVisibleChanged()
{
    if (hiding_ && !isVisible())
        return;
    MarkItemDirty(qobject_cast<QGraphicsVortWidget*>(sender()));
}

QVariant GraphicsListBaseWidget::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change == ItemVisibleChange && !value.toBool()) {
        hiding_ = true;
    } else if (change == ItemVisibleHasChanged) {
        hiding_ = false;
        if (isVisible())
            PostLayoutRequest();
    }
    return GraphicsScrollArea::itemChange(change, value);
}

void GraphicsListBaseWidget::resizeEvent(QGraphicsSceneResizeEvent* event)
{
    GraphicsScrollArea::resizeEvent(event);
    UpdateItemsGeometry();
    QMetaObject::invokeMethod(this, "CheckOffset", Qt::QueuedConnection);
}

void GraphicsListBaseWidget::CheckOffset()
{
    if (offset() > maximumOffset())
        setOffset(maximumOffset());
}

GraphicsListWidget::GraphicsListWidget(QGraphicsItem* parent, Qt::Orientation orientation, Qt::Alignment alignment)
    : GraphicsListBaseWidget(parent, orientation, nullptr, alignment)
{
    Core::Theme::ApplyWidgetStyle(this, false);
}
