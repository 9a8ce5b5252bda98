#pragma once

#include <QMargins>
#include <QRect>

// Divides a rectangle into nine regions by four margins: corners, edges and centre. An area
// smaller than its margins is raised to their sum, so corners keep their full size (reaching
// beyond the area) and edges and centre become empty rectangles.
class AreaWithMarginsCutter
{
public:
    AreaWithMarginsCutter(const QRect& area, const QMargins& margins);
    virtual ~AreaWithMarginsCutter() = default;

    QRect TopLeft() const;
    QRect TopRight() const;
    QRect BottomLeft() const;
    QRect BottomRight() const;
    QRect Top() const;
    QRect Bottom() const;
    QRect Left() const;
    QRect Right() const;
    QRect Center() const;

private:
    // The region between the inclusive corners (x1, y1) and (x2, y2).
    static QRect Region(int x1, int x2, int y1, int y2) { return QRect(QPoint(x1, y1), QPoint(x2, y2)); }
    int InnerLeft() const { return x + left; }
    int InnerRight() const { return x + width - right; }
    int InnerTop() const { return y + top; }
    int InnerBottom() const { return y + height - bottom; }

    int width, height, left, right, top, bottom, x, y;
};
