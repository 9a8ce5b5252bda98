#pragma once

#include "engine/scene/IMaterialRenderNode.h"

#include <cstdint>

namespace tme {
namespace tmrender {

// The material of polygonal lines (program 7): premultiplied blending on the GPU, a colour table,
// a fixed width of one dot; software rendering blends only when some colour is translucent.
class CPolygonalLineMaterialRenderNode : public CListMaterialRenderNode
{
public:
    CPolygonalLineMaterialRenderNode() = default;

    // As cloneForCustomOrder, but with a copy of the colours of its own.
    CPolygonalLineMaterialRenderNode* clone() const override;
    // A new node sharing this node's colour stream (when it holds colours) and its state key.
    CPolygonalLineMaterialRenderNode* cloneForCustomOrder() const override;
    void draw(IRender* renderer) override;
    std::int32_t getLineWidth() const override { return 1; }
    // Ignored: polygonal lines carry their width in their geometry.
    void setLineWidth(std::int32_t) override {}

    bool needsBlending = true;

protected:
    void setUpSoftware(CBRRenderContext& context) override;
};

} // namespace tmrender
} // namespace tme
