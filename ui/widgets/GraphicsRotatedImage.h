#pragma once

#include "ui/toolkit/primitives/GraphicsImagePrimitive.h"

// A picture drawn turned about its centre. With caching on, the drawn angle follows the set
// angle only once it has moved by the re-rendering step or more (or the size changed), so small
// jitters do not repaint. Rotation mode 0 draws turned; any other mode draws the picture
// upright. GUI thread.
class GraphicsRotatedImage : public GraphicsImagePrimitive
{
    Q_OBJECT

public:
    GraphicsRotatedImage(const QString& objectName, QGraphicsItem* parent, bool cached, float step);

    // Degrees clockwise; repaints when the rotation mode is 0.
    void SetAngle(float angle);
    float Angle() const { return angle_; }
    // The angle the picture is drawn at now.
    float DrawnAngle() const { return drawn_; }
    void SetRotationMode(int mode);
    int RotationMode() const { return mode_; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    void Follow();

    bool cached_;
    float step_;
    float angle_ = 0;
    float drawn_ = 0;
    QSizeF drawnSize_;
    int mode_ = 1;
};
