#include "ui/widgets/GraphicsRotatedImage.h"

#include <QPainter>

#include <cmath>

GraphicsRotatedImage::GraphicsRotatedImage(const QString& objectName, QGraphicsItem* parent, bool cached, float step)
    : GraphicsImagePrimitive(parent, objectName), cached_(cached), step_(step)
{
}

void GraphicsRotatedImage::Follow()
{
    if (!cached_ || std::fabs(angle_ - drawn_) >= step_ || size() != drawnSize_) {
        drawn_ = angle_;
        drawnSize_ = size();
    }
}

void GraphicsRotatedImage::SetAngle(float angle)
{
    angle_ = angle;
    if (mode_ != 0)
        return;
    const float before = drawn_;
    Follow();
    if (drawn_ != before)
        update();
}

void GraphicsRotatedImage::SetRotationMode(int mode)
{
    if (mode_ == mode)
        return;
    mode_ = mode;
    if (mode_ == 0)
        Follow();
    update();
}

void GraphicsRotatedImage::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    if (mode_ != 0) {
        GraphicsImagePrimitive::paint(painter, option, widget);
        return;
    }
    Follow();
    const QPointF centre = rect().center();
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->translate(centre);
    painter->rotate(drawn_);
    painter->translate(-centre);
    GraphicsImagePrimitive::paint(painter, option, widget);
    painter->restore();
}
