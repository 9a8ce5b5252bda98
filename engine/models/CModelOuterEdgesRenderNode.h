#pragma once

#include "engine/data/SharedStream.h"
#include "engine/models/CModelPrimitive.h"
#include "engine/render/IVertexAttribArray.h"
#include "engine/scene/ISpecialRenderNode.h"

#include <boost/intrusive_ptr.hpp>

#include <memory>

namespace tme {
namespace tmrender {

class IMaterialRenderNode;

// Draws the outline of one model primitive: line indices over the primitive's vertices, in the
// second colour of its material, depth-tested without depth writes, through the renderer or the
// software rasterizer. Nothing is drawn without an outline, and nothing when the material has
// fewer than two colours (a material always has its diffuse colour; the outline colour is the
// second). Without a material it draws in the current colour (the target's first in software).
class CModelOuterEdgesRenderNode : public ISpecialRenderNode
{
public:
    explicit CModelOuterEdgesRenderNode(SVertexStream* stream);
    ~CModelOuterEdgesRenderNode() override;

    // A copy of `record` (its index array copied), or none.
    void setOutline(const CGraphicsPrimitive* record);
    // Counts the new node before dropping the old one.
    void setMaterial(IMaterialRenderNode* node);
    // Its own copy of the vertices and of the outline; no material.
    CModelOuterEdgesRenderNode* clone() const override;
    void draw(IRender* renderer) override;
    void drawSoftware(CBRRenderContext& context) override;

    std::unique_ptr<SOwnedPrimitive> outline;
    StreamRef<SVertexStream> stream;
    IMaterialRenderNode* material = nullptr; // one render-node count
    boost::intrusive_ptr<glesv2::IVertexAttribArray> vertexBuffer;

private:
    // The colours to draw with and the colour number; false when the outline is not drawn.
    bool OutlineColour(SColorStream*& colours, int& index, SColorStream* fallback) const;
};

} // namespace tmrender
} // namespace tme
