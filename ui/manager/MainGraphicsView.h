#pragma once

#include <QGraphicsView>

class ActionOverflowMenu;
class ContextMenu;
class FrameContextPanel;
class QPainter;
class MainMenuPanel;
class MainSceneViewManager;

// The graphics launch mode for the usage record: "GLUnsupported", "GLSwitchedOff", "GLFull",
// "GLUIOnly", or empty (nothing to record) for a build without OpenGL graphics.
QString GraphicsLaunchMode(bool supported, bool switchedOff, bool openGLBuild, bool openGLMapUsable);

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
    FrameContextPanel* ContextPanel() const { return contextPanel_; }
    MainMenuPanel* CaptionPanel() const { return mainMenuPanel_; }
    ContextMenu* ContextMenuWidget() const { return contextMenuWidget_; }
    ActionOverflowMenu* OverflowMenuWidget() const { return overflowMenuWidget_; }

signals:
    void SignalResize();

protected:
    // The first paint of the process records the graphics launch mode.
    void drawBackground(QPainter* painter, const QRectF& rect) override;

private:
    MainMenuPanel* mainMenuPanel_;      // owned by the scene
    FrameContextPanel* contextPanel_;   // owned by the scene
    ContextMenu* contextMenuWidget_;    // owned by the scene
    ActionOverflowMenu* overflowMenuWidget_ = nullptr;   // owned by the scene
    MainSceneViewManager* manager_;
};
