#include "cartography/edges/EdgeWidgetsContainer.h"

#include "core/settings/Theme.h"
#include "system/logging/Logger.h"

#include <QGraphicsSceneResizeEvent>

namespace Cartography {

namespace {
// Ids of edge widgets, for the whole process; GUI thread only.
int edgeWidgetCounter = 0;
} // namespace

EdgeWidgetsContainer::EdgeWidgetsContainer()
    : top_(this, QStringLiteral("WidgetsBar_Top")), bottom_(this, QStringLiteral("WidgetsBar_Bottom")),
      left_(this, QStringLiteral("WidgetsBar_Left")), right_(this, QStringLiteral("WidgetsBar_Right"))
{
    setAcceptTouchEvents(false);
    Core::Theme::ApplyWidgetStyle(this, false);
}

EdgeWidgetsContainer::~EdgeWidgetsContainer()
{
    DeleteAllWidgets();
}

int EdgeWidgetsContainer::AddWidget(QGraphicsWidget* widget, int edge, Qt::Alignment alignment, int priority)
{
    auto* vort = qobject_cast<QGraphicsVortWidget*>(widget);
    if (!vort)
        return -1;
    const int id = ++edgeWidgetCounter;
    GetBar(edge)->AddWidget(vort, id, alignment, priority);
    return id;
}

void EdgeWidgetsContainer::DeleteWidget(int id)
{
    for (int edge : {0, 1, 2, 3})
        if (GetBar(edge)->DeleteWidget(id))
            return;
    QZ_LOG(2, "DeleteWidget", QStringLiteral("Failed to delete widget %1 (not found).").arg(id));
}

void EdgeWidgetsContainer::RelayoutWidget(int id)
{
    for (int edge : {0, 1, 2, 3})
        if (GetBar(edge)->RelayoutWidget(id))
            return;
    QZ_LOG(2, "RelayoutWidget", QStringLiteral("Failed to relayout widget %1 (not found).").arg(id));
}

void EdgeWidgetsContainer::SetEdgeVisible(int edge, bool visible)
{
    GetBar(edge)->setVisible(visible);
    RelayoutBars();
}

QSize EdgeWidgetsContainer::GetEdgeSize(int edge) const
{
    const WidgetsBar* bar = GetBar(edge);
    if (!bar->isVisible())
        return QSize(0, 0);
    return QSize(qRound(bar->size().width()), qRound(bar->size().height()));
}

WidgetsBar* EdgeWidgetsContainer::GetBar(int edge) const
{
    auto* self = const_cast<EdgeWidgetsContainer*>(this);
    switch (edge) {
    case 0: return &self->top_;
    case 1: return &self->bottom_;
    case 3: return &self->right_;
    default: return &self->left_;
    }
}

void EdgeWidgetsContainer::RelayoutBars()
{
    if (!isVisible())
        return;
    const int w = int(geometry().width()), h = int(geometry().height());
    const int tT = barHeightTop_, tB = barHeightBottom_, wL = barWidthLeft_, wR = barWidthRight_;
    const int zT = top_.zBarPriority(), zB = bottom_.zBarPriority(), zL = left_.zBarPriority(),
              zR = right_.zBarPriority();
    const auto place = [](WidgetsBar& bar, int x1, int y1, int x2, int y2) {
        bar.setGeometry(x1, y1, x2 - x1, y2 - y1);
        bar.Relayout();
    };
    place(top_, zT > zL ? 0 : wL, 0, zT > zR ? w : w - wR, tT);
    place(bottom_, zB > zL ? 0 : wL, h - tB, zB > zR ? w : w - wR, h);
    place(left_, 0, zT > zL ? tT : 0, wL, zB > zL ? h - tB : h);
    place(right_, w - wR, zT > zR ? tT : 0, w, zB > zR ? h - tB : h);
}

void EdgeWidgetsContainer::DeleteAllWidgets()
{
    for (int edge : {0, 1, 2, 3})
        GetBar(edge)->DeleteAllWidgets();
}

void EdgeWidgetsContainer::resizeEvent(QGraphicsSceneResizeEvent* event)
{
    QGraphicsVortWidget::resizeEvent(event);
    setGeometry(0, 0, event->newSize().width(), event->newSize().height());
    RelayoutBars();
}

} // namespace Cartography
