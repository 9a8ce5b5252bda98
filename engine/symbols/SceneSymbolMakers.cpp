#include "engine/symbols/SceneSymbolMakers.h"

#include "engine/animators/HeightTransformAnimator.h"
#include "engine/animators/MorphingLinker.h"
#include "engine/animators/ParameterAnimator.h"
#include "engine/animators/PoiHeightAnimator.h"
#include "engine/animators/PrimitiveHideAnimator.h"
#include "engine/animators/PseudoBoldLineAnimator.h"
#include "engine/animators/QuadRasterSetLinker.h"
#include "engine/animators/PseudoBoldPointAnimator.h"
#include "engine/animators/RailroadLineAnimator.h"
#include "engine/animators/SmoothAppearAnimator.h"
#include "engine/animators/TexturedAreaAnimator.h"
#include "engine/animators/TrianglesMergeLinker.h"
#include "engine/animators/TrafficLineAnimator.h"
#include "engine/labels/CLabelMaterialRenderNode.h"
#include "engine/scene/CDirectionalRasterMaterialSceneNode.h"
#include "engine/scene/CFontMaterialSceneNode.h"
#include "engine/scene/CLabelMaterialSceneNode.h"
#include "engine/scene/CPoiWithTextMaterialSceneNode.h"
#include "engine/scene/CRasterMaterialSceneNode.h"
#include "engine/scene/CTilingTextureMaterialSceneNode.h"
#include "engine/symbols/PoiRasterTable.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <iterator>
#include <vector>

