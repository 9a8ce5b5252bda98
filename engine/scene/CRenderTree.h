#pragma once

#include "engine/io/tmMath.h"
#include "engine/scene/ISpecialRenderNode.h"

#include <cstdint>
#include <memory>

namespace tme {
namespace tmrender {

class CBRFrameBuffer;
class CBRRenderContext;
class IRender;
class ISurface;
class ISurfacePresenter;
class ITexture2d;

// What a view draws every frame: the special render nodes of the scene's render pass, in drawing
// order (the list holds one count on each), and the back end they are drawn with, fixed for the
// tree's life: the GPU renderer, or a software frame buffer shown through a presenter. Also the
// factory of textures and rasters that fit the back end. The drawing thread only.
class CRenderTree : public CSpecialRenderNodeList
{
public:
    // GPU mode: draws through `render` (not owned).
    explicit CRenderTree(IRender* render);
    // Software mode: a 128 × 128 frame buffer (with a depth buffer when `withDepth`) shown
    // through `presenter` (not owned; may be null).
    CRenderTree(ISurfacePresenter* presenter, bool withDepth);
    ~CRenderTree();
    CRenderTree(const CRenderTree&) = delete;
    CRenderTree& operator=(const CRenderTree&) = delete;

    // GPU mode: the renderer's viewport becomes `size`. Software mode: a new frame buffer of
    // that drawable size replaces the old one.
    void resize(const tmmath::vector2i& size);
    // Draws one frame with the given projection (and its kind) and view: clears the colour to
    // `*clearColor` when given and the depth when asked, draws every node in order, then
    // resets the renderer's state (GPU) or presents the drawable rectangle (software).
    void render(const float* dotsPerInch, const tmmath::matrix4r& projection, int projectionKind,
                const tmmath::matrix4r& view, const std::uint32_t* clearColor, bool clearDepth);

    // A texture of `image` for the back end (count 0: the caller takes the first). Software
    // textures keep `flags` and ignore `conversion`.
    ITexture2d* createRenderDependentTexture(ISurface* image, int conversion, int flags);
    // A texture that is also a raster anchored at `anchor` (count 0).
    ITexture2d* createRenderDependentRaster(ISurface* image, const tmmath::vector2r& anchor);
    // A texture over a new image of `size` whose pixels are undefined (count 0).
    ITexture2d* createRenderDependentTexture(const tmmath::vector2i& size);

    IRender* renderer() const { return renderer_; }
    ISurfacePresenter* presenter() const { return presenter_; }
    // Null in GPU mode.
    CBRFrameBuffer* frameBuffer() const { return frameBuffer_.get(); }
    CBRRenderContext& context() const { return *context_; }

private:
    void renderSoftware(const tmmath::matrix4r& projection, int projectionKind, const tmmath::matrix4r& view,
                        const std::uint32_t* clearColor, bool clearDepth);

    IRender* renderer_ = nullptr;
    ISurfacePresenter* presenter_ = nullptr;
    bool hasDepth_ = false;
    std::unique_ptr<CBRFrameBuffer> frameBuffer_;
    std::unique_ptr<CBRRenderContext> context_;
};

} // namespace tmrender
} // namespace tme
