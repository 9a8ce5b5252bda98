#include "engine/scene/CRasterMaterialSceneNode.h"

#include "engine/data/SceneHelpers.h"
#include "engine/data/SublayerRTree.h"
#include "engine/render/ITexture2d.h"
#include "engine/scene/CRasterMaterialRenderNode.h"
#include "engine/scene/CRenderTree.h"
#include "engine/scene/ISceneLinker.h"
#include "engine/scene/ISceneViewPort.h"
#include "engine/scene/SRenderTreeContext.h"

#include <algorithm>

namespace tme {
namespace tmrender {

float wantedIconDots(float size, float referenceScale, const ISceneViewPort* viewport)
{
    if (!viewport)
        return 0.0f;
    float s = size;
    if (referenceScale != 0.0f) {
        const float v = viewport->getScale();
        s = v == 0.0f ? 0.0f : s * referenceScale / v;
    }
    return viewport->millimetresToScreen(s * 0.1f);
}

std::uint32_t nearestSizeIndex(const std::map<std::uint32_t, std::uint32_t>& sizes, std::int32_t dots)
{
    return chooseRasterBySize(sizes, float(std::max(dots, 0))).raster;
}

float sizeScaleFactor(std::uint32_t largest, std::int32_t dots)
{
    const std::uint32_t wanted = std::uint32_t(std::max(dots, 0));
    if (largest == 0 || !(largest < wanted))
        return 1.0f;
    return float((std::uint64_t(wanted) + largest / 2) / largest);
}

namespace {

// The largest key of a size map; 0 when empty.
std::uint32_t largest_width(const std::map<std::uint32_t, std::uint32_t>& sizes)
{
    return sizes.empty() ? 0 : sizes.rbegin()->first;
}

const ISceneViewPort* viewport_of(const SRenderTreeContext& context)
{
    return context.sceneContext ? context.sceneContext->getViewPort() : nullptr;
}

} // namespace

IRasterMaterial* findRasterMaterial(ISceneNode* node)
{
    // The type code alone does not tell: the directional icon material shares it without the
    // interface.
    return dynamic_cast<IRasterMaterial*>(node);
}

CRasterMaterialSceneNode::CRasterMaterialSceneNode(const SRasterMargins& rasterMargins) : margins(rasterMargins)
{
}

CRasterMaterialSceneNode::~CRasterMaterialSceneNode() = default;

CRasterMaterialRenderNode* CRasterMaterialSceneNode::rasterNode() const
{
    return dynamic_cast<CRasterMaterialRenderNode*>(renderNode);
}

void CRasterMaterialSceneNode::setSize(const float& wanted, const float& scale)
{
    size = wanted;
    referenceScale = scale;
    releaseRenderNode(renderNode);
    renderNode = new CRasterMaterialRenderNode(0);
    ++renderNode->refCount;
}

void CRasterMaterialSceneNode::addRaster(ISurface* image, const tmmath::vector2r& anchor)
{
    pendingRasters.push_back(SPendingRaster{TInterface<ISurface>(image), anchor});
}

void CRasterMaterialSceneNode::setTextures(STextureStream* stream)
{
    if (!renderNode)
        return;
    renderNode->setTextureStream(stream);
    sizeToIndex.clear();
    for (std::uint32_t i = 0; stream && stream->data && i < stream->count; ++i)
        if (const ITexture2d* texture = stream->data[i])
            sizeToIndex[std::uint32_t(texture->size()[0])] = i;
}

ITexture2d* CRasterMaterialSceneNode::getTexture(int index)
{
    const CRasterMaterialRenderNode* node = rasterNode();
    return node ? node->textureFor(index) : nullptr;
}

float CRasterMaterialSceneNode::getScaleFactor()
{
    const CRasterMaterialRenderNode* node = rasterNode();
    return node ? node->scaleFactor : 1.0f;
}

void CRasterMaterialSceneNode::getRasterParams(SRasterParams& out, ISceneViewPort* viewport, unsigned)
{
    out = SRasterParams();
    const std::int32_t dots = round_to_int32(wantedIconDots(size, referenceScale, viewport));
    std::uint32_t largest = 1;
    if (!pendingRasters.empty()) {
        std::map<std::uint32_t, std::uint32_t> pending;
        for (std::uint32_t j = 0; j < pendingRasters.size(); ++j)
            if (pendingRasters[j].image)
                pending[std::uint32_t(pendingRasters[j].image->getSize().x)] = j;
        if (!pending.empty()) {
            const SPendingRaster& chosen = pendingRasters[nearestSizeIndex(pending, dots)];
            const tmmath::vector2i& imageSize = chosen.image->getSize();
            out.imageSize[0] = out.textureSize[0] = imageSize.x;
            out.imageSize[1] = out.textureSize[1] = imageSize.y;
            out.anchor = chosen.anchor;
            largest = largest_width(pending);
        }
    } else if (!sizeToIndex.empty()) {
        // The chosen entry may be missing from the stream: then the sizes stay 0.
        const CRasterMaterialRenderNode* node = rasterNode();
        const STextureStream* textures = node ? node->textures : nullptr;
        const std::uint32_t index = nearestSizeIndex(sizeToIndex, dots);
        if (const ITexture2d* texture =
                textures && textures->data && index < textures->count ? textures->data[index] : nullptr) {
            out.imageSize[0] = texture->size()[0];
            out.imageSize[1] = texture->size()[1];
            out.textureSize[0] = texture->textureSize()[0];
            out.textureSize[1] = texture->textureSize()[1];
            if (const auto* raster = dynamic_cast<const IRaster*>(texture))
                out.anchor = tmmath::vector2r{raster->hotspot()[0], raster->hotspot()[1]};
        }
        largest = largest_width(sizeToIndex);
    }
    out.scaleFactor = sizeScaleFactor(largest, dots);
}

int CRasterMaterialSceneNode::getSkinValue()
{
    const auto* node = skinTarget ? dynamic_cast<CRasterMaterialRenderNode*>(skinTarget->node) : nullptr;
    return node ? node->textureIndexBase : 0;
}

void CRasterMaterialSceneNode::setSkinValue(int value)
{
    if (auto* node = skinTarget ? dynamic_cast<CRasterMaterialRenderNode*>(skinTarget->node) : nullptr)
        node->textureIndexBase = value;
}

void CRasterMaterialSceneNode::constructRenderTree(SRenderTreeContext& context)
{
    if (!renderNode)
        return;
    if (!pendingRasters.empty() && context.renderTree) {
        // The new stream replaces the old one, so the size map starts again with it.
        StreamRef<STextureStream> stream(new STextureStream);
        stream->assign(nullptr, std::uint32_t(pendingRasters.size()));
        sizeToIndex.clear();
        for (std::uint32_t j = 0; j < pendingRasters.size(); ++j) {
            const SPendingRaster& pending = pendingRasters[j];
            ITexture2d* texture = context.renderTree->createRenderDependentRaster(pending.image.get(), pending.anchor);
            if (!texture)
                continue;
            intrusive_ptr_add_ref(texture);
            stream->data[j] = texture;
            sizeToIndex[std::uint32_t(texture->size()[0])] = j;
        }
        pendingRasters.clear();
        renderNode->setTextureStream(stream.get());
    }
    if (CRasterMaterialRenderNode* node = rasterNode()) {
        const std::int32_t dots = round_to_int32(wantedIconDots(size, referenceScale, viewport_of(context)));
        node->textureIndexBase = std::int32_t(nearestSizeIndex(sizeToIndex, dots));
        node->scaleFactor = sizeScaleFactor(largest_width(sizeToIndex), dots);
    }

    boost::shared_ptr<ISceneLinker> held = linker; // kept for the whole pass
    const bool linked = context.vertexList && linkIfNeeded(held, context);
    if (!context.renderList || (held && !held->isVisible(context.visibleRect)))
        return;
    renderNode->clear();
    context.renderList->pushBack(renderNode);
    renderNode->hidden = 0;
    context.currentMaterial = renderNode;
    CVertexRenderNodeList* const outerRasters = context.rasterList;
    context.rasterList = renderNode->getVertexList();
    constructContent(held, linked, context);
    context.rasterList = outerRasters;
}

} // namespace tmrender
} // namespace tme
