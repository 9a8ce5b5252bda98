#pragma once

#include "cartography/edges/WidgetsBar.h"

namespace Cartography {

// The transparent widget over the map that carries the four edge bars; a corner belongs to the
// bar with the higher zBarPriority (the side bars at equal priority). It pins itself to its
// host's origin when resized. Owns the bars and, through them, their widgets. GUI thread.
class EdgeWidgetsContainer : public QGraphicsVortWidget
{
    Q_OBJECT
    Q_PROPERTY(int barHeightTop READ barHeightTop WRITE setBarHeightTop)
    Q_PROPERTY(int barHeightBottom READ barHeightBottom WRITE setBarHeightBottom)
    Q_PROPERTY(int barWidthLeft READ barWidthLeft WRITE setBarWidthLeft)
    Q_PROPERTY(int barWidthRight READ barWidthRight WRITE setBarWidthRight)
public:
    EdgeWidgetsContainer();
    ~EdgeWidgetsContainer() override;

    // The new id (one counter for the process, from 1), or -1 for a null widget or one that is
    // not a QGraphicsVortWidget.
    int AddWidget(QGraphicsWidget* widget, int edge, Qt::Alignment alignment, int priority);
    void DeleteWidget(int id);
    void RelayoutWidget(int id);
    void SetEdgeVisible(int edge, bool visible);
    QSize GetEdgeSize(int edge) const;
    // 0 top, 1 bottom, 3 right, anything else left.
    WidgetsBar* GetBar(int edge) const;
    void RelayoutBars();
    void DeleteAllWidgets();

    int barHeightTop() const { return barHeightTop_; }
    void setBarHeightTop(int value) { barHeightTop_ = value; }
    int barHeightBottom() const { return barHeightBottom_; }
    void setBarHeightBottom(int value) { barHeightBottom_ = value; }
    int barWidthLeft() const { return barWidthLeft_; }
    void setBarWidthLeft(int value) { barWidthLeft_ = value; }
    int barWidthRight() const { return barWidthRight_; }
    void setBarWidthRight(int value) { barWidthRight_ = value; }

protected:
    void resizeEvent(QGraphicsSceneResizeEvent* event) override;

private:
    WidgetsBarHorizontal top_;
    WidgetsBarHorizontal bottom_;
    WidgetsBarVertical left_;
    WidgetsBarVertical right_;
    int barHeightTop_ = 60;
    int barHeightBottom_ = 60;
    int barWidthLeft_ = 60;
    int barWidthRight_ = 60;
};

} // namespace Cartography
