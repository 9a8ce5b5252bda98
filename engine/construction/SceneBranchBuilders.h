#pragma once

#include "engine/scene/ISceneNode.h"

namespace tme {
namespace tmrender {

class ISceneConstruction;

// Builds the scene branch of a construction of one of the listed kinds: icons with captions,
// rasters, labelable rasters, texts and primitive sets. Null for any other kind. The default
// scene node builder.
SceneNodePtr build_scene_branch(ISceneConstruction& construction);

} // namespace tmrender
} // namespace tme
