#pragma once

#include "engine/scene/IMaterialRenderNode.h"

#include <cstdint>

namespace tme {
namespace tmrender {

class ITexture2d;

// The material of icons (program 1): a texture stream holding the icon images of all sizes, the
// index of the size in force (`textureIndexBase`, to which each icon adds its own
// `textureIndex`) and the whole-number magnification chosen with it. Icons are tinted with the
// first colour of the colour table (opaque white without one). An index outside the texture
// stream gives no texture.
class CRasterMaterialRenderNode : public CListMaterialRenderNode
{
public:
    // Starts with an empty colour stream of its own and no textures.
    explicit CRasterMaterialRenderNode(std::int32_t textureIndexBase);
    ~CRasterMaterialRenderNode() override;

    // A new node with the index base, a copy of the colours, the same texture stream (shared),
    // the scale factor and the state key; line width 1 and no children.
    CRasterMaterialRenderNode* clone() const override;
    // Sets the blending state on a key mismatch, program 1, then per icon its texture, tint and
    // scale whenever the icon's texture or scale differs from the previous icon's.
    void draw(IRender* renderer) override;
    // Blends the icons into the context's frame buffer; icons without a software image are left
    // out.
    void drawSoftware(CBRRenderContext& context) override;
    void drawSoftwareNodes(CBRRenderContext& context, CRenderNode* first) override;
    std::int32_t getLineWidth() const override { return lineWidth; }
    // Stored only: icons are drawn without lines.
    void setLineWidth(std::int32_t width) override;
    STextureStream* getTextureStream() const override { return textures; }
    // Null means no textures.
    bool setTextureStream(STextureStream* stream) override;

    // The texture of an icon with `textureIndex`; null when the index falls outside the stream.
    ITexture2d* textureFor(std::int32_t textureIndex) const;

    std::int32_t lineWidth = 1;
    STextureStream* textures = nullptr; // counted
    std::int32_t textureIndexBase;
    float scaleFactor = 1.0f;

private:
    void drawSprites(CBRRenderContext& context, CRenderNode* first);
};

} // namespace tmrender
} // namespace tme
