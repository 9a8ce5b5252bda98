#include "engine/scene/CTextureTextRenderNode.h"

#include "engine/scene/CTextureFontRenderNode.h"
#include "engine/scene/TextAlignment.h"

#include <algorithm>
#include <limits>

namespace tme {
namespace tmrender {

namespace {

std::int32_t clampDots(std::int64_t value)
{
    return std::int32_t(std::min<std::int64_t>(std::max<std::int64_t>(value, std::numeric_limits<std::int32_t>::min()),
                                               std::numeric_limits<std::int32_t>::max()));
}

// The whole-dot shift of a side for an alignment code: half (rounded up) for 1, all for 2,
// none for any other code.
std::int64_t alignmentShift(std::int32_t code, std::int32_t side)
{
    if (code == 1)
        return (std::int64_t(side) + 1) >> 1;
    return code == 2 ? side : 0;
}

} // namespace

CTextureTextRenderNode::CTextureTextRenderNode(const std::wstring& text, std::int32_t providerId, std::int32_t hAlign,
                                               std::int32_t vAlign, ISurface* surface, const tmmath::vector3r& anchor,
                                               const boost::shared_ptr<ParameterScaleFactor>& scaleFactor)
    : CTextRenderNode(text, providerId, hAlign, vAlign), surface(surface), anchor(anchor), scaleFactor(scaleFactor)
{
    if (surface) {
        width = surface->getSize().x;
        height = surface->getSize().y;
    }
}

CTextureTextRenderNode::~CTextureTextRenderNode()
{
    for (CTextureFontRenderNode* provider : registrations_)
        provider->forgetNode(this);
}

tmmath::vector2r CTextureTextRenderNode::project(const float* m) const
{
    const float x = anchor.x, y = anchor.y;
    const float z = anchor.z * (scaleFactor ? scaleFactor->value : 1.0f);
    const float w = m[3] * x + m[7] * y + m[11] * z + m[15];
    const float sx = m[0] * x + m[4] * y + m[8] * z + m[12];
    const float sy = m[1] * x + m[5] * y + m[9] * z + m[13];
    if (w == tmmath::hardfloat::real32_t::One)
        return {sx, sy};
    const float q = w == 0.0f ? tmmath::hardfloat::real32_t::Max : 1.0f / w;
    return {sx * q, sy * q};
}

void CTextureTextRenderNode::drawSoftwareText(const SoftwareTextContext& context) const
{
    if (!surface || context.target == nullptr || context.screenTransform == nullptr)
        return;
    const tmmath::vector2r ndc = project(context.modelViewProjection.m);
    const float* st = context.screenTransform;
    const float x0 = st[1] + st[0] * ndc.x;
    const float y0 = st[3] + st[2] * ndc.y;
    const std::int64_t x = std::int64_t(toIntHalfAway(screenOffset.x)) + toIntHalfAway(x0) -
                           alignmentShift(hAlign, width) + context.px;
    const std::int64_t y = std::int64_t(toIntHalfAway(screenOffset.y)) + toIntHalfAway(y0) -
                           alignmentShift(vAlign, height) + context.py;
    const tmmath::CPremultipliedColor tint{context.tint ? *context.tint : 0xFFFFFFFFu};
    surface->blendTo(context.target, {clampDots(x), clampDots(y)}, {0, 0, width, height}, &tint);
}

} // namespace tmrender
} // namespace tme
