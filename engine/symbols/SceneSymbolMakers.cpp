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
#include "engine/scene/CFontMaterialSceneNode.h"
#include "engine/scene/CRasterMaterialSceneNode.h"
#include "engine/scene/CTilingTextureMaterialSceneNode.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace tme {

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
    tmrender::SRasterMargins margins;
    std::copy(std::begin(setup.margins.relative), std::end(setup.margins.relative), margins.relative);
    std::copy(std::begin(setup.margins.absolute), std::end(setup.margins.absolute), margins.absolute);
    boost::intrusive_ptr<tmrender::CRasterMaterialSceneNode> node(new tmrender::CRasterMaterialSceneNode(margins));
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
    const tmrender::SColorStream none;
    const tmrender::SColorStream& from = setup.from ? *setup.from : none;
    const tmrender::SColorStream& to = setup.to ? *setup.to : none;
    if (setup.colorIndex)
        return boost::make_shared<CustomColorSmoothAppearAnimator>(setup.duration, from, to, setup.scaleThreshold,
                                                                  std::int32_t(*setup.colorIndex));
    return boost::make_shared<SmoothAppearAnimator>(setup.duration, from, to, setup.scaleThreshold);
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
