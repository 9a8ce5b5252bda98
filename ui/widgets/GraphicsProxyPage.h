#pragma once

#include <QGraphicsProxyWidget>

// A page of plain Qt widgets shown as a toolkit widget: its geometry animates through
// "intGeometry" like the toolkit's own widgets.
class GraphicsProxyPage : public QGraphicsProxyWidget
{
    Q_OBJECT
    Q_PROPERTY(QRectF intGeometry READ geometry WRITE setIntGeometry)

public:
    explicit GraphicsProxyPage(QGraphicsItem* parent = nullptr);
    void setIntGeometry(const QRectF& rect) { setGeometry(rect); }
};

// The graphics proxy of a line edit: the item that takes typed text. Line edits treat the
// focus given with the mouse reason differently from the one given with another reason.
class LineEditWrapper : public QGraphicsProxyWidget
{
    Q_OBJECT
public:
    explicit LineEditWrapper(QGraphicsItem* parent = nullptr);
};
