#pragma once

#include "engine/scene/IGraphicsSceneNode.h"

#include <cstdint>

namespace tme {
namespace tmrender {

class CPrimitiveRenderNode;
class CVertexRenderNode;
class IRasterMaterial;
class ITexture2d;

// The icon-material interface of a node whose type code is exactly the icon material's or the
// icon-with-caption material's; null otherwise (also for null).
IRasterMaterial* rasterMaterialOf(ISceneNode* node);

// One icon standing at a point of the map plane: a one-vertex render node (the position, the
// icon's index among its material's textures, its own scale) and a points primitive over it.
// The image, size and anchor belong to the nearest icon material above the node. Without
// setRaster the node links, draws, identifies and enumerates nothing. The icon is culled and
// identified on the screen: its image times its scale, placed by the image's hotspot on the
// projected position. An icon outside every icon material, or whose material has no texture for
// its index, is neither drawn nor identified. One thread at a time.
class CRasterSceneNode : public IGraphicsSceneNode
{
public:
    static constexpr std::uint32_t type_code = 0x700110;

    CRasterSceneNode() = default;
    ~CRasterSceneNode() override;

    std::uint32_t typeCode() const override { return type_code; }
    // The position's stream and point, unless the node is hidden (0xf); the children are not
    // visited.
    void linkRenderNodes(boost::shared_ptr<ISceneLinker>& linker) override;
    // The icon's point first (a stop ends the walk), then the children.
    bool enumeratePrimitives(IScenePrimitiveEnumerator* enumerator) override;
    // Drops the GPU objects of the render nodes, then the inherited clean-up.
    void releaseRenderResources() override;
    bool enumerateOwnPrimitives(IScenePrimitiveEnumerator* enumerator) override;
    SVertexStream* getVertexStream() override;
    // Appends the render node to the context's raster list, and the point to the render node,
    // when a corner of the icon lies on the screen.
    void constructOwnRenderNodes(SRenderTreeContext& context) override;
    // The processor's icon test on the screen; the hit is reported with object type 0 whatever
    // the node's own type.
    bool identifySelf(IIdentifyProcessor& processor) override;

    // The material's texture for the icon's index; null without render node, icon material or
    // such a texture.
    ITexture2d* getTexture();
    // The render node's scale times the material's scale factor; 1 without either.
    float getScale();

    // Places the icon at (x, y) showing the material's texture `textureIndex`; replaces any
    // earlier render nodes.
    void setRaster(const tmmath::vector2r& position, std::int32_t textureIndex);
    // The icon's position; (0, 0) before setRaster.
    tmmath::vector2r getPosition() const;
    // Moves the icon in place; nothing before setRaster.
    void setPosition(float x, float y);

    CVertexRenderNode* renderNode = nullptr;        // one render-node count; null before setRaster
    CPrimitiveRenderNode* pointPrimitive = nullptr; // one render-node count; set with renderNode

private:
    void releaseRenderNodes();
    IRasterMaterial* rasterMaterial();
};

} // namespace tmrender
} // namespace tme
