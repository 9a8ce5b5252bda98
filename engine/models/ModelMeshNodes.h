#pragma once

#include "engine/data/SharedStream.h"
#include "engine/render/IVertexAttribArray.h"
#include "engine/scene/CPrimitiveSetSceneNode.h"
#include "engine/scene/IGraphicsSceneNode.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ISpecialRenderNode.h"

#include <boost/intrusive_ptr.hpp>

#include <vector>

namespace tme {
namespace tmrender {

class CModelMesh;
class CModelOuterEdgesRenderNode;
class CModelPrimitive;

// The render node of one mesh instance: draws its children, the primitives' geometry nodes first
// and their outline nodes after them. With the mesh's shared vertices it first binds them through
// the renderer (their array made once) with back faces culled, or in software loads them into
// the vertex stage (projected with w, back faces culled for 3-D vertices).
class CModelMeshRenderNode : public ISpecialRenderNode, public CSpecialRenderNodeList
{
public:
    // `stream` may be null (the model reader's meshes have none).
    explicit CModelMeshRenderNode(SVertexStream* stream = nullptr) : vertexStream(stream) {}
    ~CModelMeshRenderNode() override;
    void clear() override { CSpecialRenderNodeList::clear(); }
    void draw(IRender* renderer) override;
    void drawSoftware(CBRRenderContext& context) override;

    StreamRef<SVertexStream> vertexStream;
    boost::intrusive_ptr<glesv2::IVertexAttribArray> vertexArray;
};

// One mesh of a model instance. While its footprint meets the visible rectangle and the view
// keeps clear of it (isVisibleAtScale) it appends its render node to the model's list and has
// its primitive nodes fill it in two passes (geometry, then outlines). A tap is tested against
// the mesh's faces (as 3-D geometry, within the box of its footprint and height range) once the
// node has an identity and the view keeps clear of it; its children are not tested.
// For the 3D phase it gives its footprint, height and their rectangle in the coordinates of the
// project (the transforms of its ancestors applied, special-matrix decorations left out).
class CModelMeshSceneNode : public IGraphicsSceneNode, public IProjectBoundRectSceneNode
{
public:
    static constexpr std::uint32_t type_code = 0xB10110;

    explicit CModelMeshSceneNode(CModelMesh* mesh);
    ~CModelMeshSceneNode() override;

    std::uint32_t typeCode() const override { return type_code; }
    void constructRenderTree(SRenderTreeContext& context) override;
    bool hitTest(IIdentifyProcessor& processor) override;
    // The footprint's rectangle.
    tmmath::rect2r computeLocalBoundRect() override;
    // The rectangle with the mesh's lowest and highest z.
    void getBoundBox(float box[6]) override;
    bool is2D(bool) override { return false; }
    bool enumerateOwnPrimitives(IScenePrimitiveEnumerator* enumerator) override;
    SVertexStream* getVertexStream() override;
    void constructOwnRenderNodes(SRenderTreeContext&) override {}

    // True for an always visible mesh; otherwise true exactly when the viewport's clearance is
    // above the mesh's top carried into the project's coordinates (the transforms of the
    // ancestors applied, as the footprint's height is); a NaN gives false, no viewport true.
    bool isVisibleAtScale(const ISceneViewPort* viewport) const;

    bool computeFootprint() override;
    const std::vector<tmmath::vector2r>& getFootprint() const override { return footprint; }
    float getHeight() const override { return height; }
    tmmath::rect2r getProjectBoundRect() override { return footprintBounds; }

    boost::intrusive_ptr<CModelMesh> mesh;
    CModelMeshRenderNode* renderNode; // one render-node count
    std::vector<tmmath::vector2r> footprint;
    float height = 0.0f;
    tmmath::rect2r footprintBounds = LocalBoundRectSceneNode::emptyRect();
};

// One primitive of a mesh instance: the render node of its faces, appended in the geometry pass,
// and its outline render node, appended in the outline pass; both with its material's render
// node of this instance.
class CModelPrimitiveSceneNode : public ISceneNode
{
public:
    explicit CModelPrimitiveSceneNode(CModelPrimitive* primitive);
    ~CModelPrimitiveSceneNode() override;
    void constructRenderTree(SRenderTreeContext& context) override;

    boost::intrusive_ptr<CModelPrimitive> primitive;
    ISpecialRenderNode* geometryNode = nullptr;           // one render-node count
    CModelOuterEdgesRenderNode* outerEdgesNode = nullptr; // one render-node count, or none
};

} // namespace tmrender
} // namespace tme
