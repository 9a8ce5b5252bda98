#include "ui/toolkit/primitives/GraphicsFlowPanelPrimitive.h"

#include "core/settings/Theme.h"
#include "system/registry/Resolve.h"
#include "ui/toolkit/primitives/ContainerItems.h"

#include <QGraphicsSceneResizeEvent>

#include <algorithm>

GraphicsFlowPanelPrimitive::GraphicsFlowPanelPrimitive(const QString& objectName, QGraphicsItem* parent,
                                                       Qt::WindowFlags flags)
    : GraphicsFlowPanelPrimitive(parent, flags)
{
    SetObjectNameAndApplyTheme(this, objectName);
}

GraphicsFlowPanelPrimitive::GraphicsFlowPanelPrimitive(QGraphicsItem* parent, Qt::WindowFlags flags)
    : QGraphicsVortWidget(parent, flags)
{
    Core::Theme::ApplyWidgetStyle(this, false);
}

GraphicsFlowPanelPrimitive::~GraphicsFlowPanelPrimitive()
{
    const auto items = items_;
    items_.clear();
    for (const auto& entry : items)
        ContainerItems::HandBackIfReusable(entry.data());
}

void GraphicsFlowPanelPrimitive::setSpacingBackgroundName(const QString& name)
{
    spacingBackgroundName_ = name;
    spacingBackground_.reset();
    backgroundLookedUp_ = false;
}

void GraphicsFlowPanelPrimitive::setSpacing(int spacing)
{
    spacing_ = spacing;
    update();
}

void GraphicsFlowPanelPrimitive::InsertItem(int index, QGraphicsVortWidget* item)
{
    if (item)
        items_.insert(ContainerItems::Adopt(this, item, index, items_.size()), item);
}

void GraphicsFlowPanelPrimitive::SetFlags(int flags)
{
    QGraphicsVortWidget::SetFlags(flags);
    for (const auto& item : items_) {
        if (item)
            item->SetFlags(flags);
    }
}

void GraphicsFlowPanelPrimitive::SetFlag(int mask, bool on)
{
    QGraphicsVortWidget::SetFlag(mask, on);
    for (const auto& item : items_) {
        if (item)
            item->SetFlag(mask, on);
    }
}

QSizeF GraphicsFlowPanelPrimitive::SizeHintForWidth(int width) const
{
    return LayoutItems(QRectF(0, 0, width, -1), nullptr);
}

QSizeF GraphicsFlowPanelPrimitive::SizeHintForHeight(int height) const
{
    const QSizeF found = LayoutItems(QRectF(0, 0, -1, height), nullptr);
    return QSizeF(-1, found.height());
}

void GraphicsFlowPanelPrimitive::ApplyTheme()
{
    QGraphicsVortWidget::ApplyTheme();
    for (const auto& item : items_)
        Core::Theme::ApplyWidgetStyle(item.data(), false);
    UpdateLayout();
}

void GraphicsFlowPanelPrimitive::UpdateLayout()
{
    LayoutItems(QRectF(0, 0, size().width(), size().height()), &gaps_);
}

QSizeF GraphicsFlowPanelPrimitive::ItemSizeForWidth(QGraphicsVortWidget* item, int available) const
{
    if (!item || available <= 0 || !item->isVisible())
        return QSizeF(-1, -1);
    const QSizeF first = item->SizeHintForWidth(available);
    const QSizeF atHeight = item->SizeHintForHeight(int(first.height()));
    if (first.width() <= atHeight.width())
        return first;
    // narrower at that height
    const int least = int(item->effectiveSizeHint(Qt::MinimumSize).width());
    const int narrow = std::max(std::min(int(atHeight.width()), available), std::min(least, available));
    return item->SizeHintForWidth(narrow);
}

QSizeF GraphicsFlowPanelPrimitive::LayoutItems(const QRectF& rect, QVector<QRectF>* placed) const
{
    const QMargins& m = margins();
    const qreal w = rect.width();
    qreal available = w - m.left() - m.right();
    if (available < 0)
        available = BoundingSize(Qt::MaximumSize).width();
    QVector<QRectF> gaps;
    gaps.reserve(16);
    QRectF pendingGap;
    const qreal rightEdge = rect.x() + w - m.right();
    const int x0 = int(rect.x() + m.left());
    qreal y = rect.y() + m.top();
    int x = x0;
    qreal remaining = available;
    qreal lineHeight = 0;
    int firstGapOfLine = 0;
    const auto items = items_;
    for (const auto& entry : items) {
        QGraphicsVortWidget* item = entry.data();
        if (!item || !item->isVisible())
            continue;
        QSizeF size = ItemSizeForWidth(item, int(remaining));
        if (pendingGap.width() > 0 && pendingGap.height() > 0)
            gaps.append(pendingGap);
        int nextX = int(x + size.width() + spacing_);
        if (lineHeight > 0 && (nextX >= rightEdge || (rightEdge - x) <= 0.25 * size.width())) {
            size = ItemSizeForWidth(item, int(available));
            for (int g = firstGapOfLine; g < gaps.size(); ++g)
                gaps[g].setHeight(lineHeight);
            if (!gaps.isEmpty())
                gaps.removeLast();   // the gap after the line's last item
            y += lineHeight + spacing_;
            x = x0;
            remaining = available;
            lineHeight = 0;
            nextX = int(x0 + size.width() + spacing_);
            firstGapOfLine = gaps.size();
        }
        pendingGap = QRectF(x + size.width(), y, spacing_, size.height());
        if (placed)
            item->setGeometry(QRectF(x, y, size.width(), size.height()));
        remaining -= size.width();
        x = nextX;
        lineHeight = std::max(lineHeight, size.height());
    }
    if (placed)
        *placed = gaps;
    return QSizeF(w, y + lineHeight + m.bottom() - rect.y());
}

void GraphicsFlowPanelPrimitive::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    QGraphicsVortWidget::paint(painter, option, widget);
    if (!backgroundLookedUp_) {
        if (spacingBackgroundName_.isEmpty())
            return;
        backgroundLookedUp_ = true;
        if (const auto manager = Resolve<System::IBackgroundManager>())
            spacingBackground_ = manager->GetBackground(spacingBackgroundName_);
    }
    if (!spacingBackground_)
        return;
    for (const QRectF& gap : gaps_)
        spacingBackground_->Paint(painter, gap, 0);
}

void GraphicsFlowPanelPrimitive::resizeEvent(QGraphicsSceneResizeEvent* event)
{
    QGraphicsVortWidget::resizeEvent(event);
    UpdateLayout();
}

QVariant GraphicsFlowPanelPrimitive::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change == ItemVisibleHasChanged)
        UpdateLayout();
    return QGraphicsVortWidget::itemChange(change, value);
}
