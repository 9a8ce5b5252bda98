#pragma once

#include "engine/scene/ISceneNode.h"

#include <cstdint>
#include <vector>

namespace tme {
namespace tmrender {

// The building models of a city: which objects of a layer have one, and a new scene node of an
// object's model. The map view's thread only.
class ObjectModelTable
{
public:
    virtual ~ObjectModelTable() = default;
    // Object ids with models in the layer (layer index); empty for an unknown index.
    virtual const std::vector<std::uint32_t>& objectsOfLayer(std::uint32_t layer) const = 0;
    // A new node of the object's model; null when the object has none.
    virtual SceneNodePtr modelNode(std::uint32_t layer, std::uint32_t object) const = 0;
};

} // namespace tmrender
} // namespace tme
