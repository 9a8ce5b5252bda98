#pragma once

#include "engine/scene/ISpecialRenderNode.h"

#include <cstdint>

namespace tme {
namespace tmrender {

class SColorStream;
class STextureStream;

// The render-tree side of a material: sets the renderer state of a group once (line width,
// blending, depth, program, colours, textures) and draws under it the vertex render nodes routed
// into it and the special nodes appended to it. Streams handed in are counted by the node.
// Single-threaded, like every render node.
class IMaterialRenderNode : public ISpecialRenderNode
{
public:
    IMaterialRenderNode* clone() const override = 0;
    virtual std::int32_t getLineWidth() const = 0;
    virtual void setLineWidth(std::int32_t width) = 0;
    // The colour table; null when the kind keeps none.
    virtual SColorStream* getColorStream() const { return nullptr; }
    // False when the kind takes no colours (the stream is then not kept).
    virtual bool setColorStream(SColorStream* stream)
    {
        (void)stream;
        return false;
    }
    virtual STextureStream* getTextureStream() const { return nullptr; }
    // False when the kind takes no textures; a caller that made the stream for it destroys it.
    virtual bool setTextureStream(STextureStream* stream)
    {
        (void)stream;
        return false;
    }
    // The copy handed out for an out-of-order pass; a plain clone unless the kind shares more.
    virtual IMaterialRenderNode* cloneForCustomOrder() const { return clone(); }
    // Links `node` at the tail of the special list with one count, visible.
    virtual void appendSpecialNode(ISpecialRenderNode* node) = 0;
    // The list geometry below the material hands its vertex render nodes to; null without one.
    virtual CVertexRenderNodeList* getVertexList() { return nullptr; }
};

} // namespace tmrender
} // namespace tme
