// The spatial search for the next keyboard focus.
#include "ui/manager/FocusCandidates.h"

#include "ui/framework/ICustomFocus.h"

#include <QGraphicsScene>
#include <QGraphicsWidget>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

bool NearlyEqual(qreal a, qreal b)
{
    return std::fabs(a - b) <= 0.00001 * std::min(std::fabs(a), std::fabs(b));
}

bool SameRect(const QRectF& a, const QRectF& b)
{
    return NearlyEqual(a.x(), b.x()) && NearlyEqual(a.y(), b.y()) && NearlyEqual(a.width(), b.width())
           && NearlyEqual(a.height(), b.height());
}

bool IsFocusCandidate(const QGraphicsItem* item)
{
    return (item->flags() & QGraphicsItem::ItemIsFocusable) && item->isVisible() && item->isEnabled()
           && item->isWidget();
}

void CollectFocusableWidgets(QGraphicsItem* parent, const QRectF& region, std::vector<QGraphicsItem*>& out)
{
    for (QGraphicsItem* child : parent->childItems()) {
        if (IsFocusCandidate(child) && child->sceneBoundingRect().intersects(region))
            out.push_back(child);
        CollectFocusableWidgets(child, region, out);
    }
}

// The midpoint of a rectangle's edge: on the movement side when `ahead`, else on the other side.
bool EdgeMidpoint(const QRectF& r, int direction, bool ahead, QPointF& point)
{
    switch (direction) {
    case FocusLeft: point = QPointF(ahead ? r.x() : r.x() + r.width(), r.y() + r.height() / 2); return true;
    case FocusUp: point = QPointF(r.x() + r.width() / 2, ahead ? r.y() : r.y() + r.height()); return true;
    case FocusRight: point = QPointF(ahead ? r.x() + r.width() : r.x(), r.y() + r.height() / 2); return true;
    case FocusDown: point = QPointF(r.x() + r.width() / 2, ahead ? r.y() + r.height() : r.y()); return true;
    default: return false;
    }
}

QRectF HalfTowards(const QRectF& g, int direction)
{
    switch (direction) {
    case FocusLeft: return QRectF(g.x(), g.y(), g.width() / 2, g.height());
    case FocusUp: return QRectF(g.x(), g.y(), g.width(), g.height() / 2);
    case FocusRight: return QRectF(g.x() + g.width() / 2, g.y(), g.width() / 2, g.height());
    default: return QRectF(g.x(), g.y() + g.height() / 2, g.width(), g.height() / 2);
    }
}

// The band beyond the point in the movement's direction, `reach` deep and 2 × reach wide.
QRectF BandBeyond(const QPointF& p, int direction, qreal reach)
{
    switch (direction) {
    case FocusLeft: return QRectF(QPointF(p.x() - reach, p.y() - reach), QPointF(p.x() - 1, p.y() + reach));
    case FocusUp: return QRectF(QPointF(p.x() - reach, p.y() - reach), QPointF(p.x() + reach, p.y() - 1));
    case FocusRight: return QRectF(QPointF(p.x() + 1, p.y() - reach), QPointF(p.x() + reach, p.y() + reach));
    default: return QRectF(QPointF(p.x() - reach, p.y() + 1), QPointF(p.x() + reach, p.y() + reach));
    }
}

