#include "cartography/edges/WidgetsBar.h"

#include "core/settings/Theme.h"
#include "ui/framework/DeferredDeleter.h"

#include <QEvent>
#include <QGraphicsSceneResizeEvent>

#include <algorithm>

namespace Cartography {

WidgetsBar::WidgetsBar(QGraphicsItem* parent, const QString& name) : QGraphicsVortWidget(parent)
{
    setAcceptTouchEvents(false);
    SetObjectNameAndApplyTheme(this, name);
    Core::Theme::ApplyWidgetStyle(this, false);
}

WidgetsBar::~WidgetsBar()
{
    DeleteAllWidgets();
}

void WidgetsBar::AddWidget(QGraphicsVortWidget* widget, int id, Qt::Alignment& alignment, int priority)
{
    if (!IsAlignmentSupported(alignment))
        alignment = Qt::AlignCenter;
    alignment = NormalizeAlignment(alignment);
    widget->setParent(this);
    widget->setParentItem(this);
    Core::Theme::ApplyStyle(widget, this, false);
    widget->SetAttribute(QGraphicsVortWidget::AttributeVisibilityRelayout, true);
    QList<Entry*>& list = content_[int(alignment)];
    // The first entry of lower or equal priority: later widgets go before equal ones.
    const auto at = std::lower_bound(list.begin(), list.end(), priority,
                                     [](const Entry* e, int p) { return e->priority > p; });
    list.insert(at, new Entry{widget, id, priority});
    Relayout();
}

bool WidgetsBar::DeleteWidget(int id)
{
    for (auto& group : content_) {
        QList<Entry*>& list = group.second;
        for (int i = 0; i < list.size(); ++i) {
            if (list[i]->id != id)
                continue;
            std::unique_ptr<Entry> entry(list.takeAt(i));
            System::DisposeGraphicsItem(entry->widget);
            Relayout();
            return true;
        }
    }
    return false;
}

bool WidgetsBar::RelayoutWidget(int id)
{
    for (const auto& group : content_)
        for (const Entry* entry : group.second)
            if (entry->id == id) {
                Relayout();
                return true;
            }
    return false;
}

void WidgetsBar::DeleteAllWidgets()
{
    for (auto& group : content_) {
        const QList<Entry*> list = group.second;
        group.second.clear();
        for (Entry* entry : list) {
            System::DisposeGraphicsItem(entry->widget);
            delete entry;
        }
    }
}

void WidgetsBar::CollectVisible(Qt::Alignment group, Group& out)
{
    for (const Entry* entry : content_[int(group)])
        if (entry->widget->isVisible())
            out.append({entry->widget, QSizeF()});
}

void WidgetsBar::LayoutGroups(const Axis& axis, Group groups[3], bool horizontal)
{
    // Every widget takes its size hint for the inner thickness (Qt keeps it within the widget's
    // limits); a widget whose size or place is already right is left alone.
    for (int g = 0; g < 3; ++g)
        for (Placed& item : groups[g]) {
            QGraphicsVortWidget* w = item.widget;
            const QSizeF hint = horizontal ? w->SizeHintForHeight(axis.inner) : w->SizeHintForWidth(axis.inner);
            item.size = w->size();
            if (item.size != hint) {
                w->resize(hint);
                item.size = w->size();
            }
        }
    const auto along = [horizontal](const QSizeF& size) { return horizontal ? size.width() : size.height(); };
    const auto across = [horizontal](const QSizeF& size) { return horizontal ? size.height() : size.width(); };
    qreal start = axis.startMargin, end = axis.endMargin, s = spacing_;
    qreal lengths[3] = {0, 0, 0};
    for (int g = 0; g < 3; ++g) {
        int sum = 0;
        for (const Placed& item : groups[g])
            sum = int(sum + along(item.size));
        lengths[g] = sum + (groups[g].isEmpty() ? 0 : s * (groups[g].size() - 1));
    }
    const qreal total = lengths[0] + lengths[1] + lengths[2];
    if (total > axis.length - start - end)
        start = end = s = 0;
    const qreal gap = std::max(0, int((axis.length - start - end - total) * 0.5));
    const qreal starts[3] = {start, start + lengths[0] + gap, start + lengths[0] + gap + lengths[1] + gap};
    for (int g = 0; g < 3; ++g) {
        qreal position = starts[g];
        for (const Placed& item : groups[g]) {
            const qreal cross = int(axis.crossStart + (axis.inner - across(item.size)) * 0.5);
            const QPointF place = horizontal ? QPointF(position, cross) : QPointF(cross, position);
            if (item.widget->pos() != place)
                item.widget->setPos(place);
            position = int(position + along(item.size) + s);
        }
    }
}

void WidgetsBar::RelayoutAlong(bool horizontal)
{
    if (!isVisible())
        return;
    Group groups[3];
    CollectVisible(horizontal ? Qt::AlignLeft : Qt::AlignTop, groups[0]);
    CollectVisible(horizontal ? Qt::AlignHCenter : Qt::AlignVCenter, groups[1]);
    CollectVisible(horizontal ? Qt::AlignRight : Qt::AlignBottom, groups[2]);
    if (groups[0].isEmpty() && groups[1].isEmpty() && groups[2].isEmpty())
        return;
    const QMargins m = margins();
    const Axis axis = horizontal ? Axis{size().width(), qreal(m.left()), qreal(m.right()), qreal(m.top()),
                                        int(size().height() - m.top() - m.bottom())}
                                 : Axis{size().height(), qreal(m.top()), qreal(m.bottom()), qreal(m.left()),
                                        int(size().width() - m.left() - m.right())};
    LayoutGroups(axis, groups, horizontal);
}

bool WidgetsBar::event(QEvent* event)
{
    // A handler of its own, not a filter on itself: every event to the bar would otherwise pass
    // the filter chain first.
    if (event->type() == QEvent::LayoutRequest)
        Relayout();
    return QGraphicsVortWidget::event(event);
}

QVariant WidgetsBar::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change == ItemVisibleHasChanged)
        Relayout();
    return QGraphicsVortWidget::itemChange(change, value);
}

