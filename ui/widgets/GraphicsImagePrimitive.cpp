#include "ui/widgets/GraphicsImagePrimitive.h"

#include <QPainter>

GraphicsImagePrimitive::GraphicsImagePrimitive(QGraphicsItem* parent, Qt::WindowFlags flags)
    : QGraphicsVortWidget(parent, flags)
{
    ApplyTheme(this);
}

GraphicsImagePrimitive::GraphicsImagePrimitive(const QString& objectName, QGraphicsItem* parent, Qt::WindowFlags flags)
    : QGraphicsVortWidget(parent, flags)
{
    SetObjectNameAndApplyTheme(this, objectName);
}

void GraphicsImagePrimitive::setImage(const QString& path)
{
    path_ = path;
    pixmap_ = QPixmap(path);
    updateGeometry();
    update();
}

void GraphicsImagePrimitive::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (!pixmap_.isNull())
        painter->drawPixmap(rect().toRect(), pixmap_);
}

QSizeF GraphicsImagePrimitive::sizeHint(Qt::SizeHint which, const QSizeF& constraint) const
{
    if (which != Qt::PreferredSize)
        return QGraphicsVortWidget::sizeHint(which, constraint);
    // without a picture it keeps a plain graphics widget's room
    return pixmap_.isNull() ? QGraphicsWidget::sizeHint(which, constraint) : QSizeF(pixmap_.size());
}
