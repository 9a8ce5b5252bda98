#pragma once

#include <QPointF>
#include <QRectF>

class QGraphicsItem;
class QGraphicsScene;

// The focusable, visible, enabled widget below root that the focus moves to in `direction`
// (a FocusDirection), judged from the scene's focus item: from `reference` (a rectangle) or
// `start` (a point) when given, and inside `clip` when given. Widgets 1 pixel wide or less, the
// focus item itself, widgets covering exactly its rectangle and widgets clipped away by an
// ancestor are never chosen. Null when none qualifies. GUI thread only.
QGraphicsItem* FindFocusCandidate(QGraphicsScene* scene, QGraphicsItem* root, int direction, const QRectF* reference,
                                  const QPointF* start, const QRectF* clip);
