#include "cartography/edges/WidgetsBar.h"

#include "core/settings/Theme.h"
#include "ui/framework/DeferredDeleter.h"

#include <QEvent>
#include <QGraphicsSceneResizeEvent>

#include <algorithm>

namespace Cartography {

WidgetsBar::WidgetsBar(QGraphicsItem* parent, const QString& name) : QGraphicsVortWidget(parent)
{
    installEventFilter(this);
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

QList<QGraphicsVortWidget*> WidgetsBar::VisibleWidgets(Qt::Alignment group)
{
    QList<QGraphicsVortWidget*> widgets;
    for (const Entry* entry : content_[int(group)])
        if (entry->widget->isVisible())
            widgets.append(entry->widget);
    return widgets;
}

void WidgetsBar::LayoutGroups(const Axis& axis, const QList<QGraphicsVortWidget*> groups[3], bool horizontal)
{
    const auto along = [horizontal](const QGraphicsVortWidget* w) {
        return horizontal ? w->size().width() : w->size().height();
    };
    const auto across = [horizontal](const QGraphicsVortWidget* w) {
        return horizontal ? w->size().height() : w->size().width();
    };
    for (int g = 0; g < 3; ++g)
        for (QGraphicsVortWidget* w : groups[g])
            w->resize(horizontal ? w->SizeHintForHeight(axis.inner) : w->SizeHintForWidth(axis.inner));
    qreal start = axis.startMargin, end = axis.endMargin, s = spacing_;
    qreal lengths[3] = {0, 0, 0};
    for (int g = 0; g < 3; ++g) {
        int sum = 0;
        for (const QGraphicsVortWidget* w : groups[g])
            sum = int(sum + along(w));
        lengths[g] = sum + (groups[g].isEmpty() ? 0 : s * (groups[g].size() - 1));
    }
    const qreal total = lengths[0] + lengths[1] + lengths[2];
    if (total > axis.length - start - end)
        start = end = s = 0;
    const qreal gap = std::max(0, int((axis.length - start - end - total) * 0.5));
    const qreal starts[3] = {start, start + lengths[0] + gap, start + lengths[0] + gap + lengths[1] + gap};
    for (int g = 0; g < 3; ++g) {
        qreal position = starts[g];
        for (QGraphicsVortWidget* w : groups[g]) {
            const qreal cross = int(axis.crossStart + (axis.inner - across(w)) * 0.5);
            if (horizontal)
                w->setGeometry(position, cross, w->size().width(), w->size().height());
            else
                w->setGeometry(cross, position, w->size().width(), w->size().height());
            position = int(position + along(w) + s);
        }
    }
}

void WidgetsBar::RelayoutAlong(bool horizontal)
{
    if (!isVisible())
        return;
    const QList<QGraphicsVortWidget*> groups[3] = {
        VisibleWidgets(horizontal ? Qt::AlignLeft : Qt::AlignTop),
        VisibleWidgets(horizontal ? Qt::AlignHCenter : Qt::AlignVCenter),
        VisibleWidgets(horizontal ? Qt::AlignRight : Qt::AlignBottom)};
    if (groups[0].isEmpty() && groups[1].isEmpty() && groups[2].isEmpty())
        return;
    const QMargins m = margins();
    const Axis axis = horizontal ? Axis{size().width(), qreal(m.left()), qreal(m.right()), qreal(m.top()),
                                        int(size().height() - m.top() - m.bottom())}
                                 : Axis{size().height(), qreal(m.top()), qreal(m.bottom()), qreal(m.left()),
                                        int(size().width() - m.left() - m.right())};
    LayoutGroups(axis, groups, horizontal);
}

bool WidgetsBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this && event->type() == QEvent::LayoutRequest)
        Relayout();
    return QGraphicsVortWidget::eventFilter(watched, event);
}

QVariant WidgetsBar::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change == ItemVisibleHasChanged)
        Relayout();
    return QGraphicsVortWidget::itemChange(change, value);
}

void WidgetsBar::resizeEvent(QGraphicsSceneResizeEvent* event)
{
    resize(event->newSize());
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
