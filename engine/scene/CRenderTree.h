#pragma once

#include "engine/io/tmMath.h"
#include "engine/scene/ISpecialRenderNode.h"

namespace tme {
namespace tmrender {

class ISurface;
class ISurfacePresenter;
class ITexture2d;

// What a view draws every frame: the special render nodes of the last render pass (the tree is
// itself their list), and the factory of textures for the back end in use: GPU textures through
// the renderer in GPU mode, software textures in software mode. Textures come back uncounted.
class CRenderTree : public CSpecialRenderNodeList
{
public:
    // GPU mode: draws through `render` (not owned).
    explicit CRenderTree(IRender* render) : renderer_(render) {}
    // Software mode, shown through `presenter` (not owned; may be null).
    CRenderTree(ISurfacePresenter* presenter, bool withDepth) : presenter_(presenter), hasDepth_(withDepth) {}

    ITexture2d* createRenderDependentTexture(ISurface* image, int conversion, int flags);
    // A texture that is also an IRaster with the anchor.
    ITexture2d* createRenderDependentRaster(ISurface* image, const tmmath::vector2r& anchor);

    IRender* renderer() const { return renderer_; }
    ISurfacePresenter* presenter() const { return presenter_; }

private:
    IRender* renderer_ = nullptr;
    ISurfacePresenter* presenter_ = nullptr;
    bool hasDepth_ = false;
};

} // namespace tmrender
} // namespace tme