// The focusable widgets below root in the regions ahead of the focus, in address order; moves
// `point` to the edge the move starts from.
std::vector<QGraphicsItem*> CollectFocusCandidates(QGraphicsScene* scene, QGraphicsItem* root, int direction,
                                                   QGraphicsItem* focus, const QRectF* reference,
                                                   const QRectF* clip, QPointF& point)
{
    std::vector<QGraphicsItem*> found;
    if (reference && !EdgeMidpoint(*reference, direction, false, point))
        return found;
    if (direction < FocusLeft || direction > FocusDown)
        return found;
    const QRectF sceneRect = scene->sceneRect();
    const qreal reach = 10 * std::max(sceneRect.width(), sceneRect.height());
    std::vector<QRectF> regions;
    if (focus && focus->isWidget()) {
        auto* widget = static_cast<QGraphicsWidget*>(focus);
        const QRectF g = widget->mapRectToScene(QRectF(QPointF(0, 0), widget->size()));
        regions.push_back(HalfTowards(g, direction));
        EdgeMidpoint(g, direction, true, point);
    }
    regions.push_back(BandBeyond(point, direction, reach));
    for (QRectF region : regions) {
        if (clip)
            region = region.intersected(*clip);
        CollectFocusableWidgets(root, region, found);
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

// The 3 × 3 square at the scene's edge opposite the movement, for a search without focus.
QRectF EdgeSquare(const QRectF& s, int direction)
{
    qreal x = 0;
    qreal y = 0;
    switch (direction) {
    case FocusLeft: x = int(s.x() + s.width() - 1), y = int(s.y() + s.height() / 2 - 1); break;
    case FocusUp: x = int(s.x() + s.width() / 2 - 1), y = int(s.y() + s.height() - 1); break;
    case FocusRight: x = int(s.x() - 1), y = int(s.y() + s.height() / 2 - 1); break;
    default: x = int(s.x() + s.width() / 2 - 1), y = int(s.y() - 1); break;
    }
    return QRectF(x, y, 3, 3);
}

struct Judged
{
    QGraphicsItem* item = nullptr;
    int along = 0;   // distance in the movement's direction
    int across = 0;  // distance across it, against the focus rectangle
    bool overlaps = false;
};

// Distances of candidate c from point p and focus rectangle f; false when c lies behind p.
bool Judge(const QRectF& c, const QRectF& f, const QPointF& p, int direction, Judged& out)
{
    const bool horizontal = direction == FocusLeft || direction == FocusRight;
    const qreal cPos = horizontal ? c.x() : c.y();
    const qreal cLen = horizontal ? c.width() : c.height();
    const qreal pPos = horizontal ? p.x() : p.y();
    const bool backward = direction == FocusLeft || direction == FocusUp;
    if (backward ? !(cPos + cLen / 2 < pPos) : !(cPos + cLen / 2 > pPos))
        return false;
    double along = 0;
    if (backward)
        along = pPos >= cPos + cLen ? pPos - (cPos + cLen) : pPos - cPos;
    else
        along = pPos <= cPos ? cPos - pPos : (cPos + cLen) - pPos;
    out.along = int(along + 0.5);
    // Across the movement: the other axis.
    const qreal fa = horizontal ? f.y() : f.x();
    const qreal fl = horizontal ? f.height() : f.width();
    const qreal ca = horizontal ? c.y() : c.x();
    const qreal cl = horizontal ? c.height() : c.width();
    const qreal pa = horizontal ? p.y() : p.x();
    if (fa <= ca && ca <= fa + fl)
        out.across = int(ca - fa);
    else if (fa <= ca + cl && ca + cl <= fa + fl)
        out.across = int((fa + fl) - (ca + cl));
    else
        out.across = int(std::fabs(pa - (ca + cl / 2)));
    out.overlaps = !(fa > ca + cl || fa + fl < ca);
    return true;
}

bool Beats(const Judged& candidate, const Judged& best, int direction)
{
    const bool horizontal = direction == FocusLeft || direction == FocusRight;
    if (horizontal && candidate.overlaps != best.overlaps)
        return candidate.overlaps;
    if (candidate.along != best.along)
        return candidate.along < best.along;
    return candidate.across < best.across;
}

// Not clipped away: its rectangle is not empty and meets each ancestor's.
bool IsShownWhole(QGraphicsItem* item)
{
    const QRectF rect = item->sceneBoundingRect();
    if (!rect.intersects(rect))
        return false;
    for (QGraphicsItem* up = item->parentItem(); up; up = up->parentItem())
        if (!rect.intersects(up->sceneBoundingRect()))
            return false;
    return true;
}

} // namespace

QGraphicsItem* FindFocusCandidate(QGraphicsScene* scene, QGraphicsItem* root, int direction, const QRectF* reference,
                                  const QPointF* start, const QRectF* clip)
{
    if (!scene || !root)
        return nullptr;
    QGraphicsItem* focus = scene->focusItem();
    const QRectF f = focus ? focus->sceneBoundingRect() : EdgeSquare(scene->sceneRect(), direction);
    QPointF point = f.topLeft() + QPointF(1.5, 1.5);
    const std::vector<QGraphicsItem*> candidates =
        CollectFocusCandidates(scene, root, direction, focus, reference, clip, point);
    if (start)
        point = *start;
    Judged best;
    for (QGraphicsItem* item : candidates) {
        const QRectF c = item->sceneBoundingRect();
        if (item == focus || SameRect(c, f) || c.width() <= 1)
            continue;
        Judged judged;
        judged.item = item;
        if (!Judge(c, f, point, direction, judged))
            continue;
        if (best.item && !Beats(judged, best, direction))
            continue;
        if (IsShownWhole(item))
            best = judged;
    }
    return best.item;
}
