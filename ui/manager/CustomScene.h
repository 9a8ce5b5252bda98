#pragma once

#include "ui/framework/ICustomFocus.h"

#include <QGraphicsScene>

class MainSceneViewManager;

// The scene of the main graphics view: it reports every key and pointer input to the screen
// manager, gives it the first say on key presses, passes key releases to it instead of the
// items, and moves the keyboard focus between widgets with the arrow keys. A right press logs a
// report of the items under the pointer. It keeps no spatial index of its items. GUI thread only.
class CustomScene : public QGraphicsScene, public ICustomScene
{
    Q_OBJECT
public:
    CustomScene(QObject* parent, MainSceneViewManager* manager);

    QGraphicsItem* FindFocusFromPoint(QGraphicsItem* root, int direction, const QPointF* start,
                                      const QRectF* clip) override;
    QGraphicsItem* FindFocusFromRect(QGraphicsItem* root, int direction, const QRectF* reference,
                                     const QRectF* clip) override;
    // Moves the focus one step in a FocusDirection within the screen manager's active widget:
    // through the focus containers above the focused item first, then by the spatial search; up
    // from the top row enters the search field. The first move after touch use only shows the
    // focus.
    virtual void MoveFocus(int direction);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

private:
    // True when a focus container above the focused item took the move.
    bool OfferToContainers(QGraphicsItem* focus, int direction);
    void FocusFromSearchBox(int direction);

    MainSceneViewManager* manager_;   // not owned
};
