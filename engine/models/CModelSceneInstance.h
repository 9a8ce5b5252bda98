#pragma once

#include "engine/io/tmMath.h"
#include "engine/scene/ICustomOrderRendering.h"
#include "engine/scene/ISceneNode.h"

#include <boost/intrusive_ptr.hpp>

#include <vector>

namespace tme {
namespace tmrender {

class CModelMaterialSceneNode;
class CModelNode;
class CModelNodeRenderNode;
class CModelScene;
class CModelSceneRenderNode;
class CSpecialRenderNodeList;

// The saved view of a render-tree scope: the context's transform and visible rectangle.
struct SModelScopeView
{
    tmmath::matrix4r transform;
    float visibleRect[4];
};

// One placement of a model in the scene graph: the shared model, its world matrix, one material
// node per material, and below it the node instances mirroring the model's node tree (or, for a
// model without nodes, the mesh nodes of all its meshes). In a render pass it appends its render
// node to the pass's list and opens a scope in its own coordinates, where the visible rectangle
// culls the meshes; a tap is tested in those coordinates too. Drawing thread only.
class CModelSceneInstance : public ISceneNode, public ICustomOrderRendering
{
public:
    static constexpr std::uint32_t type_code = 0x500200;

    CModelSceneInstance(CModelScene* scene, const float* world);
    ~CModelSceneInstance() override;

    std::uint32_t typeCode() const override { return type_code; }
    ICustomOrderRendering* getCustomOrderRendering() override { return this; }
    const tmmath::matrix4r* getTransform() const override { return &world; }
    void constructRenderTree(SRenderTreeContext& context) override;
    bool hitTest(IIdentifyProcessor& processor) override;

    // The scope: materials get their textures, the render node (or, with `copy`, a new one sharing
    // its extras) goes last into the pass's list and takes the meshes' render nodes.
    void beginCustomOrder(SRenderTreeContext& context, bool copy) override;
    void endCustomOrder(SRenderTreeContext& context) override;
    void resetCustomOrder() override {}

    // The first material node whose material has that name; null when none.
    CModelMaterialSceneNode* findMaterialSceneNode(const char* name) const;

    boost::intrusive_ptr<CModelScene> scene;
    tmmath::matrix4r world;
    std::vector<boost::intrusive_ptr<CModelMaterialSceneNode>> materialNodes;
    CModelSceneRenderNode* renderNode; // one render-node count

private:
    SModelScopeView saved_;
};

// A model node in the scene graph: its mesh nodes first, then its child node instances. Its scope
// multiplies the node's matrix into the drawing and re-expresses the visible rectangle; a tap is
// tested in the node's coordinates.
class CModelNodeInstance : public ISceneNode, public ICustomOrderRendering
{
public:
    static constexpr std::uint32_t type_code = 0x400200;

    explicit CModelNodeInstance(CModelNode* node);
    ~CModelNodeInstance() override;

    std::uint32_t typeCode() const override { return type_code; }
    ICustomOrderRendering* getCustomOrderRendering() override { return this; }
    const tmmath::matrix4r* getTransform() const override { return &matrix_; }
    void constructRenderTree(SRenderTreeContext& context) override;
    bool hitTest(IIdentifyProcessor& processor) override;
    void beginCustomOrder(SRenderTreeContext& context, bool copy) override;
    void endCustomOrder(SRenderTreeContext& context) override;
    void resetCustomOrder() override {}

    boost::intrusive_ptr<CModelNode> modelNode;
    CModelNodeRenderNode* renderNode; // one render-node count

private:
    tmmath::matrix4r matrix_;
    CSpecialRenderNodeList* savedList_ = nullptr;
    SModelScopeView saved_;
};

} // namespace tmrender
} // namespace tme
