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

// The common part of the material render nodes that draw lists: a colour table (counted), the
// vertex render nodes routed in and the special nodes appended, each list holding one count on
// its nodes.
class CListMaterialRenderNode : public IMaterialRenderNode, public CVertexRenderNodeList
{
public:
    CListMaterialRenderNode() = default;
    CListMaterialRenderNode(const CListMaterialRenderNode&) = delete;
    CListMaterialRenderNode& operator=(const CListMaterialRenderNode&) = delete;
    ~CListMaterialRenderNode() override;

    // Releases the vertex list, then the special list; each node is unlinked and cleared first.
    void clearChildren() override;
    void appendSpecialNode(ISpecialRenderNode* node) override;
    CVertexRenderNodeList* getVertexList() override { return this; }
    SColorStream* getColorStream() const override { return colors; }
    bool setColorStream(SColorStream* stream) override;
    // The kind's software state, then the visible vertex nodes, then the visible special nodes,
    // which get this material to draw their children.
    void drawSoftware(CBRRenderContext& context) override;
    // The kind's software state, then the visible vertex nodes of the chain from `first`.
    void drawSoftwareNodes(CBRRenderContext& context, CRenderNode* first) override;

    SColorStream* colors = nullptr;
    CSpecialRenderNodeList specialNodes;

protected:
    // Puts the kind's line width, blending, depth test and colour table into the context.
    virtual void setUpSoftware(CBRRenderContext& context) { (void)context; }
    // draw of every visible vertex node, first to last.
    void drawVertexNodes(IRender* renderer);
    // draw of every visible special node, first to last.
    void drawSpecialNodes(IRender* renderer);
    // The software road of the children under the state already in `context`: the visible vertex
    // nodes of the chain from `first`, then (for the own lists) the visible special nodes, which
    // get this material to draw their children.
    static void drawSoftwareChain(CBRRenderContext& context, CRenderNode* first);
    void drawSoftwareSpecials(CBRRenderContext& context);
};

// Whether some colour of `colours` (may be null) has an alpha byte below 0xFF.
bool hasTranslucentColour(const SColorStream* colours);
// A new stream holding a copy of the colour words of `colours`; null when it holds none.
SColorStream* copyColours(const SColorStream* colours);

// Replaces the counted stream in `slot` by `stream` (may be null): one count on the new one,
// one less on the old one.
template <typename Stream>
void replaceCountedStream(Stream*& slot, Stream* stream)
{
    if (stream)
        stream->grab();
    if (slot)
        slot->drop();
    slot = stream;
}

} // namespace tmrender
} // namespace tme
