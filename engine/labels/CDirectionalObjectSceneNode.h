#pragma once

#include "engine/scene/CScaleTransformSceneNode.h"

#include <cstdint>

namespace tme {
namespace tmrender {

class CRasterMaterialRenderNode;
class ITexture2d;

// The object node of a direction-oriented symbol: a position and an optional rotation. Below a
// material that supplies direction textures it draws its subtree under an icon material of its
// own, showing texture k of n when its x axis points within half a sector of k × 360 / n degrees
// counter-clockwise from screen right. Without direction textures it is a plain scale-transform
// node. Scene thread only.
class CDirectionalObjectSceneNode : public CScaleTransformSceneNode
{
public:
    CDirectionalObjectSceneNode(bool followScale, bool globalScale);
    ~CDirectionalObjectSceneNode() override;

    void constructRenderTree(SRenderTreeContext& context) override;
    // While it shows an icon, identifies its subtree with that icon as the processor's raster
    // (put back afterwards); without one it identifies nothing. Never a hit of its own: false.
    bool hitTest(IIdentifyProcessor& processor) override;

    // The icon material of the last build with direction textures; null otherwise.
    CRasterMaterialRenderNode* rasterNode() const { return rasterNode_; }

private:
    void releaseRasterNode();
    // The texture the icon material shows; null without one.
    ITexture2d* shownTexture() const;

    CRasterMaterialRenderNode* rasterNode_ = nullptr; // one render-node count
};

// The texture shown for a screen direction of `radians` (counter-clockwise from screen right)
// among `count` directions: 0 for no textures or a direction that is not a number.
std::int32_t directionTextureIndex(float radians, std::int32_t count);

} // namespace tmrender
} // namespace tme
