#include "ui/toolkit/panels/GraphicsRotatedImage.h"

#include <QPainter>

#include <cmath>

GraphicsRotatedImage::GraphicsRotatedImage(const QString& objectName, QGraphicsItem* parent, bool cached,
                                           float tolerance)
    : GraphicsImagePrimitive(parent, objectName), cached_(cached), tolerance_(tolerance)
{
}

GraphicsRotatedImage::GraphicsRotatedImage(QGraphicsItem* parent, bool cached, float tolerance)
    : GraphicsImagePrimitive(parent), cached_(cached), tolerance_(tolerance)
{
}

void GraphicsRotatedImage::SetAngle(float angle)
{
    if (angle == angle_)
        return;
    angle_ = angle;
    if (!plain_)
        update();
}

float GraphicsRotatedImage::DrawnAngle() const
{
    return cached_ && !CacheIsStale() ? cacheAngle_ : angle_;
}

void GraphicsRotatedImage::SetRotationMode(bool plain)
{
    if (plain == plain_)
        return;
    plain_ = plain;
    update();
}

void GraphicsRotatedImage::SetCaching(bool cached, float tolerance)
{
    if (cached == cached_ && tolerance == tolerance_)
        return;
    cached_ = cached;
    tolerance_ = tolerance;
    ClearCache();
}

void GraphicsRotatedImage::setHidden(bool hidden)
{
    if (hidden == hidden_)
        return;
    hidden_ = hidden;
    update();
}

void GraphicsRotatedImage::setImageName(const QString& name)
{
    ClearCache();
    GraphicsImagePrimitive::setImageName(name);
}

QPointF GraphicsRotatedImage::Centre() const
{
    if (center_ != QPointF(0, 0))
        return center_;
    return QPointF(RoundHalfUp(size().width() * 0.5), RoundHalfUp(size().height() * 0.5));
}

bool GraphicsRotatedImage::CacheIsStale() const
{
    return cache_.isNull() || std::fabs(cacheAngle_ - angle_) >= tolerance_ ||
        !qFuzzyCompare(qreal(cache_.width()), size().width()) ||
        !qFuzzyCompare(qreal(cache_.height()), size().height());
}

void GraphicsRotatedImage::RenderCache()
{
    const QSize wanted(RoundHalfUp(size().width()), RoundHalfUp(size().height()));
    if (cache_.isNull() || cache_.size() != wanted)
        cache_ = QImage(wanted, QImage::Format_ARGB32);
    cache_.fill(Qt::transparent);
    if (!cache_.isNull()) {
        QPainter painter(&cache_);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        const QPointF c = Centre();
        painter.translate(c);
        painter.rotate(angle_);
        painter.translate(-c);
        DrawImage(&painter, nullptr);
    }
    cacheAngle_ = angle_;
}

void GraphicsRotatedImage::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    if (hidden_)
        return;
    if (plain_) {
        GraphicsImagePrimitive::paint(painter, option, widget);
        return;
    }
    if (cached_) {
        if (CacheIsStale())
            RenderCache();
        painter->drawImage(QPointF(0, 0), cache_);
        return;
    }
    painter->save();
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QPointF c = Centre();
    painter->translate(c);
    painter->rotate(angle_);
    painter->translate(-c);
    GraphicsImagePrimitive::paint(painter, option, widget);
    painter->restore();
}
