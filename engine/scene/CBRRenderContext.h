#pragma once

#include "engine/io/tmMath.h"
#include "engine/render/software/CBRContext.h"

#include <memory>

namespace tme {
namespace tmrender {

class ISurfacePresenter;

// The software render context of a render tree with the frame's matrices: projection, view and
// model, and their products. Every change of the model matrix refreshes the vertex stage's rows
// of the model-view-projection matrix. One thread at a time.
class CBRRenderContext : public CBRContext
{
public:
    explicit CBRRenderContext(bool hasDepth);
    ~CBRRenderContext();
    CBRRenderContext(const CBRRenderContext&) = delete;
    CBRRenderContext& operator=(const CBRRenderContext&) = delete;

    // Targets `target` for a frame: a fresh pixel stage (no colour stream), the projection kind
    // (0 perspective, else orthographic: positions are then transformed without w), viewProjection
    // = projection × view and the identity model.
    void beginFrame(CBRFrameBuffer* target, const tmmath::matrix4r& projection, const tmmath::matrix4r& view,
                    int projectionKind);
    void setModelMatrix(const tmmath::matrix4r& m);
    // model = model × m: m applies to the points first.
    void multiplyModelMatrix(const tmmath::matrix4r& m);
    // The pixel stage starts again on `target`, without colour stream.
    void resetPixelShader(CBRFrameBuffer* target);
    // Redirects drawing into a frame buffer of the context's own, of drawable `size` (with depth
    // when the context has depth), shown through `presenter`; with a null presenter drawing goes
    // back to the frame's buffer. Either way the old own buffer goes.
    void bindTarget(ISurfacePresenter* presenter, const tmmath::vector2i& size);
    // The buffer drawn into: the own one when bound, else the frame's.
    CBRFrameBuffer* currentTarget() const { return ownFrameBuffer ? ownFrameBuffer.get() : frameBuffer; }

    tmmath::matrix4r projection = tmmath::IdentityMatrix;
    tmmath::matrix4r view = tmmath::IdentityMatrix;
    tmmath::matrix4r model = tmmath::IdentityMatrix;
    tmmath::matrix4r viewProjection = tmmath::IdentityMatrix;
    tmmath::matrix4r modelViewProjection = tmmath::IdentityMatrix;
    int projectionKind = 0;
    bool hasDepth;
    std::unique_ptr<CBRFrameBuffer> ownFrameBuffer;

private:
    void refresh();
};

} // namespace tmrender
} // namespace tme
