#pragma once

#include "engine/scene/ISceneNode.h"

namespace tme {
namespace tmrender {

// A node that places its subtree at a position on the map, turned about the vertical axis.
class CScaleTransformSceneNode : public ISceneNode
{
public:
    void setPosition(float x, float y)
    {
        position[0] = x;
        position[1] = y;
    }
    // Radians about the vertical axis.
    void setAngle(float radians) { angle = radians; }

    float position[2] = {0.0f, 0.0f};
    float angle = 0.0f;
};

} // namespace tmrender
} // namespace tme
