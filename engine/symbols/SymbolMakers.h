#pragma once

#include "engine/scene/ISceneNode.h"
#include "engine/scene/ISurface.h"
#include "engine/scene/SColorStream.h"
#include "engine/style/SurfaceProxy.h"
#include "engine/scene/ITextRenderNodeProvider.h"

#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <vector>

namespace tme {

namespace tmrender {
class IMorphAnimator;
class ISkinAnimator;
} // namespace tmrender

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

// What an appearance animator fades: from `from` to `to` over `duration`, with the colour
// index its custom-colour clones recolour around when given (else its clones tint).
struct AppearAnimatorSetup
{
    std::uint64_t duration = 0;
    tmrender::StreamRef<tmrender::SColorStream> from;
    tmrender::StreamRef<tmrender::SColorStream> to;
    boost::optional<float> scaleThreshold;
    boost::optional<std::uint32_t> colorIndex;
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
    // The colour stream of a node made by makeMaterialNode; none when it has none.
    virtual tmrender::StreamRef<tmrender::SColorStream> materialNodeColors(tmrender::ISceneNode& node) = 0;
    virtual boost::shared_ptr<tmrender::ISkinAnimator> makeAppearAnimator(const AppearAnimatorSetup& setup) = 0;
    // The duration and starting colours of an appearance animator; false for other animators.
    virtual bool appearAnimatorStart(const tmrender::ISkinAnimator& animator, std::uint64_t& duration,
                                     std::vector<std::uint32_t>& from) = 0;
    virtual boost::shared_ptr<tmrender::ISkinAnimator> makeTexturedAreaAnimator(float scaleStep) = 0;
    virtual boost::shared_ptr<tmrender::IMorphAnimator> makePrimitiveHideAnimator(bool showLines,
                                                                                  bool showTriangles) = 0;
};

// Installs the makers every symbol built afterwards uses; none restores the makers that make
// nothing. Guarded by a lock: any thread may install or read.
void installSymbolMakers(const boost::shared_ptr<ISymbolMakers>& makers);
// The installed makers; never empty.
boost::shared_ptr<ISymbolMakers> symbolMakers();

} // namespace tme
