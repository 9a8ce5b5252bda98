#pragma once

#include "engine/scene/ISceneNode.h"
#include "engine/scene/ISpecialRenderNode.h"

#include <boost/intrusive_ptr.hpp>

namespace tme {
namespace tmrender {

class CModelMesh;
class CModelOuterEdgesRenderNode;
class CModelPrimitive;

// The render node of one mesh instance: draws its children, the primitives' geometry nodes first
// and their outline nodes after them.
class CModelMeshRenderNode : public ISpecialRenderNode, public CSpecialRenderNodeList
{
public:
    ~CModelMeshRenderNode() override;
    void clear() override { CSpecialRenderNodeList::clear(); }
    void draw(IRender* renderer) override;
    void drawSoftware(CBRRenderContext& context) override;
};

// One mesh of a model instance. While its footprint meets the visible rectangle it appends its
// render node to the model's list and has its primitive nodes fill it in two passes (geometry,
// then outlines).
class CModelMeshSceneNode : public ISceneNode
{
public:
    explicit CModelMeshSceneNode(CModelMesh* mesh);
    ~CModelMeshSceneNode() override;
    void constructRenderTree(SRenderTreeContext& context) override;

    boost::intrusive_ptr<CModelMesh> mesh;
    CModelMeshRenderNode* renderNode; // one render-node count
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
