// The placeholders of a paged list and the item widgets that pass between them: assignment on
// measuring or coming into view, reuse of widgets that left the view, the visible range.
#include "ui/toolkit/activeobjects/GraphicsActiveObjectFactoryBase.h"
#include "ui/toolkit/lists/GraphicsListPagedWidget.h"

#include <algorithm>

namespace {

// Ids of shared items, process-wide; the first is 1.
int g_lastSharedItemId = 0;   // GUI thread only

const int kNoExtent = 65531;

} // namespace

int GraphicsListPagedWidget::AddSharedItem(ClassId classId, const System::IActiveObjectPtr& object)
{
    return InsertSharedItem(-1, classId, object);
}

int GraphicsListPagedWidget::InsertSharedItem(int index, ClassId classId, const System::IActiveObjectPtr& object)
{
    if (!object)
        return -1;
    auto* placeholder = new PrototypeWidget(this);
    const int at = InsertItem(index, placeholder, 0);
    if (at < 0)
        return at;
    SharedItem& slot = *slots_[at];
    slot.id = ++g_lastSharedItemId;
    slot.classId = classId;
    slot.object = object;
    slot.placeholder = placeholder;
    placeholder->slot = &slot;
    idIndex_[slot.id] = at;
    return at;
}

const GraphicsListPagedWidget::SharedItem* GraphicsListPagedWidget::SharedItemAt(int index) const
{
    return index >= 0 && index < int(slots_.size()) ? slots_[index].get() : nullptr;
}

void GraphicsListPagedWidget::ReleaseSharedWidgets()
{
    for (const auto& slot : slots_) {
        if (IGraphicsActiveObject* widget = slot->widget) {
            slot->widget = nullptr;
            widget->DeferredDelete(false);
        }
        slot->shown = false;
    }
}

void GraphicsListPagedWidget::EventCreateSharedItem(IGraphicsActiveObject*, System::ActiveObjectType) {}

void GraphicsListPagedWidget::EventAssignSharedItem(IGraphicsActiveObject*, System::IActiveObjectPtr)
{
    if (!focusDone_)
        emit SignalSetFocus();
}

int GraphicsListPagedWidget::ItemKind(int index) const
{
    QGraphicsVortWidget* item = ItemAt(index);
    if (!item)
        return 0;
    if (index < int(slots_.size()) && slots_[index]->classId)
        return 3;
    if (item == moreItem_ || item == loaderItem_)
        return 2;
    return 1;
}

QGraphicsWidget* GraphicsListPagedWidget::RealWidget(QGraphicsVortWidget* item) const
{
    auto* placeholder = dynamic_cast<PrototypeWidget*>(item);
    if (placeholder && placeholder->slot && placeholder->slot->widget)
        return placeholder->slot->widget->GetWidget();
    return item;
}

QList<QGraphicsWidget*> GraphicsListPagedWidget::AllItemWidgets() const
{
    QList<QGraphicsWidget*> widgets;
    for (int i = 0; i < Count(); ++i)
        if (QGraphicsWidget* widget = RealWidget(ItemAt(i)))
            widgets << widget;
    return widgets;
}

QList<QGraphicsWidget*> GraphicsListPagedWidget::VisibleItemWidgets() const
{
    const QRect range = VisibleRange();
    QList<QGraphicsWidget*> widgets;
    for (int i = 0; i < Count(); ++i) {
        QGraphicsVortWidget* item = ItemAt(i);
        if (!item->isVisible())
            continue;
        const QRectF r = item->geometry();
        if (r.top() > range.bottom())
            break;
        if (r.bottom() >= range.top())
            if (QGraphicsWidget* widget = RealWidget(item))
                widgets << widget;
    }
    return widgets;
}

QRect GraphicsListPagedWidget::VisibleRange() const
{
    const int top = int(offset());
    return QRect(int(geometry().x()), top, int(geometry().width()), int(size().height()));
}

void GraphicsListPagedWidget::BuildPositionIndex()
{
    positionIndex_.clear();
    for (int i = 0; i < int(slots_.size()); ++i) {
        const PrototypeWidget* placeholder = slots_[i]->placeholder;
        if (!placeholder)
            continue;
        const QRectF r = placeholder->geometry();
        positionIndex_.emplace_back(r.width() > 0 && r.height() > 0 ? int(r.y() + r.height()) : kNoExtent, i);
    }
}

