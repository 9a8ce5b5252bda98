#include "ui/toolkit/primitives/GraphicsPanelPrimitive.h"

#include "core/settings/Theme.h"
#include "ui/framework/DeferredDeleter.h"
#include "ui/toolkit/primitives/ContainerItems.h"

#include <QGraphicsScene>
#include <QGraphicsSceneResizeEvent>

#include <algorithm>

namespace {


void LeaveScene(QGraphicsItem* item)
{
    if (item && item->scene())
        item->scene()->removeItem(item);
}

} // namespace

GraphicsPanelPrimitive::GraphicsPanelPrimitive(Qt::Orientation orientation, QGraphicsItem* parent,
                                               Qt::WindowFlags flags)
    : QGraphicsVortWidget(parent, flags), orientation_(orientation)
{
    Core::Theme::ApplyWidgetStyle(this, false);
}

GraphicsPanelPrimitive::GraphicsPanelPrimitive(const QString& objectName, Qt::Orientation orientation,
                                               QGraphicsItem* parent, Qt::WindowFlags flags)
    : QGraphicsVortWidget(parent, flags), orientation_(orientation)
{
    SetObjectNameAndApplyTheme(this, objectName);
}

GraphicsPanelPrimitive::~GraphicsPanelPrimitive()
{
    const QVector<ItemInfo> items = items_;
    items_.clear();
    for (const ItemInfo& info : items)
        ContainerItems::HandBackIfReusable(info.item.data());
}

void GraphicsPanelPrimitive::setSpacing(int spacing)
{
    spacing_ = spacing;
    update();
}

void GraphicsPanelPrimitive::InsertItem(int index, QGraphicsVortWidget* item, StretchPolicy policy)
{
    if (item)
        items_.insert(ContainerItems::Adopt(this, item, index, items_.size()), ItemInfo{item, policy});
}

void GraphicsPanelPrimitive::ReplaceItemAt(int index, QGraphicsVortWidget* item, StretchPolicy policy)
{
    if (index < 0 || index >= items_.size()) {
        System::DisposeGraphicsItem(item);
        return;
    }
    QGraphicsVortWidget* old = items_[index].item.data();
    LeaveScene(old);
    items_[index] = ItemInfo{item, policy};
    if (item)
        item->setParentItem(this);
    if (old && old != item)
        System::DisposeGraphicsItem(old);
}

QGraphicsVortWidget* GraphicsPanelPrimitive::ReplaceItem(QGraphicsVortWidget* oldItem, QGraphicsVortWidget* newItem,
                                                         StretchPolicy policy)
{
    const int index = IndexOf(oldItem);
    if (index < 0) {
        System::DisposeGraphicsItem(newItem);
        return nullptr;
    }
    LeaveScene(oldItem);
    oldItem->setParentItem(nullptr);
    items_[index] = ItemInfo{newItem, policy};
    if (newItem)
        newItem->setParentItem(this);
    return oldItem;
}

QGraphicsVortWidget* GraphicsPanelPrimitive::TakeItem(QGraphicsVortWidget* item)
{
    const int index = IndexOf(item);
    if (index < 0)
        return nullptr;
    LeaveScene(item);
    // the caller owns it now: it must not die with the panel
    item->setParentItem(nullptr);
    items_.remove(index);
    return item;
}

int GraphicsPanelPrimitive::IndexOf(QGraphicsVortWidget* item) const
{
    if (!item)
        return -1;
    for (int i = 0; i < items_.size(); ++i) {
        if (items_[i].item.data() == item)
            return i;
    }
    return -1;
}

bool GraphicsPanelPrimitive::RemoveItem(QGraphicsVortWidget* item)
{
    const int index = IndexOf(item);
    if (index < 0)
        return false;
    items_.remove(index);
    System::DisposeGraphicsItem(item);
    return true;
}

void GraphicsPanelPrimitive::Clear()
{
    const QVector<ItemInfo> items = items_;
    items_.clear();
    for (const ItemInfo& info : items)
        System::DisposeGraphicsItem(info.item.data());
    UpdateLayout();
}

