#pragma once

#include "engine/io/tmMath.h"
#include "engine/scene/ISpecialRenderNode.h"

namespace tme {
namespace tmrender {

class ISurface;
class ITexture2d;

// What a view draws every frame: the special render nodes of the last render pass (the tree is
// itself their list), and the factory of textures for the back end in use: GPU textures through
// the renderer, software textures without one. Textures come back uncounted.
class CRenderTree : public CSpecialRenderNodeList
{
public:
    // Draws through `render`; null draws in software.
    explicit CRenderTree(IRender* render) : renderer(render) {}

    ITexture2d* createRenderDependentTexture(ISurface* image, int conversion, int flags);
    // A texture that is also an IRaster with the anchor.
    ITexture2d* createRenderDependentRaster(ISurface* image, const tmmath::vector2r& anchor);

    IRender* renderer;
};

} // namespace tmrender
} // namespace tme
