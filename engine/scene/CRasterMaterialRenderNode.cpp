#include "engine/scene/CRasterMaterialRenderNode.h"

#include "engine/render/IRender.h"
#include "engine/render/ITexture2d.h"
#include "engine/scene/CBRRenderContext.h"
#include "engine/scene/CBRSpriteDrawer.h"
#include "engine/scene/CBRTexture.h"
#include "engine/scene/SColorStream.h"

namespace tme {
namespace tmrender {

CRasterMaterialRenderNode::CRasterMaterialRenderNode(std::int32_t indexBase) : textureIndexBase(indexBase)
{
    setColorStream(new SColorStream);
}

CRasterMaterialRenderNode::~CRasterMaterialRenderNode()
{
    replaceCountedStream(textures, static_cast<STextureStream*>(nullptr));
}

CRasterMaterialRenderNode* CRasterMaterialRenderNode::clone() const
{
    auto* copy = new CRasterMaterialRenderNode(textureIndexBase);
    if (SColorStream* colours = copyColours(colors))
        copy->setColorStream(colours);
    if (textures)
        copy->setTextureStream(textures);
    copy->scaleFactor = scaleFactor;
    copy->stateKey = stateKey;
    return copy;
}

void CRasterMaterialRenderNode::setLineWidth(std::int32_t width)
{
    lineWidth = width;
    stateKey = 0;
}

bool CRasterMaterialRenderNode::setTextureStream(STextureStream* stream)
{
    replaceCountedStream(textures, stream);
    return true;
}

ITexture2d* CRasterMaterialRenderNode::textureFor(std::int32_t textureIndex) const
{
    const std::int64_t index = std::int64_t(textureIndex) + std::int64_t(textureIndexBase);
    if (!textures || !textures->data || index < 0 || index >= std::int64_t(textures->count))
        return nullptr;
    return textures->data[index];
}

void CRasterMaterialRenderNode::draw(IRender* r)
{
    setUpState(r, [&] {
        r->setBlendFunc(8, 3);
        r->setBlendEnabled(true);
        r->setDepthMode(0);
        r->setPolygonOffsetEnabled(false);
        r->setCullMode(0);
    });
    bindProgram(r, nullptr, nullptr, 1);

    const std::uint32_t colour = colors && colors->data && colors->count > 0 ? colors->data[0] : 0xFFFFFFFFu;
    bool bound = false;
    std::int32_t lastIndex = 0;
    float lastScale = 0.0f;
    for (CVertexRenderNode* node = head; node; node = static_cast<CVertexRenderNode*>(node->next)) {
        if (node->hidden)
            continue;
        // An icon's own scale counts as much as its image: either change binds again.
        const float scale = node->scale * scaleFactor;
        if (!bound || node->textureIndex != lastIndex || scale != lastScale) {
            r->bindRasterWithColor(textureFor(node->textureIndex), colour, &scale);
            bound = true;
            lastIndex = node->textureIndex;
            lastScale = scale;
        }
        node->render(*r);
    }
    drawSpecialNodes(r);
}

void CRasterMaterialRenderNode::drawSprites(CBRRenderContext& context, CRenderNode* first)
{
    CBRSpriteDrawer sprites(context, colors && colors->data && colors->count > 0 ? colors->data : nullptr);
    bool chosen = false;
    std::int32_t lastIndex = 0;
    float lastScale = 0.0f;
    for (CRenderNode* link = first; link; link = link->next) {
        auto* node = static_cast<CVertexRenderNode*>(link);
        if (node->hidden)
            continue;
        const float scale = node->scale * scaleFactor;
        if (!chosen || node->textureIndex != lastIndex || scale != lastScale) {
            // Only a software texture has an image to blend; anything else draws nothing.
            ITexture2d* texture = textureFor(node->textureIndex);
            auto* software = dynamic_cast<CBRTexture*>(texture);
            ISurface* image = software && software->levelCount() > 0 ? software->getLevel(0) : nullptr;
            const auto* raster = dynamic_cast<const IRaster*>(texture);
            const tmmath::vector2r anchor = raster ? tmmath::vector2r{raster->hotspot()[0], raster->hotspot()[1]}
                                                   : tmmath::vector2r{0.0f, 0.0f};
            sprites.setImage(image, anchor, scale);
            chosen = true;
            lastIndex = node->textureIndex;
            lastScale = scale;
        }
        node->drawRastersAtVertices(sprites);
    }
}

void CRasterMaterialRenderNode::drawSoftware(CBRRenderContext& context)
{
    drawSprites(context, head);
    drawSoftwareSpecials(context);
}

void CRasterMaterialRenderNode::drawSoftwareNodes(CBRRenderContext& context, CRenderNode* first)
{
    drawSprites(context, first);
}

} // namespace tmrender
} // namespace tme
