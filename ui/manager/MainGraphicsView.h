#pragma once

#include <QGraphicsView>

class MainSceneViewManager;

// The one view of the screen manager (MainSceneViewManager::MainGraphicsView), filling the
// main window; its scene holds the frames' widgets and the dialogs. GUI thread only.
class MainGraphicsView : public QGraphicsView
{
    Q_OBJECT
    Q_PROPERTY(QColor backgroundFillColor READ backgroundFillColor WRITE setBackgroundFillColor)
public:
    MainGraphicsView(QWidget* parent, MainSceneViewManager* manager);

    QColor backgroundFillColor() const { return backgroundBrush().color(); }
    void setBackgroundFillColor(const QColor& color) { setBackgroundBrush(QBrush(color)); }

signals:
    void SignalResize();

private:
    MainSceneViewManager* manager_;
};
