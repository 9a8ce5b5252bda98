#include "engine/scene/CBRRenderContext.h"

#include "engine/render/software/CBRFrameBuffer.h"

namespace tme {
namespace tmrender {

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
    if (frameBuffer != nullptr)
        setUp(*frameBuffer, modelViewProjection, projectionKind != 0 ? 1 : 0);
}

} // namespace tmrender
} // namespace tme
