#include "engine/scene/CPoiWithTextMaterialSceneNode.h"

#include "engine/data/SceneHelpers.h"
#include "engine/labels/LabelObjectMakers.h"
#include "engine/render/ITexture2d.h"
#include "engine/scene/CFontMaterialSceneNode.h"
#include "engine/scene/CLabelableRasterSceneNode.h"
#include "engine/scene/CRasterMaterialRenderNode.h"
#include "engine/scene/CRasterMaterialSceneNode.h"
#include "engine/scene/CRenderTree.h"
#include "engine/scene/CTextureFontRenderNode.h"
#include "engine/scene/ISceneViewPort.h"
#include "engine/scene/SRenderTreeContext.h"

#include <algorithm>

namespace tme {
namespace tmrender {

namespace {

const ISceneViewPort* poi_viewport(const SRenderTreeContext& context)
{
    return context.sceneContext ? context.sceneContext->getViewPort() : nullptr;
}

CRasterMaterialRenderNode* poi_raster_node(IMaterialRenderNode* node)
{
    return dynamic_cast<CRasterMaterialRenderNode*>(node);
}

} // namespace

SIconImageChoice chooseIconImage(const std::map<std::uint32_t, std::uint32_t>& sizeToIndex, float wantedDots)
{
    SIconImageChoice choice;
    if (sizeToIndex.empty()) {
        choice.magnification = wantedDots <= 0.0f ? 1 : 0;
        return choice;
    }
    const RasterChoice chosen = chooseRasterBySize(sizeToIndex, wantedDots);
    choice.index = chosen.raster;
    choice.magnification = std::uint16_t(chosen.multiplier);
    return choice;
}

CPoiWithTextMaterialSceneNode::CPoiWithTextMaterialSceneNode(SIconImageTable* table, const SRasterMargins& rasterMargins)
    : imageTable(table), margins(rasterMargins)
{
}

CPoiWithTextMaterialSceneNode::~CPoiWithTextMaterialSceneNode()
{
    release_render_node(captionRenderNode);
}

void CPoiWithTextMaterialSceneNode::replaceRasterRenderNode()
{
    releaseRenderNode(renderNode);
    renderNode = new CRasterMaterialRenderNode(0);
    ++renderNode->refCount;
}

void CPoiWithTextMaterialSceneNode::initRenderNodes()
{
    replaceRasterRenderNode();
    release_render_node(captionRenderNode);
    captionRenderNode = nullptr;
}

void CPoiWithTextMaterialSceneNode::initRenderNodes(const CTextureFont* font,
                                                    const boost::shared_ptr<ParameterScaleFactor>& scaleFactor,
                                                    float lineSpacing, SColorStream* colors, const SLabelOffset& offset)
{
    replaceRasterRenderNode();
    SLabelingMarginsLMU captionMargins;
    std::copy(margins.relative, margins.relative + 4, captionMargins.relative);
    std::copy(margins.absolute, margins.absolute + 4, captionMargins.absolute);
    auto* caption = new CTextureFontRenderNode(font, VAlignTop, HAlignCenter, scaleFactor, lineSpacing, colors, offset,
                                               captionMargins);
    ++caption->refCount;
    release_render_node(captionRenderNode);
    captionRenderNode = caption;
}

const SIconSizeEntry& CPoiWithTextMaterialSceneNode::sizeEntry(std::uint32_t rasterIndex) const
{
    const auto found = imageTable->sizeEntries.find(rasterIndex);
    return found == imageTable->sizeEntries.end() ? imageTable->defaultSizeEntry : found->second;
}

void CPoiWithTextMaterialSceneNode::getRasterParams(SRasterParams& out, ISceneViewPort* viewport, unsigned rasterIndex)
{
    out = SRasterParams();
    const SIconSizeEntry& entry = sizeEntry(rasterIndex);
    const SIconImageChoice choice =
        chooseIconImage(entry.sizeToIndex, wantedIconDots(entry.size, entry.referenceScale, viewport));
    out.scaleFactor = float(choice.magnification);
    // An index the images do not hold, or an image that is missing, gives no size.
    if (choice.index >= imageTable->images.size())
        return;
    const SIconImage& image = imageTable->images[choice.index];
    if (image.image) {
        const tmmath::vector2i& size = image.image->getSize();
        out.imageSize[0] = out.textureSize[0] = size.x;
        out.imageSize[1] = out.textureSize[1] = size.y;
    }
    out.anchor = image.anchor;
}

bool CPoiWithTextMaterialSceneNode::setChildRasterParams(ISceneNode* node, float fixedFactor, float scaledFactor)
{
    if (!node || node->typeCode() != CLabelableRasterSceneNode::type_code)
        return true;
    auto* icon = static_cast<CLabelableRasterSceneNode*>(node);
    const SIconSizeEntry& entry = sizeEntry(icon->getRasterIndex());
    const float wanted = entry.referenceScale == 0.0f ? entry.size * fixedFactor
                                                       : entry.referenceScale * entry.size * scaledFactor;
    const SIconImageChoice choice = chooseIconImage(entry.sizeToIndex, wanted);
    const CLabelableRasterSceneNode::SDataCopy* copy = icon->getMorphCopy();
    CVertexRenderNode* target = copy ? copy->morphRenderNode : icon->getVertexRenderNode();
    if (target) {
        target->textureIndex = std::int32_t(choice.index);
        target->scale = float(choice.magnification);
    }
    return true;
}

void CPoiWithTextMaterialSceneNode::ensureTextures(SRenderTreeContext& context)
{
    SIconImageTable& table = *imageTable;
    // Textures made before images were added or removed no longer match them: made again.
    const bool current = table.textures && table.textures->count == table.images.size();
    if (!current && context.renderTree) {
        StreamRef<STextureStream> made(new STextureStream);
        made->assign(nullptr, std::uint32_t(table.images.size()));
        for (std::uint32_t i = 0; i < table.images.size() && made->data; ++i) {
            const SIconImage& image = table.images[i];
            ITexture2d* texture = context.renderTree->createRenderDependentRaster(image.image.get(), image.anchor);
            if (texture)
                intrusive_ptr_add_ref(texture);
            made->data[i] = texture;
        }
        table.textures = made;
    }
    if (renderNode->getTextureStream() != table.textures.get())
        renderNode->setTextureStream(table.textures.get());
}

void CPoiWithTextMaterialSceneNode::collectLabels(SRenderTreeContext& context)
{
    if (captionRenderNode)
        prepareTextProvider(*captionRenderNode, poi_viewport(context));
    CMaterialSceneNode::collectLabels(context);
}

void CPoiWithTextMaterialSceneNode::constructRenderTree(SRenderTreeContext& context)
{
    if (!renderNode)
        return;
    ensureTextures(context);
    const ISceneViewPort* viewport = poi_viewport(context);
    const float viewScale = viewport ? viewport->getScale() : 0.0f;
    if (viewport) {
        const float fixedFactor = viewport->millimetresToScreen(0.1f);
        const float scaledFactor = viewport->millimetresToScreen(viewScale != 0.0f ? 0.1f / viewScale : 0.0f);
        visitSceneNodes(static_cast<ISceneNode*>(this), [this, fixedFactor, scaledFactor](ISceneNode* node) {
            return setChildRasterParams(node, fixedFactor, scaledFactor);
        });
    }
    if (!context.renderList)
        return;
    renderNode->clear();
    CVertexRenderNodeList* const outerRasters = context.rasterList;
    context.currentMaterial = renderNode;
    context.rasterList = renderNode->getVertexList();
    if (captionRenderNode) {
        prepareTextProvider(*captionRenderNode, viewport);
        captionRenderNode->clear();
    }
    ISceneNode::constructRenderTree(context);
    if (captionRenderNode && !captionRenderNode->empty())
        context.renderList->pushBack(captionRenderNode);
    if (CVertexRenderNodeList* icons = renderNode->getVertexList())
        if (!icons->empty())
            context.renderList->pushBack(renderNode);
    context.rasterList = outerRasters;
}

void CPoiWithTextMaterialSceneNode::setSavedColorStream(SColorStream* stream)
{
    if (captionRenderNode)
        captionRenderNode->setColors(stream);
    CMaterialSceneNode::setSavedColorStream(stream);
}

ITexture2d* CPoiWithTextMaterialSceneNode::getTexture(int index)
{
    const CRasterMaterialRenderNode* node = poi_raster_node(renderNode);
    return node ? node->textureFor(index) : nullptr;
}

float CPoiWithTextMaterialSceneNode::getScaleFactor()
{
    const CRasterMaterialRenderNode* node = poi_raster_node(renderNode);
    return node ? node->scaleFactor : 1.0f;
}

int CPoiWithTextMaterialSceneNode::getSkinValue()
{
    const CRasterMaterialRenderNode* node = skinTarget ? poi_raster_node(skinTarget->node) : nullptr;
    return node ? node->textureIndexBase : 0;
}

void CPoiWithTextMaterialSceneNode::setSkinValue(int value)
{
    if (CRasterMaterialRenderNode* node = skinTarget ? poi_raster_node(skinTarget->node) : nullptr)
        node->textureIndexBase = value;
}

ITextRenderNodeProvider* CPoiWithTextMaterialSceneNode::getTextRenderNodeProvider()
{
    return captionRenderNode;
}

boost::shared_ptr<ILabelObject> CPoiWithTextMaterialSceneNode::createLabelObject(
    const std::wstring& text, SVectorStream* anchorPoints, std::int32_t multiPoint, std::int32_t vAlign,
    std::int32_t hAlign, std::uint32_t priority, void* sharedData)
{
    if (!captionRenderNode)
        return {};
    return labelObjectMakers()->makeScreenLabelObject(
        SLabelObjectArgs(this, text, anchorPoints, multiPoint, vAlign, hAlign, priority, static_cast<CLabelableRasterSceneNode*>(sharedData)));
}

} // namespace tmrender
} // namespace tme
