#pragma once

#include "engine/io/tmMath.h"

#include <cstdint>

namespace tme {
namespace tmrender {

class CPrimitiveRenderNodeList;
class CRenderTree;
class CSpecialRenderNodeList;
class CVertexRenderNodeList;
class IMaterialRenderNode;
class ISceneViewPort;
class STextureStream;
namespace labeling {
class IPlacementTree;
}

// The scene a render pass draws, as its nodes reach it.
class ISceneContext
{
public:
    virtual ~ISceneContext() = default;
    // The viewport the scene is drawn in; null before the scene has one.
    virtual ISceneViewPort* getViewPort() const = 0;
};

// The record the render and label passes carry down the tree. The scene root makes a fresh one
// for each pass; a node that changes a field puts the old value back when its subtree is done.
// Pointers are not owned.
struct SRenderTreeContext
{
    // The scene being built; project nodes set it.
    ISceneContext* sceneContext = nullptr;
    // The current transformation, column-major.
    tmmath::matrix4r transform = tmmath::IdentityMatrix;
    // The visible area (min x, min y, max x, max y) in the coordinates of the node being
    // visited; empty until a node below sets it from its viewport.
    float visibleRect[4] = {tmmath::hardfloat::real32_t::Max, tmmath::hardfloat::real32_t::Max,
                            -tmmath::hardfloat::real32_t::Max, -tmmath::hardfloat::real32_t::Max};
    // Makes render-dependent textures and rasters.
    CRenderTree* renderTree = nullptr;
    // Where material render nodes are appended; the render tree's own list in a render pass.
    CSpecialRenderNodeList* renderList = nullptr;
    // The material render node the nodes below are drawn with.
    IMaterialRenderNode* currentMaterial = nullptr;
    // Where geometry children append their vertex render nodes.
    CVertexRenderNodeList* vertexList = nullptr;
    // The primitive list of the last appended vertex render node.
    CPrimitiveRenderNodeList* primitiveList = nullptr;
    // Where raster children append their vertex render nodes.
    CVertexRenderNodeList* rasterList = nullptr;
    // The 3-D model nodes' render list for model meshes and their pass number.
    CSpecialRenderNodeList* modelRenderList = nullptr;
    std::int32_t modelPass = 0;
    // Depth-test request handed to alpha-colour render nodes.
    std::uint8_t depthTest = 0;
    // The directional icon textures in force for the children.
    STextureStream* directionalTextures = nullptr;
    // The label placement tree of a labelling pass; null in render passes.
    labeling::IPlacementTree* labelTree = nullptr;
};

} // namespace tmrender
} // namespace tme
