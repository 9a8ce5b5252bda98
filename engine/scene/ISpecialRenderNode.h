#pragma once

#include "engine/render/CRenderNode.h"
#include "engine/render/CVertexRenderNode.h"

namespace tme {
namespace tmrender {

class CBRRenderContext;
class IRender;

// A render node with drawing entry points of its own (material, matrix, text, label and model
// render nodes): the render tree draws a list of them every frame, through the renderer or into
// the software target. Single-threaded like every render node.
class ISpecialRenderNode : public CRenderNode
{
public:
    // A new node of the same kind with the same settings and no children; null here.
    virtual ISpecialRenderNode* clone() const { return nullptr; }
    // Sets the node's state on the renderer and draws its children, skipping hidden ones.
    virtual void draw(IRender* render) = 0;
    // The same into the software render context.
    virtual void drawSoftware(CBRRenderContext& target) = 0;
    // A node without a material of its own applies its state and has `material` draw its
    // children; nothing here.
    virtual void drawSoftwareWith(CBRRenderContext& target, ISpecialRenderNode* material)
    {
        (void)target;
        (void)material;
    }
    // A material node draws the chain from `first` along `next` with its own state; nothing here.
    virtual void drawSoftwareNodes(CBRRenderContext& target, CRenderNode* first)
    {
        (void)target;
        (void)first;
    }
};

class CSpecialRenderNodeList : public CRenderNodeList<ISpecialRenderNode>
{
};

// A special render node that draws a list of vertex render nodes under a matrix; the transform
// and world-matrix render nodes fill in how.
class CMatrixRenderNode : public ISpecialRenderNode, public CVertexRenderNodeList
{
public:
    // Releases the vertex render node list.
    void clear() override { CVertexRenderNodeList::clear(); }
};

} // namespace tmrender
} // namespace tme