void GraphicsListPagedWidget::UpdateVisibleItems()
{
    if (idIndex_.empty())
        return;
    if (positionIndex_.empty())
        BuildPositionIndex();
    const int t = int(offset());
    const int b = t + int(size().height());
    const auto below = [](const std::pair<int, int>& pair, int edge) { return pair.first < edge; };
    const auto first = std::lower_bound(positionIndex_.begin(), positionIndex_.end(), t, below);
    if (first == positionIndex_.end())
        return;
    const auto last = std::lower_bound(positionIndex_.begin(), positionIndex_.end(), b, below);
    const int start = first->second;
    const int end = last == positionIndex_.end() ? int(slots_.size()) : std::min(int(slots_.size()), last->second + 1);
    for (int i = start; i < end; ++i) {
        SharedItem& slot = *slots_[i];
        if (!slot.placeholder)
            continue;
        if (!slot.widget) {
            const QRectF r = slot.placeholder->geometry();
            if (!(t <= r.y() + r.height() && b >= r.y()))
                break;
            AssignSharedWidget(slot);
        }
        if (!slot.shown) {
            slot.shown = true;
            emit SignalShowObject(slot.object);
        }
    }
}

bool GraphicsListPagedWidget::TakeWidgetFrom(SharedItem& slot, bool fromFirst, int top, int bottom)
{
    const int n = int(slots_.size());
    for (int k = 0; k < n; ++k) {
        SharedItem& other = *slots_[fromFirst ? k : n - 1 - k];
        if (&other == &slot || !other.placeholder)
            continue;
        const QRectF r = other.placeholder->geometry();
        if (!(r.y() + r.height() < top || r.y() > bottom))
            return false;   // the walk stops at the view
        if (other.widget && other.classId == slot.classId && other.object && slot.object
            && other.object->GetType() == slot.object->GetType()) {
            slot.widget = other.widget;
            other.widget = nullptr;
            return true;
        }
    }
    return false;
}

void GraphicsListPagedWidget::AssignSharedWidget(SharedItem& slot)
{
    if (slot.widget || !idIndex_.count(slot.id))
        return;
    const QRect range = VisibleRange();
    const bool forward = scrollDirection_ == 2;
    // First against the scroll: widgets of items that the view left behind.
    if (!TakeWidgetFrom(slot, forward, range.top(), range.bottom() + 1)
        && !TakeWidgetFrom(slot, !forward, range.top(), range.bottom() + 1)) {
        IGraphicsActiveObject* made = GraphicsActiveObjectFactoryBase::CreateWidget(slot.classId, slot.object);
        if (!made)
            return;
        slot.widget = made;
        QGraphicsVortWidget::SetObjectNameAndApplyTheme(made->GetWidget(), QString::fromLatin1(metaObject()->className()));
        EventCreateSharedItem(made, slot.object->GetType());
    }
    QGraphicsVortWidget* panel = Panel();
    const bool reports = panel->TestAttribute(QGraphicsVortWidget::AttributeRelayoutsItems);
    panel->SetAttribute(QGraphicsVortWidget::AttributeRelayoutsItems, false);
    slot.widget->SetActiveObject(slot.object);
    QGraphicsWidget* widget = slot.widget->GetWidget();
    widget->setParentItem(slot.placeholder);
    slot.placeholder->setFocusProxy(widget);
    if (slot.placeholder->minimumSize() != widget->minimumSize())
        slot.placeholder->setMinimumSize(widget->minimumSize());
    if (slot.placeholder->maximumSize() != widget->maximumSize())
        slot.placeholder->setMaximumSize(widget->maximumSize());
    widget->setGeometry(QRectF(QPointF(0, 0), slot.placeholder->size()));
    EventAssignSharedItem(slot.widget, slot.object);
    panel->SetAttribute(QGraphicsVortWidget::AttributeRelayoutsItems, reports);
}

// The placeholder.

QGraphicsVortWidget* GraphicsListPagedWidget::PrototypeWidget::Assigned() const
{
    if (!slot || !owner_)
        return nullptr;
    owner_->AssignSharedWidget(*slot);
    return slot->widget ? qobject_cast<QGraphicsVortWidget*>(slot->widget->GetWidget()) : nullptr;
}

QSizeF GraphicsListPagedWidget::PrototypeWidget::SizeHintForWidth(int width) const
{
    QGraphicsVortWidget* widget = Assigned();
    return widget ? widget->SizeHintForWidth(width) : QSizeF(0, 0);
}

QSizeF GraphicsListPagedWidget::PrototypeWidget::SizeHintForHeight(int height) const
{
    QGraphicsVortWidget* widget = Assigned();
    return widget ? widget->SizeHintForHeight(height) : QSizeF(0, 0);
}

void GraphicsListPagedWidget::PrototypeWidget::setGeometry(const QRectF& rect)
{
    const QRectF before = geometry();
    QGraphicsVortWidget::setGeometry(rect);
    if (rect.x() != 65532.0 && slot && slot->widget)
        slot->widget->GetWidget()->setGeometry(QRectF(0, 0, rect.width(), rect.height()));
    if (owner_ && geometry() != before)
        owner_->positionIndex_.clear();
}
