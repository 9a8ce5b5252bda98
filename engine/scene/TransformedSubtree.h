#pragma once

#include "engine/scene/IIdentifyProcessor.h"
#include "engine/scene/ISceneViewPort.h"

namespace tme {
namespace tmrender {

class ISceneNode;
struct SRenderTreeContext;

// The passes of a subtree that a matrix N places in its parent's space (transform and
// special-matrix nodes). Single-threaded, like the passes.

// The processor's current identify shapes carried into the subtree's space by N⁻¹: apex and
// apex + axis mapped as points, the axis normalised again, cosSquared kept.
IIdentifyProcessor::ShapeMap localIdentifyShapes(const IIdentifyProcessor& processor,
                                                 const tmmath::matrix4r& inverseN);

// Runs `walk` (the node's ordinary hit test) with the local shapes and N on the processor's
// stacks (model top × N, inverse N⁻¹ × top); the stacks are popped again afterwards, also when
// `walk` throws.
template <typename Walk>
bool hitTestTransformed(IIdentifyProcessor& processor, const tmmath::matrix4r& n, const tmmath::matrix4r& inverseN,
                        Walk&& walk)
{
    struct Pop
    {
        IIdentifyProcessor& p;
        ~Pop()
        {
            p.shapeStack.pop_back();
            p.popModelMatrices();
        }
    };
    processor.shapeStack.push_back(localIdentifyShapes(processor, inverseN));
    processor.pushModelMatrices(n, inverseN);
    Pop pop{processor};
    return walk();
}

// The context's transform and visible rectangle as the subtree sees them: transform N⁻¹ × T (the
// inverse of the renderer's outer × inner model), visible rectangle the bounds of `area`'s
// corners mapped by it. Without an area (no viewport in the context) the rectangle stays as it
// was.
void reexpressContext(SRenderTreeContext& context, const tmmath::matrix4r& inverseN,
                      const ISceneViewPort::Trapezium* area);

// The viewport of the context's scene; null without a scene context or viewport.
const ISceneViewPort* contextViewPort(const SRenderTreeContext& context);

// The context's transform and visible rectangle, put back when the holder goes.
class SavedContextView
{
public:
    explicit SavedContextView(SRenderTreeContext& context);
    ~SavedContextView();
    SavedContextView(const SavedContextView&) = delete;
    SavedContextView& operator=(const SavedContextView&) = delete;

private:
    SRenderTreeContext& context_;
    tmmath::matrix4r transform_;
    float visibleRect_[4];
};

} // namespace tmrender
} // namespace tme
