#pragma once

#include "engine/scene/IMaterialRenderNode.h"

#include <cstdint>

namespace tme {
namespace tmrender {

// The material of areas filled with a repeated texture: the tiling textures (counted), a colour
// table, a texture-coordinate scale and premultiplied blending when asked for at construction.
class CTextureRenderNode : public CListMaterialRenderNode
{
public:
    explicit CTextureRenderNode(int blend) : blend(blend != 0) {}
    ~CTextureRenderNode() override;

    // A new node with the blending flag, a copy of the colours, the same textures (shared), the
    // texture scale and the state key; no children.
    CTextureRenderNode* clone() const override;
    // Sets the blending state on a key mismatch, binds the textures with their scale and the
    // colour table, then draws the visible vertex and special nodes.
    void draw(IRender* renderer) override;
    std::int32_t getLineWidth() const override { return 1; }
    void setLineWidth(std::int32_t) override {}
    STextureStream* getTextureStream() const override { return textures; }
    bool setTextureStream(STextureStream* stream) override;
    void setTextureScale(float sx, float sy)
    {
        textureScale[0] = sx;
        textureScale[1] = sy;
    }

    bool blend;
    STextureStream* textures = nullptr; // counted
    float textureScale[2] = {1.0f, 1.0f};

protected:
    void setUpSoftware(CBRRenderContext& context) override;
};

} // namespace tmrender
} // namespace tme
