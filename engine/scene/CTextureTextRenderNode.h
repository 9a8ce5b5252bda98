#pragma once

#include "engine/scene/CSysMemSurface.h"
#include "engine/scene/CTextRenderNode.h"
#include "engine/scene/ITextRenderNodeProvider.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace tme {
namespace tmrender {

class CBRRenderContext;
class CTextureFontRenderNode;

// What the software drawing of one provider's texts shares: the transform to clip space, the
// target and its screen transform, the tint and the provider's offset in dots.
struct SoftwareTextContext
{
    tmmath::matrix4r modelViewProjection;
    ISurface* target = nullptr;
    const float* screenTransform = nullptr; // half width, centre x, half height, centre y
    const std::uint32_t* tint = nullptr;
    CBRRenderContext* renderContext = nullptr;
    std::int32_t px = 0;
    std::int32_t py = 0;
};

// One label text of a bitmap-font provider: the rasterized text (premultiplied ARGB, kept while
// the node is registered with a provider), its size, the label point and where the text lies in
// the provider's atlas. The node and the providers it is registered with know each other, so
// that neither keeps a pointer to the other once it is gone. Render-side thread only.
class CTextureTextRenderNode : public CTextRenderNode
{
public:
    CTextureTextRenderNode(const std::wstring& text, std::int32_t providerId, std::int32_t hAlign,
                           std::int32_t vAlign, ISurface* surface, const tmmath::vector3r& anchor,
                           const boost::shared_ptr<ParameterScaleFactor>& scaleFactor);
    ~CTextureTextRenderNode() override;

    void releaseRendererResources() override {}
    void setScreenOffset(const tmmath::vector2r& offset) override { screenOffset = offset; }

    // The label point through the column-major transform `m` in normalized device coordinates,
    // its height scaled by the scale factor; no division when w is exactly 1, a w of 0 divides by
    // the largest float instead.
    tmmath::vector2r project(const float* m) const;
    // Blends the text at its screen place into the context's target, tinted; nothing without a
    // surface.
    void drawSoftwareText(const SoftwareTextContext& context) const;

    TInterface<ISurface> surface;
    std::int32_t width = 0;
    std::int32_t height = 0;
    tmmath::vector3r anchor;
    boost::shared_ptr<ParameterScaleFactor> scaleFactor;
    tmmath::vector2r screenOffset{0, 0};
    float texRect[4] = {0, 0, 0, 0}; // left, top, right, bottom in the atlas

private:
    friend class CTextureFontRenderNode;
    std::vector<CTextureFontRenderNode*> registrations_; // the providers whose `registered` holds this node
};

} // namespace tmrender
} // namespace tme
