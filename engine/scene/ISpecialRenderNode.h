#pragma once

#include "engine/render/CRenderNode.h"
#include "engine/render/CVertexRenderNode.h"

namespace tme {
namespace tmrender {

class CBRRenderContext;
class IRender;

// A render node with drawing entry points of its own (material, matrix, text, label and model
// render nodes): it sets its state on the renderer or the software context and draws its
// children, skipping hidden ones. Single-threaded, like every render node.
class ISpecialRenderNode : public CRenderNode
{
public:
    // A new node of the same kind and settings without children; null when the kind has no copy.
    virtual ISpecialRenderNode* clone() const { return nullptr; }
    virtual void draw(IRender* renderer) = 0;
    virtual void drawSoftware(CBRRenderContext& context) = 0;
    // A node without a material of its own applies its state and lets `material` draw its
    // children; nothing in the base.
    virtual void drawSoftwareWith(CBRRenderContext& context, ISpecialRenderNode* material)
    {
        (void)context;
        (void)material;
    }
    // A material draws the chain from `first` along `next` with its own state; nothing in the base.
    virtual void drawSoftwareNodes(CBRRenderContext& context, CRenderNode* first)
    {
        (void)context;
        (void)first;
    }
};

using CVertexRenderNodeList = CRenderNodeList<CVertexRenderNode>;
using CSpecialRenderNodeList = CRenderNodeList<ISpecialRenderNode>;

} // namespace tmrender
} // namespace tme
