#include "engine/scene/CTextureFontRenderNode.h"

#include "engine/render/CGraphicsPrimitive.h"
#include "engine/render/IRender.h"
#include "engine/render/IVertexAttribArray.h"
#include "engine/render/ShaderProgramCatalogue.h"
#include "engine/scene/CBRRenderContext.h"
#include "engine/scene/CTextureTextRenderNode.h"
#include "engine/scene/TextAtlas.h"

#include <algorithm>
#include <vector>

namespace tme {
namespace tmrender {

namespace {

// Blend factor codes of the renderer: one, one minus source alpha (premultiplied colours).
constexpr int BlendOne = 8;
constexpr int BlendOneMinusSourceAlpha = 3;
// The transform mode in which vertex positions are window dots.
constexpr int WindowDotsMode = 2;
// Texture flags: bit 0 samples nearest texels.
constexpr int NearestSampling = 1;

// The corners of one text's quad in window dots and in the atlas, two triangles.
void writeQuad(float* position, float* texCoord, float x, float y, float width, float height, const float rect[4])
{
    const float corners[12] = {x, y, x + width, y, x + width, y - height, x, y, x + width, y - height, x, y - height};
    const float texels[12] = {rect[0], rect[1], rect[2], rect[1], rect[2], rect[3],
                              rect[0], rect[1], rect[2], rect[3], rect[0], rect[3]};
    std::copy(corners, corners + 12, position);
    std::copy(texels, texels + 12, texCoord);
}

float ratio(std::int32_t value, std::int32_t side)
{
    return side == 0 ? 0.0f : float(value) / float(side);
}

} // namespace

void CTextureFontRenderNode::buildAtlas(IRender& render)
{
    std::vector<CTextureTextRenderNode*> nodes;
    std::vector<tmmath::vector2i> sizes;
    for (const CTextRenderNode* node : registered_) {
        auto* text = const_cast<CTextureTextRenderNode*>(static_cast<const CTextureTextRenderNode*>(node));
        nodes.push_back(text);
        sizes.push_back(text->surface ? text->surface->getSize() : tmmath::vector2i{0, 0});
    }
    const TextAtlasLayout layout = packTextAtlas(sizes);
    const TInterface<CSysMemSurface> canvas(new CSysMemSurface(SF_ARGB8888, layout.size, 0u));
    canvas->fill(0);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        CTextureTextRenderNode& node = *nodes[i];
        const tmmath::vector2i at = layout.positions[i];
        if (node.surface)
            node.surface->copyTo(canvas.get(), at, {0, 0, sizes[i].x, sizes[i].y});
        const float rect[4] = {ratio(at.x, layout.size.x), ratio(at.y, layout.size.y),
                               ratio(at.x + sizes[i].x, layout.size.x), ratio(at.y + sizes[i].y, layout.size.y)};
        std::copy(rect, rect + 4, node.texRect);
    }
    atlas_ = render.createTexture(canvas.get(), 1, NearestSampling);
    const std::uint32_t vertices = std::uint32_t(6 * nodes.size());
    StreamRef<SVertexStream> positions(new SVertexStream);
    positions->allocate(vertices, 0);
    StreamRef<SVectorStream> texCoords(new SVectorStream);
    texCoords->allocate(vertices, 5);
    positions_ = positions;
    texCoords_ = texCoords;
}

void CTextureFontRenderNode::draw(IRender* render)
{
    if (render == nullptr || registered_.empty())
        return;
    if (stateKey_ != render->renderStateHash()) {
        render->setBlendFunc(BlendOne, BlendOneMinusSourceAlpha);
        render->setBlendEnabled(true);
        render->setDepthMode(0);
        render->setPolygonOffsetEnabled(false);
        render->setCullMode(0);
        render->renderState();
        stateKey_ = render->renderStateHash();
    }
    render->setTextureStream(nullptr);
    render->setColorStream(nullptr);
    render->setColor(tint());
    const tmmath::vector2i dots = dotOffset();
    if (!atlas_ || !positions_ || !texCoords_)
        buildAtlas(*render);

    // Quads only for listed texts that are in the atlas, and never more than it was built for.
    const std::uint32_t capacity = positions_->count / 6;
    std::uint32_t k = 0;
    const tmmath::matrix4r* m = render->combinedMatrix();
    const float* s = render->viewportTransform();
    for (CTextRenderNode* listed = head; listed && m && s && k < capacity;
         listed = static_cast<CTextRenderNode*>(listed->next)) {
        if (listed->hidden || !isRegistered(listed))
            continue;
        const auto& node = *static_cast<const CTextureTextRenderNode*>(listed);
        const tmmath::vector2r ndc = node.project(m->m);
        const float x = float(toIntHalfAway(
            ((s[1] + s[0] * ndc.x) + float(dots.x)) + float(toIntHalfAway(node.screenOffset.x)) -
            float(toIntHalfAway(float(node.width) * alignmentFactor(HAlignmentType(node.hAlign))))));
        const float y = float(toIntHalfAway(
            ((s[3] + s[2] * ndc.y) - float(dots.y)) - float(toIntHalfAway(node.screenOffset.y)) +
            float(toIntHalfAway(float(node.height) * alignmentFactor(VAlignmentType(node.vAlign))))));
        writeQuad(reinterpret_cast<float*>(positions_->data) + 12 * std::size_t(k),
                  texCoords_->data + 12 * std::size_t(k), x, y, float(node.width), float(node.height), node.texRect);
        ++k;
    }

    if (!positionBuffer_) {
        positionBuffer_ = render->createVertexArray(positions_.get(), 0);
        texCoordBuffer_ = render->createVectorArray(texCoords_.get(), 0);
    } else {
        positionBuffer_->setData(positions_->data, positions_->count * positions_->stride, 0);
        if (texCoordBuffer_)
            texCoordBuffer_->setData(texCoords_->data, texCoords_->count * 8, 0);
    }
    const glesv2::IVertexAttribArray* arrays[2] = {static_cast<glesv2::IVertexAttribArray*>(positionBuffer_.get()),
                                                   static_cast<glesv2::IVertexAttribArray*>(texCoordBuffer_.get())};
    render->useProgramWithArrays(ShaderProgramKind::Texture, arrays, nullptr);
    render->bindTexture(atlas_.get(), 0);
    render->pushMatrixStack(WindowDotsMode, true);
    CGraphicsPrimitive quads;
    quads.indexKind = NoIndices;
    quads.primitiveType = Triangles;
    quads.firstOrIndices = 0;
    quads.count = 6 * k;
    render->drawPrimitive(&quads);
    render->popMatrixStack();
}

void CTextureFontRenderNode::drawSoftware(CBRRenderContext& context)
{
    const std::uint32_t colour = tint();
    const tmmath::vector2i dots = dotOffset();
    CBRFrameBuffer* target = context.frameBuffer;
    if (target == nullptr)
        return;
    // The frame buffer's colour plane as a surface, borrowed for this drawing.
    const TInterface<CSysMemSurface> plane(
        new CSysMemSurface(SF_ARGB8888, {target->planeWidth, target->planeHeight}, target->colourPlane, true, false));
    const float screenTransform[4] = {target->scaleX, target->offsetX, target->scaleY, target->offsetY};
    SoftwareTextContext text;
    text.modelViewProjection = context.modelViewProjection;
    text.target = plane.get();
    text.screenTransform = screenTransform;
    text.tint = &colour;
    text.renderContext = &context;
    text.px = dots.x;
    text.py = dots.y;
    for (CTextRenderNode* listed = head; listed; listed = static_cast<CTextRenderNode*>(listed->next))
        if (!listed->hidden && isRegistered(listed))
            static_cast<const CTextureTextRenderNode*>(listed)->drawSoftwareText(text);
}

} // namespace tmrender
} // namespace tme
