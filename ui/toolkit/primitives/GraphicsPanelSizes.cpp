// How a panel shares its room among its items, and the sizes it asks for itself.
#include "ui/toolkit/primitives/GraphicsPanelPrimitive.h"

#include "core/settings/Theme.h"

#include <QGraphicsSceneResizeEvent>

#include <algorithm>

namespace {

// Subtracts a float extent from an int remainder, truncating the difference.
int Less(int remaining, qreal extent)
{
    return int(qreal(remaining) - extent);
}

// Shrinks an extent by its share of the shortfall, at least one pixel, never below 0.
qreal Shrunk(qreal extent, qreal ratio)
{
    return std::max<qreal>(0, extent + int(std::min(ratio * extent, -1.0)));
}

const int kUnboundedExtent = 100550;

} // namespace

QVector<QSizeF> GraphicsPanelPrimitive::ComputeWidths(int available) const
{
    const int n = items_.size();
    if (orientation_ != Qt::Horizontal)
        return QVector<QSizeF>(n, QSizeF(-1, -1));
    QVector<QSizeF> sizes(n, QSizeF(0, 0));
    int remaining = available;
    for (int i = 0; i < n; ++i) {
        if (!IsItemShown(i) || items_[i].policy != StretchMinimal)
            continue;
        const QSizeF minimum = items_[i].item->effectiveSizeHint(Qt::MinimumSize);
        const int w0 = int(minimum.width() > 1.0 ? minimum.width() : 1.0);
        const QSizeF r = items_[i].item->SizeHintForWidth(w0);
        sizes[i] = QSizeF(std::max(RoundHalfUp(r.width()), w0), r.height());
        remaining = Less(remaining, sizes[i].width());
    }
    const Counts c = CountVisible();
    const int stretching = c.fixed + c.preferred + c.expanding;
    if (c.fixed > 0 && remaining / stretching >= 1) {
        const int share = remaining / stretching;
        QVector<QPair<int, int>> byWidth;   // natural width, index
        for (int i = 0; i < n; ++i) {
            const int natural = items_[i].item ? int(items_[i].item->SizeHintForHeight(kUnboundedExtent).width()) : 0;
            byWidth.append(qMakePair(natural, i));
        }
        std::sort(byWidth.begin(), byWidth.end(),
                  [](const QPair<int, int>& a, const QPair<int, int>& b) { return a.first < b.first; });
        for (int k = byWidth.size() - 1; k >= 0; --k) {
            const int i = byWidth[k].second;
            if (!IsItemShown(i) || items_[i].policy != StretchFixed)
                continue;
            const int w = std::max(0, std::min(std::max(share, byWidth[k].first), remaining));
            sizes[i] = QSizeF(w, items_[i].item->SizeHintForWidth(w).height());
            remaining -= w;
        }
    }
    ShareFlexible(sizes, remaining, c, Qt::Horizontal,
                  [](QGraphicsVortWidget* item, int offered) { return item->SizeHintForWidth(offered); },
                  [](QGraphicsVortWidget* item, int w) { return QSizeF(w, item->SizeHintForWidth(w).height()); });
    return sizes;
}

