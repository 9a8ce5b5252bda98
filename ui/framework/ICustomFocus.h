#pragma once

#include <QPointF>
#include <QRectF>

class QGraphicsItem;

// A keyboard focus move in scene coordinates: 1 left (smaller x), 2 up (smaller y), 3 right
// (larger x), 4 down (larger y).
enum FocusDirection
{
    FocusLeft = 1,
    FocusUp = 2,
    FocusRight = 3,
    FocusDown = 4
};

// The scene's search for the widget that should take the focus in a direction, offered to focus
// containers for searches inside themselves. Both answer null when no widget qualifies. GUI
// thread only; never deleted through this interface.
class ICustomScene
{
public:
    // Searches root's focusable descendants starting from a point; clip may be null.
    virtual QGraphicsItem* FindFocusFromPoint(QGraphicsItem* root, int direction, const QPointF* start,
                                              const QRectF* clip) = 0;
    // Searches root's focusable descendants starting from a reference rectangle; clip may be null.
    virtual QGraphicsItem* FindFocusFromRect(QGraphicsItem* root, int direction, const QRectF* reference,
                                             const QRectF* clip) = 0;

protected:
    ~ICustomScene() = default;
};

// One arrow-key move offered to the focus containers above the focused item.
struct FocusMoveRequest
{
    ICustomScene* scene = nullptr;
    int direction = 0;                  // a container may rewrite it
    QGraphicsItem* current = nullptr;   // the item that has the focus
    QGraphicsItem* container = nullptr; // the container being asked
    QGraphicsItem* result = nullptr;    // set by the container: the item to focus, or null
    QRectF visibleRect;                 // set by the container: the scene rectangle to show
};

// A focus container (a list, for one) that moves the focus among its own items and scrolls them
// into view. GUI thread only; never deleted through this interface.
class ICustomFocus
{
public:
    // True when the container took the move; it then names the result (null: the focus stays).
    virtual bool HandleFocusMove(FocusMoveRequest& request) = 0;
    // Scrolls so that the scene rectangle is visible.
    virtual void EnsureVisible(const QRectF& sceneRect) = 0;

protected:
    ~ICustomFocus() = default;
};
