#pragma once

#include "engine/data/SharedStream.h"
#include "engine/scene/IMaterialRenderNode.h"
#include "engine/scene/ISpecialRenderNode.h"
#include "engine/scene/SColorStream.h"

#include <memory>

namespace tme {
namespace tmrender {

// Draws the render nodes under it with one model matrix applied first (the node's matrix, then
// whatever the renderer had), restoring the renderer's matrix afterwards.
class CModelNodeRenderNode : public ISpecialRenderNode, public CSpecialRenderNodeList
{
public:
    explicit CModelNodeRenderNode(const float* matrix);
    ~CModelNodeRenderNode() override;

    // Releases the children; the list is empty afterwards.
    void clear() override { CSpecialRenderNodeList::clear(); }
    // The same matrix, no children.
    CModelNodeRenderNode* clone() const override;
    void draw(IRender* renderer) override;
    void drawSoftware(CBRRenderContext& context) override;

    tmmath::matrix4r matrix;
};

// The render node of a whole model instance: its matrix, its children, and an extras list that
// copies made for other passes may share (it goes with the last node holding it). The extras are
// not drawn by the node.
class CModelSceneRenderNode : public CModelNodeRenderNode
{
public:
    explicit CModelSceneRenderNode(const float* matrix);
    ~CModelSceneRenderNode() override;

    // Releases the children, then the extras.
    void clear() override;
    // The same matrix, no children, and a new extras list of copies of the extras (an extra that
    // gives no copy is left out).
    CModelSceneRenderNode* clone() const override;
    // The same matrix, no children, this node's extras list.
    CModelSceneRenderNode* cloneSharingExtras() const;

    std::shared_ptr<CSpecialRenderNodeList> extras;
};

// The drawing state of one model material: premultiplied blending (on while a colour is not
// opaque), depth test and writes, polygon offset, its textures and colours. It draws nothing
// itself, and nothing on the software path: each geometry render node applies it first.
class CModelMaterialRenderNode : public IMaterialRenderNode
{
public:
    CModelMaterialRenderNode() = default;
    ~CModelMaterialRenderNode() override;

    // Copies of both streams (the same textures, new colours); line width 1.
    CModelMaterialRenderNode* clone() const override;
    void draw(IRender* renderer) override;
    void drawSoftware(CBRRenderContext&) override {}
    std::int32_t getLineWidth() const override { return lineWidth; }
    void setLineWidth(std::int32_t width) override { lineWidth = width; }
    SColorStream* getColorStream() const override { return colors.get(); }
    bool setColorStream(SColorStream* stream) override;
    STextureStream* getTextureStream() const override { return textures.get(); }
    bool setTextureStream(STextureStream* stream) override;
    // Model materials hold no render nodes.
    void appendSpecialNode(ISpecialRenderNode*) override {}

    std::int32_t lineWidth = 1;
    StreamRef<SColorStream> colors;
    StreamRef<STextureStream> textures;
};

} // namespace tmrender
} // namespace tme
