#pragma once

#include "engine/io/tmMath.h"
#include "engine/render/CRenderNode.h"

namespace tme {
namespace tmrender {

class CPrimitiveRenderNode;
class CVertexRenderNode;
class ISceneViewPort;

// The scene a render pass draws, as its nodes reach it.
class ISceneContext
{
public:
    virtual ~ISceneContext() = default;
    // The viewport the scene is drawn in; null before the scene has one.
    virtual ISceneViewPort* getViewPort() const = 0;
};

// What a render pass hands to the nodes it walks.
struct SRenderTreeContext
{
    ISceneContext* sceneContext = nullptr;
    // The visible area in the coordinates of the visited node (min x, min y, max x, max y);
    // empty at the start.
    float visibleRect[4] = {tmmath::hardfloat::real32_t::Max, tmmath::hardfloat::real32_t::Max,
                            -tmmath::hardfloat::real32_t::Max, -tmmath::hardfloat::real32_t::Max};
    // Where geometry nodes append their vertex render nodes; null when nothing collects them.
    CRenderNodeList<CVertexRenderNode>* vertexList = nullptr;
    // The primitive list of the vertex render node appended last.
    CRenderNodeList<CPrimitiveRenderNode>* primitiveList = nullptr;
    // Where raster nodes append their vertex render nodes.
    CRenderNodeList<CVertexRenderNode>* rasterList = nullptr;
};

} // namespace tmrender
} // namespace tme