void WidgetsBar::resizeEvent(QGraphicsSceneResizeEvent* event)
{
    // The bar has its new size already.
    QGraphicsVortWidget::resizeEvent(event);
    Relayout();
}

WidgetsBarHorizontal::WidgetsBarHorizontal(QGraphicsItem* parent, const QString& name) : WidgetsBar(parent, name) {}

bool WidgetsBarHorizontal::IsAlignmentSupported(Qt::Alignment a) const
{
    return a == Qt::AlignLeft || a == Qt::AlignRight || a == Qt::AlignHCenter || a == Qt::AlignCenter;
}

Qt::Alignment WidgetsBarHorizontal::NormalizeAlignment(Qt::Alignment a) const
{
    return a == Qt::AlignLeft || a == Qt::AlignRight ? a : Qt::Alignment(Qt::AlignHCenter);
}

void WidgetsBarHorizontal::Relayout()
{
    RelayoutAlong(true);
}

WidgetsBarVertical::WidgetsBarVertical(QGraphicsItem* parent, const QString& name) : WidgetsBar(parent, name) {}

bool WidgetsBarVertical::IsAlignmentSupported(Qt::Alignment a) const
{
    return a == Qt::AlignTop || a == Qt::AlignBottom || a == Qt::AlignVCenter || a == Qt::AlignCenter;
}

Qt::Alignment WidgetsBarVertical::NormalizeAlignment(Qt::Alignment a) const
{
    return a == Qt::AlignTop || a == Qt::AlignBottom ? a : Qt::Alignment(Qt::AlignVCenter);
}

void WidgetsBarVertical::Relayout()
{
    RelayoutAlong(false);
}

} // namespace Cartography