QVector<QSizeF> GraphicsPanelPrimitive::ComputeHeights(int available, int width) const
{
    const int n = items_.size();
    if (orientation_ != Qt::Vertical || available < 0)
        return QVector<QSizeF>(n, QSizeF(-1, -1));
    QVector<QSizeF> sizes(n, QSizeF(0, 0));
    int remaining = available;
    for (int i = 0; i < n; ++i) {
        if (!IsItemShown(i) || items_[i].policy != StretchMinimal)
            continue;
        const QSizeF minimum = items_[i].item->effectiveSizeHint(Qt::MinimumSize);
        const int m = minimum.height() > 1.0 ? int(minimum.height()) : 1;
        const QSizeF r = width > 0 ? items_[i].item->SizeHintForWidth(width) : items_[i].item->SizeHintForHeight(m);
        sizes[i] = QSizeF(r.width(), std::max(qreal(m), r.height()));
        remaining = Less(remaining, sizes[i].height());
    }
    const Counts c = CountVisible();
    const int stretching = c.fixed + c.preferred + c.expanding;
    if (c.fixed > 0 && remaining / stretching >= 1) {
        const int share = remaining / stretching;
        for (int i = 0; i < n; ++i) {
            if (!IsItemShown(i) || items_[i].policy != StretchFixed)
                continue;
            sizes[i] = QSizeF(items_[i].item->SizeHintForHeight(share).width(), share);
            remaining -= share;
        }
    }
    // with a known width the share only decides whether the items are measured at all
    ShareFlexible(
        sizes, remaining, c, Qt::Vertical,
        [width](QGraphicsVortWidget* item, int offered) {
            return width > 0 ? item->SizeHintForWidth(width) : item->SizeHintForHeight(offered);
        },
        [](QGraphicsVortWidget* item, int h) { return QSizeF(item->SizeHintForHeight(h).width(), h); });
    return sizes;
}

void GraphicsPanelPrimitive::ShareFlexible(QVector<QSizeF>& sizes, int remaining, const Counts& c,
                                           Qt::Orientation axis, const Measure& offered, const Measure& grown) const
{
    auto along = [axis](QSizeF& size) -> qreal& { return axis == Qt::Horizontal ? size.rwidth() : size.rheight(); };
    const int n = items_.size();
    const int flexible = c.preferred + c.expanding;
    int sum = 0;
    if (flexible > 0 && remaining / flexible >= 1) {
        const int a = remaining / flexible;
        for (int i = 0; i < n; ++i) {
            if (!IsItemShown(i) || items_[i].policy < StretchPreferred)
                continue;
            sizes[i] = offered(items_[i].item, a);
            remaining = Less(remaining, along(sizes[i]));
            sum = int(qreal(sum) + along(sizes[i]));
        }
    }
    if (remaining < 0 && sum != 0 && flexible > 0) {
        // too little room: each shrinks by its share of the shortfall
        const qreal ratio = qreal(remaining) / qreal(sum);
        for (int i = 0; i < n; ++i) {
            if (IsItemShown(i) && items_[i].policy >= StretchPreferred)
                along(sizes[i]) = Shrunk(along(sizes[i]), ratio);
        }
    } else if (c.expanding > 0 && remaining / c.expanding > 0) {
        const int b = remaining / c.expanding;
        for (int i = 0; i < n; ++i) {
            if (IsItemShown(i) && items_[i].policy == StretchExpanding)
                sizes[i] = grown(items_[i].item, int(qreal(b) + along(sizes[i])));
        }
    }
}

int GraphicsPanelPrimitive::Gaps() const
{
    const int visible = VisibleItemCount();
    return visible > 1 ? visible - 1 : 0;
}

int GraphicsPanelPrimitive::InnerExtent(int offered, Qt::Orientation axis) const
{
    const QMargins& m = margins();
    const QSizeF least = BoundingSize(Qt::MinimumSize);
    const QSizeF most = BoundingSize(Qt::MaximumSize);
    if (axis == Qt::Horizontal)
        return std::max(std::min(offered, int(most.width())), int(least.width())) - m.left() - m.right();
    return std::max(std::min(offered, int(most.height())), int(least.height())) - m.top() - m.bottom();
}

QSizeF GraphicsPanelPrimitive::RaisedToMinimum(const QSizeF& size) const
{
    return size.expandedTo(BoundingSize(Qt::MinimumSize));
}

