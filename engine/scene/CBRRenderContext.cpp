#include "engine/scene/CBRRenderContext.h"

#include "engine/render/software/CBRFrameBuffer.h"
#include "engine/scene/ISurfacePresenter.h"

namespace tme {
namespace tmrender {

CBRRenderContext::CBRRenderContext(bool withDepth) : hasDepth(withDepth) {}

CBRRenderContext::~CBRRenderContext()
{
    resetPixelShader(nullptr);
}

void CBRRenderContext::bindTarget(ISurfacePresenter* presenter, const tmmath::vector2i& size)
{
    if (ownFrameBuffer) {
        resetPixelShader(frameBuffer);
        ownFrameBuffer.reset();
    }
    if (presenter) {
        ownFrameBuffer = CBRFrameBuffer::create(size.x, size.y, hasDepth, presenter);
        resetPixelShader(ownFrameBuffer.get());
    }
    if (CBRFrameBuffer* target = currentTarget())
        vertexStage.copyViewport(*target);
}

void CBRRenderContext::resetPixelShader(CBRFrameBuffer* target)
{
    pixelShader->setColorStream(nullptr);
    pixelShader->frameBuffer = target;
}

void CBRRenderContext::beginFrame(CBRFrameBuffer* target, const tmmath::matrix4r& projectionMatrix,
                                  const tmmath::matrix4r& viewMatrix, int kind)
{
    frameBuffer = target;
    resetPixelShader(target);
    if (target)
        vertexStage.copyViewport(*target);
    projectionKind = kind;
    projection = projectionMatrix;
    view = viewMatrix;
    viewProjection = projection * view;
    model = tmmath::IdentityMatrix;
    refresh();
}

void CBRRenderContext::setModelMatrix(const tmmath::matrix4r& m)
{
    model = m;
    refresh();
}

void CBRRenderContext::multiplyModelMatrix(const tmmath::matrix4r& m)
{
    model = model * m;
    refresh();
}

void CBRRenderContext::refresh()
{
    modelViewProjection = viewProjection * model;
    setMatrix(modelViewProjection, projectionKind != 0 ? 1 : 0);
}

} // namespace tmrender
} // namespace tme
