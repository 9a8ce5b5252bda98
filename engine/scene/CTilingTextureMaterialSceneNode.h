#pragma once

#include "engine/scene/CMaterialSceneNode.h"
#include "engine/scene/ISurface.h"

#include <cstdint>
#include <vector>

namespace tme {
namespace tmrender {

// The material of areas filled with a repeated image whose texels follow the screen's dots (at
// textureScale 1 one texel covers one dot). Its render node is always a texture render node,
// blending when the low byte of the flags is 1; queued images become its textures at the next
// begin of the material.
class CTilingTextureMaterialSceneNode : public CMaterialSceneNode
{
public:
    struct PendingTexture
    {
        TInterface<ISurface> image;
        std::int32_t conversion;
        std::int32_t flags;
    };

    CTilingTextureMaterialSceneNode() = default;
    ~CTilingTextureMaterialSceneNode() override;

    // The material node's pass, then the texture-coordinate scale for the view.
    void constructRenderTree(SRenderTreeContext& context) override;
    // Converts queued images into the render node's texture stream, then begins as the material
    // node does.
    void beginCustomOrder(SRenderTreeContext& context, bool reentered) override;
    IMaterialRenderNode* createRenderNode(unsigned flags) override;

    // Queues an image with the two texture-creation parameters; its size becomes the tile size.
    void addTexture(ISurface* image, int conversion, int flags);

    std::vector<PendingTexture> pendingTextures;
    float textureSize[2] = {1.0f, 1.0f};
    float textureScale = 1.0f;
};

} // namespace tmrender
} // namespace tme
