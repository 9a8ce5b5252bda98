#pragma once

#include "engine/animators/ScaleStepQuantiser.h"
#include "engine/data/DeviceType.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ISurface.h"
#include "engine/scene/SColorStream.h"
#include "engine/style/SurfaceProxy.h"
#include "engine/symbols/RasterRotation.h"
#include "engine/scene/ITextRenderNodeProvider.h"
#include "engine/scene/TextAlignment.h"
#include "engine/symbols/StyleReaders.h"

#include <boost/function.hpp>

#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <vector>

namespace tme {

namespace tmrender {
class CFontRenderNode;
class CTextureFont;
class IMorphAnimator;
class ISceneViewPort;
class ISkinAnimator;
class ITransformAnimator;
} // namespace tmrender

// Makes the text render node of a font material node for a viewport; keeps its bound values.
using FontRenderNodeFactory = boost::function<tmrender::CFontRenderNode*(const tmrender::ISceneViewPort*)>;

// The line-labeling values of a text along lines, in lmu: offset kept from the line's endings,
// screen offsets x and y, offset at the label's own endings.
struct LineLabelingParameters
{
    std::uint32_t endingsOffset = 0;
    std::uint32_t screenOffsetX = 0;
    std::uint32_t screenOffsetY = 0;
    std::uint32_t labelMargins = 0;
};

// How a text symbol wants a label material node set up: font parameters, colours, alignment
// and, for texts along lines, the line labeling and duplication spacing.
struct LabelNodeSetup
{
    const tmrender::CTextureFont* font = nullptr;
    float fontScale = 1;
    float referenceScale = 0;
    float letterSpacingEm = 0;
    float lineHeightFactor = 1;
    tmrender::SLabelOffset offset;
    const tmrender::CTextureFont* haloFont = nullptr;
    tmrender::StreamRef<tmrender::SColorStream> colors;
    tmrender::VAlignmentType vAlign = tmrender::VAlignFromLabel;
    tmrender::HAlignmentType hAlign = tmrender::HAlignFromLabel;
    boost::optional<LineLabelingParameters> lineLabeling;
    boost::optional<std::uint32_t> duplicationSpacing;
    std::uint32_t flags = 0; // bits set on the node's flag word
};

// How a symbol wants the scene node of one map object set up.
struct MaterialNodeSetup
{
    // A tiling-texture material node with `texture` as its one layer (both extra arguments 0),
    // else a plain material node.
    bool tilingTexture = false;
    TInterface<tmrender::ISurface> texture;
    std::uint32_t materialCode = 0x101;            // the material render node to build
    tmrender::StreamRef<tmrender::SColorStream> colors; // the node's own colour stream
    float lineWidth = 0;
    std::uint32_t flags = 0x100;                   // bits set on the node's flag word
    bool trianglesMergeLinker = false;             // a new triangle-merging linker of its own
    bool morphingLinker = false;                   // a new linker merging morph-animated primitives
};

// How a symbol wants the icon node of one map point set up: its size, then its rasters in
// order, and a raster-quad linker of its own when asked for.
struct RasterNodeSetup
{
    tmrender::SLabelingMarginsLMU margins;
    float width = 0;
    float referenceScale = 0;
    std::vector<boost::shared_ptr<SurfaceProxy>> rasters;
    bool quadRasterSetLinker = false;
};

class PoiRasterTable;

// How the POI-with-text symbol wants the node of one point set up: the shared icon table, a
// copy of the margins, and the caption (none when `font` is null: the node draws the icon only).
struct PoiWithTextNodeSetup
{
    boost::shared_ptr<PoiRasterTable> rasterTable;
    tmrender::SLabelingMarginsLMU margins;
    const tmrender::CTextureFont* font = nullptr;
    tmrender::VAlignmentType vAlign = tmrender::VAlignTop;
    tmrender::HAlignmentType hAlign = tmrender::HAlignCenter;
    boost::shared_ptr<tmrender::ParameterScaleFactor> heightScale;
    float lineHeightFactor = 1;
    tmrender::StreamRef<tmrender::SColorStream> colors;
    tmrender::SLabelOffset offset;
};

// How a symbol wants the node of a directional icon set up: its size, then one list of turned
// copies per icon image, each in order of increasing angle.
struct DirectionalRasterNodeSetup
{
    float screenWidth = 0;
    float referenceScale = 0;
    std::vector<std::vector<RotatedRaster>> rotationSets;
};

// What an appearance animator fades: from `from` to `to` over `duration`, with the colour
// index its custom-colour clones recolour around when given (else its clones tint). The
// animator keeps the streams themselves: they are not changed once handed over.
struct AppearAnimatorSetup
{
    std::uint64_t duration = 0;
    tmrender::StreamRef<tmrender::SColorStream> from;
    tmrender::StreamRef<tmrender::SColorStream> to;
    boost::optional<float> scaleThreshold;
    boost::optional<std::uint32_t> colorIndex;
};

// What a pseudo-bold line or point animator draws: widths in scene units, the scale series it
// steps through and, for lines, the ending and the device. A border width of 0 means no border.
struct PseudoBoldAnimatorSetup
{
    float width = 0;
    float borderWidth = 0;
    float scaleStep = 0;
    float minScale = 0;
    float maxScale = 0;
    LineEndingType endingType = NotGiven;
    tmrender::DeviceType deviceType = tmrender::screen;