QGraphicsVortWidget* GraphicsPanelPrimitive::ItemAt(int index) const
{
    return index >= 0 && index < items_.size() ? items_[index].item.data() : nullptr;
}

bool GraphicsPanelPrimitive::IsItemShown(int index) const
{
    const QGraphicsVortWidget* item = items_[index].item.data();
    return item && item->isVisible();
}

int GraphicsPanelPrimitive::VisibleItemCount() const
{
    int count = 0;
    for (int i = 0; i < items_.size(); ++i)
        count += IsItemShown(i) ? 1 : 0;
    return count;
}

void GraphicsPanelPrimitive::SetFlags(int flags)
{
    QGraphicsVortWidget::SetFlags(flags);
    for (const ItemInfo& info : items_) {
        if (info.item)
            info.item->SetFlags(flags);
    }
}

void GraphicsPanelPrimitive::SetFlag(int mask, bool on)
{
    QGraphicsVortWidget::SetFlag(mask, on);
    for (const ItemInfo& info : items_) {
        if (info.item)
            info.item->SetFlag(mask, on);
    }
}

void GraphicsPanelPrimitive::ApplyTheme()
{
    for (const ItemInfo& info : items_)
        Core::Theme::ApplyWidgetStyle(info.item.data(), false);
    QGraphicsVortWidget::ApplyTheme();
    UpdateLayout();
}

GraphicsPanelPrimitive::Counts GraphicsPanelPrimitive::CountVisible() const
{
    Counts counts;
    for (int i = 0; i < items_.size(); ++i) {
        if (!IsItemShown(i))
            continue;
        switch (items_[i].policy) {
        case StretchFixed: ++counts.fixed; break;
        case StretchPreferred: ++counts.preferred; break;
        case StretchExpanding: ++counts.expanding; break;
        case StretchMinimal: break;
        }
    }
    return counts;
}

void GraphicsPanelPrimitive::UpdateLayout()
{
    const int n = items_.size();
    if (n == 0 || !isVisible())
        return;
    const QMargins& m = margins();
    const int availW = int(size().width() - qreal(m.left() + m.right()));
    const int availH = int(size().height() - qreal(m.top() + m.bottom()));
    const int gaps = Gaps();
    if (orientation_ == Qt::Horizontal) {
        const QVector<QSizeF> sizes = ComputeWidths(availW - spacing_ * gaps);
        int x = m.left();
        for (int i = 0; i < n; ++i) {
            if (!IsItemShown(i))
                continue;
            const int w = std::max(0, int(sizes[i].width()));
            items_[i].item->setGeometry(QRectF(x, m.top(), w, std::max(0, availH)));
            x += spacing_ + w;
        }
    } else if (orientation_ == Qt::Vertical) {
        const QVector<QSizeF> sizes = ComputeHeights(availH - spacing_ * gaps, availW);
        int total = 0;
        for (int i = 0; i < n; ++i) {
            if (IsItemShown(i))
                total = int(qreal(total) + std::max<qreal>(0, sizes[i].height()));
        }
        const int used = total + spacing_ * gaps;
        int y = m.top() + (availH > used ? (availH - used) / 2 : 0);
        for (int i = 0; i < n; ++i) {
            if (!IsItemShown(i))
                continue;
            const int h = std::max(0, int(sizes[i].height()));
            items_[i].item->setGeometry(QRectF(m.left(), y, std::max(0, availW), h));
            y += spacing_ + h;
        }
    }
    if (recursiveLayout_)
        RelayoutNestedPanels(this);
    update();
}

void GraphicsPanelPrimitive::RelayoutNestedPanels(QGraphicsItem* item)
{
    for (QGraphicsItem* child : item->childItems()) {
        auto* panel = dynamic_cast<GraphicsPanelPrimitive*>(child);
        if (!panel) {
            RelayoutNestedPanels(child);
            continue;
        }
        if (!panel->IsRecursiveLayout())
            RelayoutNestedPanels(panel);
        panel->UpdateLayout();
    }
}
