#pragma once

#include "engine/symbols/SymbolMakers.h"

namespace tme {

// The makers of the engine's own scene nodes: plain and tiling-texture material nodes, icon
// material nodes with their rasters, font material nodes; the primitive-hiding, parameter,
// POI-height, traffic line, height transform, textured-area, appearance, pseudo-bold point and
// line and railroad animators; the triangles merge, morphing and quad raster set linkers; label,
// icon-with-caption and directional icon material nodes. Holds no state: any thread may use it.
class SceneSymbolMakers : public NoSymbolMakers
{
public:
    // A tiling-texture material node with the texture as its one layer when asked for, else a
    // plain one; its render node from the material code, then colours, line width and flags.
    tmrender::SceneNodePtr makeMaterialNode(const MaterialNodeSetup& setup) override;
    // An icon material node of the size and margins with every raster in order.
    tmrender::SceneNodePtr makeRasterNode(const RasterNodeSetup& setup) override;
    // A font material node whose text render node the factory makes at its first pass.
    tmrender::SceneNodePtr makeFontNode(const FontRenderNodeFactory& factory) override;
    // A label material node: its render node made with the fonts (the scale as the texture font
    // scale), letter spacing, line height and offset, then colours and alignment, the line
    // labeling values as its four-value block and the duplication spacing as its limit when the
    // setup has them. Without a render node from the labels layer the node holds none and the
    // setters do nothing.
    tmrender::SceneNodePtr makeLabelNode(const LabelNodeSetup& setup) override;
    // An icon-with-caption node reading the setup's raster table (kept alive by the node), with
    // a caption render node when the setup has a font.
    tmrender::SceneNodePtr makePoiWithTextNode(const PoiWithTextNodeSetup& setup) override;
    // A directional icon material node of the size with one set per list of turned copies.
    tmrender::SceneNodePtr makeDirectionalRasterNode(const DirectionalRasterNodeSetup& setup) override;
    // The colour stream of a material node's render node; none for other nodes.
    tmrender::StreamRef<tmrender::SColorStream> materialNodeColors(tmrender::ISceneNode& node) override;
    boost::shared_ptr<tmrender::IMorphAnimator> makePrimitiveHideAnimator(bool showLines, bool showAreas) override;
    boost::shared_ptr<tmrender::IMorphAnimator> makeParameterAnimator(
        std::uint64_t duration, const boost::shared_ptr<tmrender::ParameterScaleFactor>& scale) override;
    // Nothing for animators that are not parameter animators.
    void setParameterDisplayMode(tmrender::IMorphAnimator& animator, std::int32_t mode) override;
    boost::shared_ptr<tmrender::IMorphAnimator> makePoiHeightAnimator(bool withHeight,
                                                                      std::uint64_t switchTime) override;
    // Nothing for animators that are not POI-height animators.
    void setPoiHeightDisplayMode(tmrender::IMorphAnimator& animator, std::int32_t mode) override;
    // One traffic line animator, as both faces.
    TrafficLineAnimators makeTrafficLineAnimator(const TrafficLineAnimatorSetup& setup) override;
    // A smooth appearing animator; a custom-colour one when the setup names a colour index.
    boost::shared_ptr<tmrender::ISkinAnimator> makeAppearAnimator(const AppearAnimatorSetup& setup) override;
    bool appearAnimatorStart(const tmrender::ISkinAnimator& animator, std::uint64_t& duration,
                             std::vector<std::uint32_t>& from) override;
    boost::shared_ptr<tmrender::ISkinAnimator> makeTexturedAreaAnimator(float scaleStep) override;
    boost::shared_ptr<tmrender::IMorphAnimator> makePseudoBoldPointAnimator(const PseudoBoldAnimatorSetup& setup) override;
    boost::shared_ptr<tmrender::IMorphAnimator> makePseudoBoldLineAnimator(const PseudoBoldAnimatorSetup& setup) override;
    boost::shared_ptr<tmrender::IMorphAnimator> makeRailroadLineAnimator(float width) override;
    boost::shared_ptr<tmrender::ITransformAnimator> makeHeightTransformAnimator(std::uint64_t duration, float start,
                                                                             float factor) override;
};

} // namespace tme
