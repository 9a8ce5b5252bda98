#include "engine/scene/CRenderTree.h"

#include "engine/render/IRender.h"
#include "engine/render/software/CBRFrameBuffer.h"
#include "engine/scene/CBRRenderContext.h"
#include "engine/scene/CBRTexture.h"
#include "engine/scene/CSysMemSurface.h"
#include "engine/scene/ISurfacePresenter.h"

namespace tme {
namespace tmrender {

namespace {

constexpr int default_tree_side = 128;
constexpr std::uint32_t opaque_black = 0xFF000000;

std::unique_ptr<CBRFrameBuffer> make_tree_frame_buffer(const tmmath::vector2i& size, bool withDepth,
                                                       ISurfacePresenter* presenter)
{
    if (withDepth)
        return std::unique_ptr<CBRFrameBuffer>(new CBRFrameBufferARGBD(size.x, size.y, presenter));
    return std::unique_ptr<CBRFrameBuffer>(new CBRFrameBufferARGB(size.x, size.y, presenter));
}

} // namespace

CRenderTree::CRenderTree(IRender* render) : renderer_(render), context_(new CBRRenderContext(false)) {}

CRenderTree::CRenderTree(ISurfacePresenter* presenter, bool withDepth)
    : presenter_(presenter),
      hasDepth_(withDepth),
      frameBuffer_(make_tree_frame_buffer({default_tree_side, default_tree_side}, withDepth, presenter)),
      context_(new CBRRenderContext(withDepth))
{
}

CRenderTree::~CRenderTree()
{
    context_.reset();
    frameBuffer_.reset();
    clear();
}

void CRenderTree::resize(const tmmath::vector2i& size)
{
    if (renderer_) {
        renderer_->setViewportSize(&size);
        return;
    }
    frameBuffer_.reset();
    frameBuffer_ = make_tree_frame_buffer(size, hasDepth_, presenter_);
}

void CRenderTree::render(const float* dotsPerInch, const tmmath::matrix4r& projection, int projectionKind,
                         const tmmath::matrix4r& view, const std::uint32_t* clearColor, bool clearDepth)
{
    if (!renderer_) {
        renderSoftware(projection, projectionKind, view, clearColor, clearDepth);
        return;
    }
    renderer_->resetTransforms(0, dotsPerInch, &projection, projectionKind, &view, &tmmath::IdentityMatrix);
    if (clearColor)
        renderer_->clear(true, clearDepth, *clearColor, 0);
    else
        renderer_->clear(false, clearDepth, opaque_black, 0);
    for (ISpecialRenderNode* node = head; node; node = static_cast<ISpecialRenderNode*>(node->next))
        node->draw(renderer_);
    renderer_->resetState();
}

void CRenderTree::renderSoftware(const tmmath::matrix4r& projection, int projectionKind, const tmmath::matrix4r& view,
                                 const std::uint32_t* clearColor, bool clearDepth)
{
    CBRFrameBuffer& target = *frameBuffer_;
    if (clearColor)
        target.clearColour(*clearColor);
    if (clearDepth)
        target.clearDepth();
    context_->beginFrame(&target, projection, view, projectionKind);
    for (ISpecialRenderNode* node = head; node; node = static_cast<ISpecialRenderNode*>(node->next))
        node->drawSoftware(*context_);
    if (target.presenter)
        target.presenter->present(target.lockedSurface.get(), target.drawRect, 0);
}

ITexture2d* CRenderTree::createRenderDependentTexture(ISurface* image, int conversion, int flags)
{
    if (renderer_)
        return renderer_->createTexture(image, conversion, flags);
    return new CBRTexture(image, flags);
}

ITexture2d* CRenderTree::createRenderDependentRaster(ISurface* image, const tmmath::vector2r& anchor)
{
    if (renderer_)
        return renderer_->createRaster(image, &anchor);
    return new CBRRaster(image, anchor);
}

ITexture2d* CRenderTree::createRenderDependentTexture(const tmmath::vector2i& size)
{
    if (renderer_)
        return renderer_->createEmptyTexture(size.x);
    return new CBRTexture(new CSysMemSurface(SF_ARGB8888, size, 0u), 0);
}

} // namespace tmrender
} // namespace tme
