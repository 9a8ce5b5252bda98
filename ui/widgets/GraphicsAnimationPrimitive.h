#pragma once

#include "ui/toolkit/primitives/GraphicsImagePrimitive.h"

// A frame animation of pictures: `imageName` names the picture series, `period` the
// milliseconds a frame stays; its first frame gives its size. GUI thread only.
class GraphicsAnimationPrimitive : public GraphicsImagePrimitive
{
    Q_OBJECT
    Q_PROPERTY(int period READ period WRITE SetPeriod)

public:
    explicit GraphicsAnimationPrimitive(QGraphicsItem* parent = nullptr);

    int period() const { return period_; }
    // Forgets a total duration asked for earlier, then stores the period when it differs.
    void SetPeriod(int period);

private:
    int period_ = 100;
    int totalDuration_ = 0;
};
