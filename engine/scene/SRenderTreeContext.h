#pragma once

#include "engine/io/tmMath.h"
#include "engine/scene/ISpecialRenderNode.h"

#include <cstdint>

namespace tme {
namespace tmrender {

class CRenderTree;
class IMaterialRenderNode;
class ISceneViewPort;
class STextureStream;

// The scene a render pass draws, as its nodes reach it.
class ISceneContext
{
public:
    virtual ~ISceneContext() = default;
    // The viewport the scene is drawn in; null before the scene has one.
    virtual ISceneViewPort* getViewPort() const = 0;
};

// What a render pass hands to the nodes it walks. Nodes that change a field put the old value
// back when their subtree is done.
struct SRenderTreeContext
{
    ISceneContext* sceneContext = nullptr;
    // The current transformation, column-major.
    tmmath::matrix4r transform = tmmath::IdentityMatrix;
    // The visible area in the coordinates of the visited node (min x, min y, max x, max y);
    // empty at the start.
    float visibleRect[4] = {tmmath::hardfloat::real32_t::Max, tmmath::hardfloat::real32_t::Max,
                            -tmmath::hardfloat::real32_t::Max, -tmmath::hardfloat::real32_t::Max};
    // Makes render-dependent textures and rasters.
    CRenderTree* renderTree = nullptr;
    // The output list: material render nodes are appended here.
    CSpecialRenderNodeList* renderList = nullptr;
    // The material render node the nodes below are drawn with.
    IMaterialRenderNode* currentMaterial = nullptr;
    // Where geometry below appends its vertex render nodes.
    CVertexRenderNodeList* vertexList = nullptr;
    // The primitive list of the last appended vertex render node.
    CPrimitiveRenderNodeList* primitiveList = nullptr;
    // Where icons below append their vertex render nodes.
    CVertexRenderNodeList* rasterList = nullptr;
    // Depth-test request for alpha-colour materials.
    std::uint8_t depthTest = 0;
    // The texture set of the directional icon size in force for the children.
    STextureStream* directionalTextures = nullptr;
};

} // namespace tmrender
} // namespace tme
