#pragma once

#include "engine/scene/IMaterialRenderNode.h"

#include <cstdint>

namespace tme {
namespace tmrender {

// The material of opaque coloured geometry: line width and a colour table, no blending, no
// depth test, program 0.
class CSolidColorRenderNode : public CListMaterialRenderNode
{
public:
    CSolidColorRenderNode() = default;

    // A new node with a copy of the colours, the line width and the state key; no children.
    CSolidColorRenderNode* clone() const override;
    // Sets the state when the renderer's key differs from the one seen after the last set-up,
    // then the colour table and program 0, then the visible vertex and special nodes.
    void draw(IRender* renderer) override;
    std::int32_t getLineWidth() const override { return lineWidth; }
    void setLineWidth(std::int32_t width) override;

    std::int32_t lineWidth = 1;

protected:
    void setUpSoftware(CBRRenderContext& context) override;
};

} // namespace tmrender
} // namespace tme
