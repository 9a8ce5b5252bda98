#pragma once

#include "engine/scene/CScaleTransformSceneNode.h"

namespace tme {
namespace tmrender {

// The object node of a direction-oriented symbol: a position and an optional rotation.
class CDirectionalObjectSceneNode : public CScaleTransformSceneNode
{
public:
    CDirectionalObjectSceneNode(bool followScale, bool globalScale) : CScaleTransformSceneNode(followScale, globalScale)
    {
    }
};

} // namespace tmrender
} // namespace tme
