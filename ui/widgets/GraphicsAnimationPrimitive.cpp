#include "ui/widgets/GraphicsAnimationPrimitive.h"

GraphicsAnimationPrimitive::GraphicsAnimationPrimitive(QGraphicsItem* parent) : GraphicsImagePrimitive(parent) {}

void GraphicsAnimationPrimitive::SetPeriod(int period)
{
    totalDuration_ = 0;
    if (period != period_)
        period_ = period;
}
