#include "engine/scene/TransformedSubtree.h"

#include "engine/scene/SRenderTreeContext.h"

#include <algorithm>

namespace tme {
namespace tmrender {

namespace {

// The axis rule of identify shapes: divided by its length, multiplied by Max for a zero length,
// left as it is when the reciprocal underflows to 0.
tmmath::vector3r unitAxis(const tmmath::vector3r& v)
{
    const float len = tmmath::length(v);
    const float factor = len != 0.0f ? 1.0f / len : tmmath::hardfloat::real32_t::Max;
    return factor != 0.0f ? v * factor : v;
}

} // namespace

IIdentifyProcessor::ShapeMap localIdentifyShapes(const IIdentifyProcessor& processor,
                                                 const tmmath::matrix4r& inverseN)
{
    IIdentifyProcessor::ShapeMap local;
    for (const auto& entry : processor.currentShapes()) {
        const SIdentifyShape& shape = entry.second;
        const tmmath::vector3r apex = inverseN.transformPoint(shape.apex);
        const tmmath::vector3r end = inverseN.transformPoint(shape.apex + shape.axis);
        local.emplace(entry.first, SIdentifyShape{apex, unitAxis(end - apex), shape.cosSquared});
    }
    return local;
}

void reexpressContext(SRenderTreeContext& context, const tmmath::matrix4r& inverseN,
                      const ISceneViewPort::Trapezium* area)
{
    context.transform = inverseN * context.transform;
    if (!area)
        return;
    const tmmath::rect2r r = tmmath::transformedBounds(context.transform, *area);
    context.visibleRect[0] = r.minX;
    context.visibleRect[1] = r.minY;
    context.visibleRect[2] = r.maxX;
    context.visibleRect[3] = r.maxY;
}

const ISceneViewPort* contextViewPort(const SRenderTreeContext& context)
{
    return context.sceneContext ? context.sceneContext->getViewPort() : nullptr;
}

SavedContextView::SavedContextView(SRenderTreeContext& context) : context_(context), transform_(context.transform)
{
    std::copy(context.visibleRect, context.visibleRect + 4, visibleRect_);
}

SavedContextView::~SavedContextView()
{
    context_.transform = transform_;
    std::copy(visibleRect_, visibleRect_ + 4, context_.visibleRect);
}

} // namespace tmrender
} // namespace tme
