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
