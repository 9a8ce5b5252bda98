#pragma once

#include "engine/scene/CSceneViewPort.h"

// A viewport whose visible area is set directly, for animators that only read the area.
class AreaViewPort : public tme::tmrender::CSceneViewPort
{
public:
    AreaViewPort(float minX, float minY, float maxX, float maxY)
        : CSceneViewPort(1.0f, 96.0f),
          area_(tmmath::make_trapezium({minX, minY}, {maxX, minY}, {minX, maxY}, {maxX, maxY}))
    {
    }
    const Trapezium& getVisibleArea() const override { return area_; }

private:
    Trapezium area_;
};
