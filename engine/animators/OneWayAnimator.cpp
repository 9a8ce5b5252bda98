#include "engine/animators/OneWayAnimator.h"

#include "engine/animators/PrimitivePoints.h"
#include "engine/render/CPrimitiveRenderNode.h"
#include "engine/scene/CSceneViewPort.h"
#include "engine/scene/IAnimatedSceneNode.h"

#include <boost/make_shared.hpp>

#include <cstring>

namespace tme {

using namespace tmrender;

OneWayLinePrimitiveEnumerator::OneWayLinePrimitiveEnumerator(
    SVertexStream* source, boost::shared_ptr<const OneWayArrowLineAttributes> attributes)
    : sourceStream(source), attributes(std::move(attributes))
{
}

OneWayLinePrimitiveEnumerator::~OneWayLinePrimitiveEnumerator()
{
    releaseOutputs();
}

void OneWayLinePrimitiveEnumerator::releaseOutputs()
{
    releaseRenderNode(fillNode);
    releaseRenderNode(outlineNode);
    fillNode = outlineNode = nullptr;
    arrowVertices.reset();
}

bool OneWayLinePrimitiveEnumerator::visitPrimitive(const CGraphicsPrimitive& primitive, std::int32_t&)
{
    if (primitive.mode != LineStrip || primitive.count < 2 || !sourceStream)
        return true;
    if (primitive.indexKind != NoIndices && primitive.indexKind != Indices16) {
        polylines.emplace_back();
        return true;
    }
    std::vector<tmmath::vector2r> points;
    if (readPrimitivePoints(*sourceStream, primitive, points))
        polylines.push_back(measurePolyline(points));
    return true;
}

bool OneWayLinePrimitiveEnumerator::nextPrimitive(CPrimitiveRenderNode*& node)
{
    if (!fillNode || !outlineNode)
        return false;
    switch (handOutState) {
    case 1:
        node = fillNode;
        handOutState = 0;
        return true;
    case 0:
        node = outlineNode;
        handOutState = 2;
        return true;
    default:
        handOutState = 1;
        return false;
    }
}

bool OneWayLinePrimitiveEnumerator::build(const tmmath::trapezium<tmmath::hardfloat::real32_t>& view)
{
    if (built)
        return false;
    bool anyVisible = false;
    for (const PolylineRecord& line : polylines)
        if (!line.segments.empty() && polylineVisible(line, view)) {
            anyVisible = true;
            break;
        }
    if (!anyVisible)
        return false;
    built = true;
    std::vector<ArrowPlacement> placements;
    for (const PolylineRecord& line : polylines)
        placeOneWayArrows(line, *attributes, scaleFactor, placements);
    const OneWayArrowGeometry g = buildOneWayArrows(placements, *attributes, scaleFactor);
    releaseOutputs();
    handOutState = 1;
    if (g.vertices.empty())
        return true;
    outlineNode = newIndexedNode(Lines, g.outlines, 1);
    ++outlineNode->refCount;
    fillNode = newIndexedNode(Triangles, g.triangles, 0);
    ++fillNode->refCount;
    arrowVertices.reset(newPointStream(g.vertices));
    return true;
}

OneWayAnimator::OneWayAnimator(boost::shared_ptr<const ArrowLineAttributes> attributes)
    : attributes(attributes),
      quantizer(attributes->scaleStepFactor, attributes->minScale, attributes->maxScale),
      visibleArea{{}, {tmmath::hardfloat::real32_t::Max, tmmath::hardfloat::real32_t::Max,
                       -tmmath::hardfloat::real32_t::Max, -tmmath::hardfloat::real32_t::Max}}
{
}

void OneWayAnimator::attach(IAnimatedSceneNode* node)
{
    IMorphAnimatedSceneNode* morph = morphNodeOf(node);
    if (!morph)
        return;
    morph->beginAnimation(2);
    auto enumerator = boost::make_shared<OneWayLinePrimitiveEnumerator>(morph->getOriginalVertexStream(), attributes);
    if (!nodeEnumerators.emplace(node, enumerator).second)
        return;
    morph->visitPrimitives(enumerator.get());
    refresh(node, *enumerator);
}

void OneWayAnimator::forget(IAnimatedSceneNode* node)
{
    nodeEnumerators.erase(node);
}

void OneWayAnimator::detach(IAnimatedSceneNode* node)
{
    if (node)
        node->endAnimation();
    nodeEnumerators.erase(node);
}

void OneWayAnimator::setScale(const tmmath::vector3r&, float scale)
{
    const float q = quantizer.value(scale);
    if (q == quantizedScale)
        return;
    quantizedScale = q;
    for (auto& entry : nodeEnumerators)
        refresh(entry.first, *entry.second);
}

void OneWayAnimator::updateView(const CSceneViewPort& viewport)
{
    visibleArea = viewport.getVisibleArea();
    for (auto& entry : nodeEnumerators)
        refresh(entry.first, *entry.second);
}

void OneWayAnimator::refresh(IAnimatedSceneNode* node, OneWayLinePrimitiveEnumerator& enumerator)
{
    const float factor = quantizedScale / 10000.0f;
    if (factor != enumerator.scaleFactor) {
        enumerator.scaleFactor = factor;
        enumerator.built = false;
    }
    if (!enumerator.build(visibleArea))
        return;
    IMorphAnimatedSceneNode* morph = morphNodeOf(node);
    morph->saveAnimationState();
    morph->setMorphPrimitives(&enumerator);
    // A node without arrows gets an empty stream rather than none.
    SVertexStream* stream = enumerator.arrowVertices ? enumerator.arrowVertices.get() : new SVertexStream;
    morph->setMorphVertexStream(stream);
    morph->morphDataChanged(stream->data);
    morph->invalidateMorphBounds();
    morph->restoreAnimationState(0);
}

} // namespace tme
