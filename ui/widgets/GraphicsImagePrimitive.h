#pragma once

#include "ui/toolkit/primitives/QGraphicsVortWidget.h"

#include <QPixmap>

// A picture whose image and size come from the theme (property "image", a resource path).
class GraphicsImagePrimitive : public QGraphicsVortWidget
{
    Q_OBJECT
    Q_PROPERTY(QString image READ image WRITE setImage)

public:
    // Its natural size whatever the extent offered.
    QSizeF SizeHintForWidth(int) const override { return sizeHint(Qt::PreferredSize, QSizeF()); }
    QSizeF SizeHintForHeight(int) const override { return sizeHint(Qt::PreferredSize, QSizeF()); }
    explicit GraphicsImagePrimitive(QGraphicsItem* parent = nullptr, Qt::WindowFlags flags = {});
    GraphicsImagePrimitive(const QString& objectName, QGraphicsItem* parent = nullptr, Qt::WindowFlags flags = {});

    QString image() const { return path_; }
    void setImage(const QString& path);
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    QSizeF sizeHint(Qt::SizeHint which, const QSizeF& constraint) const override;

private:
    QString path_;
    QPixmap pixmap_;
};
