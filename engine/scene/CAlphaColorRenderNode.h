#pragma once

#include "engine/scene/IMaterialRenderNode.h"

#include <cstdint>

namespace tme {
namespace tmrender {

// The material of line and area symbols (program 0): a line width, a colour table, premultiplied
// blending when some colour is translucent, and the depth settings the render pass asks for.
// With depth writing on (a smoothly appearing group) it draws opaque with depth test and writes.
class CAlphaColorRenderNode : public CListMaterialRenderNode
{
public:
    CAlphaColorRenderNode() = default;

    // As cloneForCustomOrder, but with a copy of the colours of its own.
    CAlphaColorRenderNode* clone() const override;
    // A new node with this node's settings and state key, sharing its colour stream.
    CAlphaColorRenderNode* cloneForCustomOrder() const override;
    void draw(IRender* renderer) override;
    std::int32_t getLineWidth() const override { return lineWidth; }
    // At least 1; a change clears the state key.
    void setLineWidth(std::int32_t width) override;

    // Store the setting; a change clears the state key.
    void setDepthTested(std::uint8_t request);
    void setOpaqueDepthWrite(std::uint8_t writing);

    std::int32_t lineWidth = 1;
    bool needsBlending = true;
    std::uint8_t depthTested = 0;
    std::uint8_t opaqueDepthWrite = 0;

protected:
    void setUpSoftware(CBRRenderContext& context) override;
};

} // namespace tmrender
} // namespace tme
