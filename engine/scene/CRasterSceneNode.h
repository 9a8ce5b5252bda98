#pragma once

#include "engine/scene/IGraphicsSceneNode.h"

#include <cstdint>

namespace tme {
namespace tmrender {

class CPrimitiveRenderNode;
class CVertexRenderNode;

// One icon standing at a point of the map plane: a one-vertex render node (the position, the
// icon's index among its material's textures, its own scale) and a points primitive over it.
// The image, size and anchor belong to the nearest icon material above the node. Without
// setRaster the node links and enumerates nothing. Drawing and identification work in screen
// space from the material's image and the viewport's projection, which this node does not reach
// yet: it adds no render nodes and is never identified. One thread at a time.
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
    // Adds nothing (see above).
    void constructOwnRenderNodes(SRenderTreeContext& context) override;
    // False: the map-plane shape tests do not apply to icons (see above).
    bool identifySelf(IIdentifyProcessor& processor) override;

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
};

} // namespace tmrender
} // namespace tme
