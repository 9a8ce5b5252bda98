#include "engine/labels/CMapLabelMaterialRenderNode.h"

#include "engine/labels/CLabelRenderNode.h"
#include "engine/render/IRender.h"
#include "engine/render/software/CBRFrameBuffer.h"
#include "engine/scene/CBRRenderContext.h"
#include "engine/scene/CTextureFont.h"

namespace tme {
namespace tmrender {

namespace {

// Blend factor codes of the renderer: one, one minus source alpha (premultiplied colours).
constexpr int BlendOne = 8;
constexpr int BlendOneMinusSourceAlpha = 3;
// The text programs: one texture (no halo), two textures (text and halo).
constexpr int TextProgram = 4;
constexpr int TextWithHaloProgram = 5;

// A software texture over the font's glyph image when it holds one byte a texel, rows of width
// bytes; null otherwise.
TInterface<CBRTexture> glyphTexture(const CTextureFont* font)
{
    if (!font)
        return nullptr;
    const TInterface<ISurface> image = font->getImage();
    if (!image || image->getBytesPerPixel() != 1 || image->getPitch() != unsigned(image->getSize().x))
        return nullptr;
    return TInterface<CBRTexture>(new CBRTexture(image.get()));
}

// Points the span program at level 0 of `texture`; false when it has no usable pixels.
bool bindGlyphTexture(CBRPSPATMCI& program, const CBRTexture& texture)
{
    if (texture.levelCount() < 1)
        return false;
    ISurface* image = texture.getLevel(0);
    if (!image)
        return false;
    program.texels = static_cast<const std::uint8_t*>(image->lock());
    image->unlock();
    program.textureWidth = std::uint32_t(image->getSize().x);
    program.textureHeight = std::uint32_t(image->getSize().y);
    return program.texels != nullptr;
}

// The font's GL texture; the font itself is kept by its symbol and only gains its texture.
TInterface<ITexture2d> glTexture(const CTextureFont* font, IRender* render)
{
    return const_cast<CTextureFont*>(font)->getTexture(render);
}

void blankCorner(const CTextureFont* font, float corner[2])
{
    corner[0] = corner[1] = 0.0f;
    if (!font)
        return;
    const std::vector<float> uv = font->getBlankUV();
    corner[0] = uv[0];
    corner[1] = uv[1];
}

} // namespace

void CMapLabelMaterialRenderNode::setup(const SLabelMaterialStyle& style)
{
    font = style.font;
    fontScale = style.size;
    referenceScale = style.referenceScale;
    letterSpacing = style.letterSpacing;
    lineHeight = style.lineHeight;
    offset = style.offset;
    haloFont = style.haloFont;
    blankCorner(font, fontBlank);
    blankCorner(haloFont ? haloFont : font, haloBlank);
    if (style.colors)
        setColorStream(style.colors.get());
    // Both are made before either is replaced, so a failure keeps the previous textures.
    TInterface<CBRTexture> text = glyphTexture(font);
    TInterface<CBRTexture> halo = glyphTexture(haloFont);
    fontTexture.swap(text);
    haloTexture.swap(halo);
}

float CMapLabelMaterialRenderNode::glyphScale(const float& currentScale) const
{
    if (referenceScale == 0.0f)
        return fontScale * PixelMetres;
    if (currentScale == 0.0f)
        return 0.0f;
    return referenceScale * (fontScale * PixelMetres) / currentScale;
}

ISpecialRenderNode* CMapLabelMaterialRenderNode::clone() const
{
    auto* copy = new CMapLabelMaterialRenderNode;
    if (colors) {
        StreamRef<SColorStream> own(
            new SColorStream(std::vector<std::uint32_t>(colors->data, colors->data + colors->count)));
        copy->setColorStream(own.get());
    }
    copy->font = font;
    copy->haloFont = haloFont;
    copy->referenceScale = referenceScale;
    copy->letterSpacing = letterSpacing;
    copy->lineHeight = lineHeight;
    copy->fontScale = fontScale;
    copy->stateKey = stateKey;
    std::copy(fontBlank, fontBlank + 2, copy->fontBlank);
    std::copy(haloBlank, haloBlank + 2, copy->haloBlank);
    return copy;
}

template <typename Visit>
void CMapLabelMaterialRenderNode::forEachLabel(Visit&& visit) const
{
    labels.forEach([&visit](CRenderNode& node) {
        if (node.hidden)
            return;
        if (auto* label = dynamic_cast<CLabelRenderNode*>(&node))
            visit(*label);
    });
}

void CMapLabelMaterialRenderNode::draw(IRender* render)
{
    if (!render || !font)
        return;
    if (stateKey != render->renderStateHash()) {
        render->setLineWidth(1);
        render->setBlendEnabled(true);
        render->setBlendFunc(BlendOne, BlendOneMinusSourceAlpha);
        render->setDepthMode(0);
        render->setPolygonOffsetEnabled(false);
        render->setCullMode(0);
        render->renderState();
        stateKey = render->renderStateHash();
    }
    render->setColorStream(colors.get());
    {
        // The textures are the fonts'; the references taken here go at the end of the block.
        const TInterface<ITexture2d> text = glTexture(font, render);
        if (haloFont) {
            const TInterface<ITexture2d> halo = glTexture(haloFont, render);
            render->bindTexture(text.get(), 0);
            render->bindTexture(halo.get(), 1);
            render->useProgram(TextWithHaloProgram);
        } else {
            render->bindTexture(text.get(), 0);
            render->useProgram(TextProgram);
        }
    }
    forEachLabel([render](CLabelRenderNode& label) { label.draw(render); });
    render->restoreShaderMatrix();
}

void CMapLabelMaterialRenderNode::drawSoftware(CBRRenderContext& context)
{
    CBRFrameBuffer* target = context.currentTarget();
    if (!target || !fontTexture || !colors || colors->count == 0 || labels.empty())
        return;
    CBRPSPATMCI program;
    program.setUp(*target, colors.get());
    program.colourIndex = -1;
    if (haloTexture && bindGlyphTexture(program, *haloTexture) && program.selectColour(1))
        forEachLabel([&](CLabelRenderNode& label) { label.drawSoftwareHalo(context, stage_, program); });
    if (bindGlyphTexture(program, *fontTexture) && program.selectColour(0))
        forEachLabel([&](CLabelRenderNode& label) { label.drawSoftwareText(context, stage_, program); });
}

} // namespace tmrender
} // namespace tme
