#pragma once

#include "engine/render/CRenderNode.h"

namespace tme {
namespace tmrender {

class CBRRenderContext;
class IRender;

// A render node that draws itself, through the renderer or into the software render context.
class ISpecialRenderNode : public CRenderNode
{
public:
    // A new node of the same kind and settings without children; null when the kind has none.
    virtual ISpecialRenderNode* clone() { return nullptr; }
    virtual void draw(IRender* render) = 0;
    virtual void drawSoftware(CBRRenderContext& context) = 0;
    virtual void drawSoftwareWith(CBRRenderContext&, ISpecialRenderNode*) {}
    virtual void drawSoftwareNodes(CBRRenderContext&, CRenderNode*) {}
};

} // namespace tmrender
} // namespace tme