    // The stepped scale the animator draws at; a step of 1, 0 or below makes a plain clamp.
    ScaleStepQuantiser quantiser() const { return ScaleStepQuantiser(scaleStep, minScale, maxScale); }
};

// How the arrows of a traffic line are laid out: lengths in scene units.
struct ArrowLineAttributes
{
    float width = 0;
    float step = 0;
    float length = 0;
    float arrowWidth = 0;
    float delta = 0;
    LineEndingType startingType = NotGiven;
    LineEndingType endingType = NotGiven;
};

// What a traffic line animator moves: the timing and number lists of its colour (skin) and
// geometry (morph) animations, the colours it fades between (copied) and the shared arrow layout.
// Lists are shared, never null, and may be empty.
struct TrafficLineAnimatorSetup
{
    using Values = boost::shared_ptr<const std::vector<float>>;
    std::uint32_t skinTime = 0;
    Values skinValues;
    std::uint32_t skinDelayCoeff = 0;
    float morphCoeff = 0;
    std::uint32_t morphTime = 0;
    Values morphValues;
    std::uint32_t morphDelayCoeff = 0;
    tmrender::StreamRef<tmrender::SColorStream> from;
    tmrender::StreamRef<tmrender::SColorStream> to;
    boost::shared_ptr<const ArrowLineAttributes> arrows;
};

// The traffic line animator's two faces: one object, both morph and skin animator.
struct TrafficLineAnimators
{
    boost::shared_ptr<tmrender::IMorphAnimator> morph;
    boost::shared_ptr<tmrender::ISkinAnimator> skin;
};

// The scene nodes, animators and linkers that symbols make but that the scene graph and the
// animators layer provide. The engine installs the implementation; until then the makers
// make nothing (no node, no animator), so symbols are built but draw nothing.
class ISymbolMakers
{
public:
    virtual ~ISymbolMakers() = default;
    // A new node set up as told; none when nothing can be made.
    virtual tmrender::SceneNodePtr makeMaterialNode(const MaterialNodeSetup& setup) = 0;
    virtual tmrender::SceneNodePtr makeRasterNode(const RasterNodeSetup& setup) = 0;
    // A font material node that makes its render node through a copy of the factory.
    virtual tmrender::SceneNodePtr makeFontNode(const FontRenderNodeFactory& factory) = 0;
    virtual tmrender::SceneNodePtr makeLabelNode(const LabelNodeSetup& setup) = 0;
    // The colour stream of a node made by makeMaterialNode; none when it has none.
    virtual tmrender::StreamRef<tmrender::SColorStream> materialNodeColors(tmrender::ISceneNode& node) = 0;
    virtual boost::shared_ptr<tmrender::ISkinAnimator> makeAppearAnimator(const AppearAnimatorSetup& setup) = 0;
    // The duration and starting colours of an appearance animator; false for other animators.
    virtual bool appearAnimatorStart(const tmrender::ISkinAnimator& animator, std::uint64_t& duration,
                                     std::vector<std::uint32_t>& from) = 0;
    virtual boost::shared_ptr<tmrender::ISkinAnimator> makeTexturedAreaAnimator(float scaleStep) = 0;
    virtual boost::shared_ptr<tmrender::IMorphAnimator> makePrimitiveHideAnimator(bool showLines,
                                                                                  bool showTriangles) = 0;
    // The animator that moves a shared height scale over `duration` when the display mode
    // changes; starts in display mode 1, not running.
    virtual boost::shared_ptr<tmrender::IMorphAnimator> makeParameterAnimator(
        std::uint64_t duration, const boost::shared_ptr<tmrender::ParameterScaleFactor>& scale) = 0;
    // Hands a display mode to an animator made by makeParameterAnimator.
    virtual void setParameterDisplayMode(tmrender::IMorphAnimator& animator, std::int32_t mode) = 0;
    virtual tmrender::SceneNodePtr makeDirectionalRasterNode(const DirectionalRasterNodeSetup&) { return {}; }
    // The morph animators of generated line kinds; none by default.
    virtual boost::shared_ptr<tmrender::IMorphAnimator> makePseudoBoldLineAnimator(const PseudoBoldAnimatorSetup&)
    {
        return {};
    }
    virtual boost::shared_ptr<tmrender::IMorphAnimator> makePseudoBoldPointAnimator(const PseudoBoldAnimatorSetup&)
    {
        return {};
    }
    // `width` in scene units.
    virtual boost::shared_ptr<tmrender::IMorphAnimator> makeRailroadLineAnimator(float /*width*/) { return {}; }
    virtual TrafficLineAnimators makeTrafficLineAnimator(const TrafficLineAnimatorSetup&) { return {}; }
    // An icon-with-caption node sharing the setup's icon table.
    virtual tmrender::SceneNodePtr makePoiWithTextNode(const PoiWithTextNodeSetup&) { return {}; }
    // The animator that raises or flattens point-of-interest icons when the display mode
    // changes (heights kept only when `withHeight`), over `switchTime`; starts in display mode 1.
    virtual boost::shared_ptr<tmrender::IMorphAnimator> makePoiHeightAnimator(bool, std::uint64_t) { return {}; }
    // Hands a display mode to an animator made by makePoiHeightAnimator; a mode equal to its
    // current one changes nothing.
    virtual void setPoiHeightDisplayMode(tmrender::IMorphAnimator&, std::int32_t) {}
    // The transform animator that moves a model's height factor from `start` to `factor` over
    // `duration`; none by default.
    virtual boost::shared_ptr<tmrender::ITransformAnimator> makeHeightTransformAnimator(std::uint64_t duration,
                                                                                     float start, float factor)
    {
        (void)duration;
        (void)start;
        (void)factor;
        return {};
    }
};

// The makers that make nothing: no node, no animator, no colours.
class NoSymbolMakers : public ISymbolMakers
{
public:
    tmrender::SceneNodePtr makeMaterialNode(const MaterialNodeSetup& setup) override;
    tmrender::SceneNodePtr makeRasterNode(const RasterNodeSetup& setup) override;
    tmrender::SceneNodePtr makeFontNode(const FontRenderNodeFactory& factory) override;
    tmrender::SceneNodePtr makeLabelNode(const LabelNodeSetup& setup) override;
    tmrender::StreamRef<tmrender::SColorStream> materialNodeColors(tmrender::ISceneNode& node) override;
    boost::shared_ptr<tmrender::ISkinAnimator> makeAppearAnimator(const AppearAnimatorSetup& setup) override;
    bool appearAnimatorStart(const tmrender::ISkinAnimator& animator, std::uint64_t& duration,
                             std::vector<std::uint32_t>& from) override;
    boost::shared_ptr<tmrender::ISkinAnimator> makeTexturedAreaAnimator(float scaleStep) override;
    boost::shared_ptr<tmrender::IMorphAnimator> makePrimitiveHideAnimator(bool showLines, bool showTriangles) override;
    boost::shared_ptr<tmrender::IMorphAnimator> makeParameterAnimator(
        std::uint64_t duration, const boost::shared_ptr<tmrender::ParameterScaleFactor>& scale) override;
    void setParameterDisplayMode(tmrender::IMorphAnimator& animator, std::int32_t mode) override;
};

// Installs the makers every symbol built afterwards uses; none restores the makers that make
// nothing. Guarded by a lock: any thread may install or read.
void installSymbolMakers(const boost::shared_ptr<ISymbolMakers>& makers);
// Installs `makers` only when none are installed; the makers installed before are kept.
void installSymbolMakersIfNone(const boost::shared_ptr<ISymbolMakers>& makers);
// The installed makers; never empty.
boost::shared_ptr<ISymbolMakers> symbolMakers();

} // namespace tme