QSizeF GraphicsPanelPrimitive::SizeHintForWidth(int width) const
{
    const QMargins& m = margins();
    const int inner = InnerExtent(width, Qt::Horizontal);
    const int gaps = Gaps();
    int w = 0;
    int h = 0;
    if (orientation_ == Qt::Horizontal) {
        int total = 0;
        int tallest = 0;
        for (const QSizeF& size : ComputeWidths(std::max(inner - spacing_ * gaps, 0))) {
            total = int(qreal(total) + size.width());
            tallest = std::max(tallest, int(size.height()));
        }
        w = m.left() + m.right() + total + spacing_ * gaps;
        h = m.top() + m.bottom() + tallest;
    } else {
        int widest = 0;
        int total = 0;
        for (int i = 0; i < items_.size(); ++i) {
            if (!IsItemShown(i))
                continue;
            const QSizeF r = items_[i].item->SizeHintForWidth(inner);
            widest = std::max(widest, int(r.width()));
            total = int(qreal(total) + r.height());
        }
        w = m.left() + m.right() + widest;
        h = m.top() + m.bottom() + total + spacing_ * gaps;
    }
    return RaisedToMinimum(QSizeF(w, h));
}

QSizeF GraphicsPanelPrimitive::SizeHintForHeight(int height) const
{
    // An item that needs more height than offered restarts the question with that height:
    // upward only, at most once per item, so that the answer always comes.
    int asked = height;
    QSizeF result;
    for (int attempt = 0; attempt <= items_.size(); ++attempt) {
        int restartAt = -1;
        result = SizeHintForHeightOnce(asked, attempt < items_.size() ? &restartAt : nullptr);
        if (restartAt <= asked)
            break;
        asked = restartAt;
    }
    return result;
}

QSizeF GraphicsPanelPrimitive::SizeHintForHeightOnce(int height, int* restartAt) const
{
    const QMargins& m = margins();
    const int inner = InnerExtent(height, Qt::Vertical);
    const int gaps = Gaps();
    qreal w = 0;
    qreal h = 0;
    if (orientation_ != Qt::Vertical) {
        qreal sumW = 0;
        qreal maxH = 0;
        for (int i = 0; i < items_.size(); ++i) {
            if (!IsItemShown(i))
                continue;
            const QSizeF r = items_[i].item->SizeHintForHeight(inner);
            const int needed = int(m.top() + r.height() + m.bottom());
            if (r.height() > inner && needed > height && restartAt) {
                *restartAt = needed;
                return QSizeF();
            }
            sumW += r.width();
            maxH = std::max(maxH, r.height());
        }
        w = sumW + spacing_ * gaps + m.left() + m.right();
        h = maxH + m.top() + m.bottom();
    } else {
        int widest = 0;
        qreal total = spacing_ * gaps;
        for (const QSizeF& size : ComputeHeights(std::max(inner - spacing_ * gaps, 0), 0)) {
            widest = std::max(widest, int(size.width()));
            total += size.height();
        }
        w = widest + m.left() + m.right();
        h = total + m.top() + m.bottom();
    }
    return RaisedToMinimum(QSizeF(w, h));
}

void GraphicsPanelPrimitive::resizeEvent(QGraphicsSceneResizeEvent* event)
{
    QGraphicsVortWidget::resizeEvent(event);
    UpdateLayout();
}

QVariant GraphicsPanelPrimitive::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change == ItemVisibleHasChanged)
        UpdateLayout();
    return QGraphicsVortWidget::itemChange(change, value);
}

GraphicsPlaceHolderPrimitive::GraphicsPlaceHolderPrimitive(const QString& objectName, QGraphicsItem* parent,
                                                           Qt::WindowFlags flags)
    : QGraphicsVortWidget(parent, flags)
{
    SetObjectNameAndApplyTheme(this, objectName);
    setMargins(QMargins());
    setFlag(ItemHasNoContents);
}

GraphicsPlaceHolderPrimitive::GraphicsPlaceHolderPrimitive(QGraphicsItem* parent, Qt::WindowFlags flags)
    : QGraphicsVortWidget(parent, flags)
{
    Core::Theme::ApplyWidgetStyle(this, false);
    setMargins(QMargins());
    setFlag(ItemHasNoContents);
}
