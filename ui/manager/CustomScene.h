#pragma once

#include <QGraphicsScene>

class MainSceneViewManager;

// The scene of the main graphics view: it gives the screen manager the first say on every key
// press, passes key releases to it instead of the items, and keeps the focus of a left press
// for the screen manager. GUI thread only.
class CustomScene : public QGraphicsScene
{
    Q_OBJECT
public:
    CustomScene(QObject* parent, MainSceneViewManager* manager);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

private:
    MainSceneViewManager* manager_;   // not owned
};