namespace tme {

namespace {

tmrender::SRasterMargins raster_margins(const tmrender::SLabelingMarginsLMU& lmu)
{
    tmrender::SRasterMargins margins;
    std::copy(std::begin(lmu.relative), std::end(lmu.relative), margins.relative);
    std::copy(std::begin(lmu.absolute), std::end(lmu.absolute), margins.absolute);
    return margins;
}

// Holds a symbol's raster table for the icon-with-caption node below, which only points at it:
// built before that node and let go after it.
struct HeldPoiRasterTable
{
    explicit HeldPoiRasterTable(const boost::shared_ptr<PoiRasterTable>& table) : heldTable(table) {}
    boost::shared_ptr<PoiRasterTable> heldTable;
};

class PoiWithTextNodeHoldingTable : private HeldPoiRasterTable, public tmrender::CPoiWithTextMaterialSceneNode
{
public:
    PoiWithTextNodeHoldingTable(const boost::shared_ptr<PoiRasterTable>& table, const tmrender::SRasterMargins& margins)
        : HeldPoiRasterTable(table), CPoiWithTextMaterialSceneNode(&heldTable->icons, margins)
    {
    }
};

} // namespace

tmrender::SceneNodePtr SceneSymbolMakers::makeMaterialNode(const MaterialNodeSetup& setup)
{
    boost::intrusive_ptr<tmrender::CMaterialSceneNode> node;
    tmrender::CTilingTextureMaterialSceneNode* tiling = nullptr;
    if (setup.tilingTexture)
        node.reset(tiling = new tmrender::CTilingTextureMaterialSceneNode);
    else
        node.reset(new tmrender::CMaterialSceneNode);
    node->rebuildRenderNode(setup.materialCode);
    if (tiling && setup.texture)
        tiling->addTexture(setup.texture.get(), 0, 0);
    node->setColorStream(setup.colors.get());
    node->setLineWidth(setup.lineWidth);
    node->flags |= setup.flags;
    if (setup.trianglesMergeLinker)
        node->linker = boost::make_shared<TrianglesMergeLinker>();
    else if (setup.morphingLinker)
        node->linker = boost::make_shared<MorphingLinker>();
    return node;
}

tmrender::SceneNodePtr SceneSymbolMakers::makeRasterNode(const RasterNodeSetup& setup)
{
    boost::intrusive_ptr<tmrender::CRasterMaterialSceneNode> node(
        new tmrender::CRasterMaterialSceneNode(raster_margins(setup.margins)));
    node->setSize(setup.width, setup.referenceScale);
    // Every raster keeps its place, so that icon indices stay those of the symbol's list.
    for (const boost::shared_ptr<SurfaceProxy>& raster : setup.rasters)
        node->addRaster(raster ? raster->surface().get() : nullptr,
                        raster ? raster->hotspot() : tmmath::vector2r{0.0f, 0.0f});
    if (setup.quadRasterSetLinker)
        node->linker = boost::make_shared<QuadRasterSetLinker>();
    return node;
}

tmrender::SceneNodePtr SceneSymbolMakers::makeFontNode(const FontRenderNodeFactory& factory)
{
    boost::intrusive_ptr<tmrender::CFontMaterialSceneNode> node(new tmrender::CFontMaterialSceneNode);
    node->setRenderNodeFactory(factory);
    return node;
}

tmrender::SceneNodePtr SceneSymbolMakers::makeLabelNode(const LabelNodeSetup& setup)
{
    boost::intrusive_ptr<tmrender::CLabelMaterialSceneNode> node(new tmrender::CLabelMaterialSceneNode);
    tmrender::SLabelMaterialStyle style;
    style.font = setup.font;
    style.size = setup.fontScale;
    style.referenceScale = setup.referenceScale;
    style.haloFont = setup.haloFont;
    style.letterSpacing = setup.letterSpacingEm;
    style.lineHeight = setup.lineHeightFactor;
    style.colors = setup.colors;
    style.offset = setup.offset;
    node->createRenderNode(style);
    node->setColorStream(setup.colors.get());
    node->setTextAlignment(setup.vAlign, setup.hAlign);
    if (setup.lineLabeling) {
        const LineLabelingParameters& line = *setup.lineLabeling;
        const std::int32_t block[4] = {std::int32_t(line.endingsOffset), std::int32_t(line.screenOffsetX),
                                       std::int32_t(line.screenOffsetY), std::int32_t(line.labelMargins)};
        node->setTextBlock(block);
    }
    if (setup.duplicationSpacing) {
        const std::int32_t limit = std::int32_t(*setup.duplicationSpacing);
        node->setTextLimit(&limit);
    }
    node->finishTextSetup();
    node->flags |= setup.flags;
    return node;
}

tmrender::SceneNodePtr SceneSymbolMakers::makePoiWithTextNode(const PoiWithTextNodeSetup& setup)
{
    if (!setup.rasterTable)
        return {};
    boost::intrusive_ptr<tmrender::CPoiWithTextMaterialSceneNode> node(
        new PoiWithTextNodeHoldingTable(setup.rasterTable, raster_margins(setup.margins)));
    if (setup.font)
        node->initRenderNodes(setup.font, setup.heightScale, setup.lineHeightFactor, setup.colors.get(),
                              setup.offset);
    else
        node->initRenderNodes();
    node->finishSetup();
    return node;
}

tmrender::SceneNodePtr SceneSymbolMakers::makeDirectionalRasterNode(const DirectionalRasterNodeSetup& setup)
{
    boost::intrusive_ptr<tmrender::CDirectionalRasterMaterialSceneNode> node(
        new tmrender::CDirectionalRasterMaterialSceneNode);
    node->setSize(setup.screenWidth, setup.referenceScale);
    for (const std::vector<RotatedRaster>& copies : setup.rotationSets) {
        tmrender::CDirectionalRasterMaterialSceneNode::RasterSet set;
        set.reserve(copies.size());
        for (const RotatedRaster& copy : copies)
            set.push_back({copy.surface, {copy.hotSpotX, copy.hotSpotY}});
        node->addRasterSet(set);
    }
    return node;
}

tmrender::StreamRef<tmrender::SColorStream> SceneSymbolMakers::materialNodeColors(tmrender::ISceneNode& node)
{
    const auto* material = dynamic_cast<const tmrender::CMaterialSceneNode*>(&node);
    return tmrender::StreamRef<tmrender::SColorStream>(material ? material->getColorStream() : nullptr);
}

boost::shared_ptr<tmrender::IMorphAnimator> SceneSymbolMakers::makePrimitiveHideAnimator(bool showLines,
                                                                                   bool showAreas)
{
    return boost::make_shared<PrimitiveHideAnimator>(showLines, showAreas);
}

boost::shared_ptr<tmrender::IMorphAnimator> SceneSymbolMakers::makeParameterAnimator(
    std::uint64_t duration, const boost::shared_ptr<tmrender::ParameterScaleFactor>& scale)
{
    return boost::make_shared<ParameterAnimator>(duration, scale);
}

void SceneSymbolMakers::setParameterDisplayMode(tmrender::IMorphAnimator& animator, std::int32_t mode)
{
    if (auto* parameter = dynamic_cast<ParameterAnimator*>(&animator))
        parameter->setDirection(mode);
}

boost::shared_ptr<tmrender::IMorphAnimator> SceneSymbolMakers::makePoiHeightAnimator(bool withHeight,
                                                                                std::uint64_t switchTime)
{
    return boost::make_shared<PoiHeightAnimator>(withHeight, switchTime);
}

void SceneSymbolMakers::setPoiHeightDisplayMode(tmrender::IMorphAnimator& animator, std::int32_t mode)
{
    if (auto* heights = dynamic_cast<PoiHeightAnimator*>(&animator))
        heights->setDisplayMode(mode);
}

TrafficLineAnimators SceneSymbolMakers::makeTrafficLineAnimator(const TrafficLineAnimatorSetup& setup)
{
    const auto animator = boost::make_shared<TrafficLineAnimator>(setup);
    TrafficLineAnimators faces;
    faces.morph = boost::static_pointer_cast<tmrender::IMorphAnimator>(animator);
    faces.skin = boost::static_pointer_cast<tmrender::ISkinAnimator>(animator);
    return faces;
}

boost::shared_ptr<tmrender::ITransformAnimator> SceneSymbolMakers::makeHeightTransformAnimator(std::uint64_t duration,
                                                                                         float start, float factor)
{
    return boost::make_shared<HeightTransformAnimator>(duration, start, factor);
}

boost::shared_ptr<tmrender::ISkinAnimator> SceneSymbolMakers::makeTexturedAreaAnimator(float scaleStep)
{
    return boost::make_shared<TexturedAreaAnimator>(scaleStep);
}

boost::shared_ptr<tmrender::ISkinAnimator> SceneSymbolMakers::makeAppearAnimator(const AppearAnimatorSetup& setup)
{
    if (setup.colorIndex)
        return boost::make_shared<CustomColorSmoothAppearAnimator>(setup.duration, setup.from, setup.to,
                                                                   setup.scaleThreshold,
                                                                   std::int32_t(*setup.colorIndex));
    return boost::make_shared<SmoothAppearAnimator>(setup.duration, setup.from, setup.to, setup.scaleThreshold);
}

bool SceneSymbolMakers::appearAnimatorStart(const tmrender::ISkinAnimator& animator, std::uint64_t& duration,
                                            std::vector<std::uint32_t>& from)
{
    const auto* appear = dynamic_cast<const SmoothAppearAnimator*>(&animator);
    if (!appear)
        return false;
    duration = appear->duration();
    from = appear->startColors();
    return true;
}

boost::shared_ptr<tmrender::IMorphAnimator> SceneSymbolMakers::makePseudoBoldPointAnimator(
    const PseudoBoldAnimatorSetup& setup)
{
    return boost::make_shared<PseudoBoldPointAnimator>(setup.width, setup.borderWidth, setup.scaleStep, setup.minScale,
                                                       setup.maxScale);
}

boost::shared_ptr<tmrender::IMorphAnimator> SceneSymbolMakers::makePseudoBoldLineAnimator(
    const PseudoBoldAnimatorSetup& setup)
{
    return boost::make_shared<PseudoBoldLineAnimator>(setup.width, setup.borderWidth, setup.scaleStep, setup.minScale,
                                                      setup.maxScale, int(setup.endingType));
}

boost::shared_ptr<tmrender::IMorphAnimator> SceneSymbolMakers::makeRailroadLineAnimator(float width)
{
    return boost::make_shared<RailroadLineAnimator>(width);
}

} // namespace tme
