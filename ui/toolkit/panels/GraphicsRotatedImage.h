#pragma once

#include "ui/toolkit/primitives/GraphicsImagePrimitive.h"

#include <QImage>
#include <QPointF>

// A themed picture drawn turned clockwise by an angle about a centre point. It starts plain
// (drawn upright) until rotation is switched on. With caching, the turned picture is kept in an
// image of the widget's size and drawn again only once the angle has moved by the tolerance or
// more from the angle it was drawn at, or the widget's size changed. GUI thread only.
class GraphicsRotatedImage : public GraphicsImagePrimitive
{
    Q_OBJECT
    Q_PROPERTY(QPointF imageCenter READ imageCenter WRITE setImageCenter)

public:
    // Names the widget and applies the theme for that name.
    GraphicsRotatedImage(const QString& objectName, QGraphicsItem* parent, bool cached, float tolerance);
    GraphicsRotatedImage(QGraphicsItem* parent, bool cached, float tolerance);

    // Degrees, clockwise on screen; repaints unless plain.
    void SetAngle(float angle);
    float Angle() const { return angle_; }
    // The angle the picture is drawn at now: the cached picture's while it stays within the
    // tolerance, else the set angle.
    float DrawnAngle() const;
    // Plain draws the picture upright.
    void SetRotationMode(bool plain);
    bool IsPlain() const { return plain_; }
    // A change of either empties the cache.
    void SetCaching(bool cached, float tolerance);
    bool IsCaching() const { return cached_; }
    float CachingTolerance() const { return tolerance_; }
    void ClearCache() { cache_ = QImage(); }
    bool IsHidden() const { return hidden_; }
    // The rotation centre in widget coordinates; (0, 0) stands for the widget's centre. Setting
    // it neither repaints nor empties the cache.
    QPointF imageCenter() const { return center_; }
    void setImageCenter(const QPointF& center) { center_ = center; }
    // The centre actually turned about.
    QPointF Centre() const;

    // Empties the cache first.
    void setImageName(const QString& name) override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

public slots:
    // Hidden draws nothing.
    void setHidden(bool hidden);

private:
    bool CacheIsStale() const;
    void RenderCache();

    float angle_ = 0;
    QPointF center_;
    bool plain_ = true;
    bool cached_;
    QImage cache_;
    float cacheAngle_ = 0;
    float tolerance_;
    bool hidden_ = false;
};
