#pragma once

#include "engine/animators/MorphAnimatorBase.h"
#include "engine/animators/OneWayArrows.h"
#include "engine/animators/ScaleStepQuantiser.h"

#include <boost/shared_ptr.hpp>

#include <map>

namespace tme {

// Collects a node's line strips once and builds its one-way arrows: all triangles in one render
// node (colour 0), all outlines in another (colour 1), all vertices in one stream. As a provider
// it hands out the triangles, then the outlines, then answers false, ready for the next pull.
class OneWayLinePrimitiveEnumerator : public tmrender::IMorphSourcePrimitiveEnumerator,
                                      public tmrender::IMorphPrimitiveProvider
{
public:
    OneWayLinePrimitiveEnumerator(tmrender::SVertexStream* source,
                                  boost::shared_ptr<const OneWayArrowLineAttributes> attributes);
    OneWayLinePrimitiveEnumerator(const OneWayLinePrimitiveEnumerator&) = delete;
    OneWayLinePrimitiveEnumerator& operator=(const OneWayLinePrimitiveEnumerator&) = delete;
    ~OneWayLinePrimitiveEnumerator() override;

    // Measures line strips; primitives whose vertices the stream lacks are passed over.
    bool visitPrimitive(const tmrender::CGraphicsPrimitive& primitive, std::int32_t& colorIndex) override;
    bool nextPrimitive(tmrender::CPrimitiveRenderNode*& node) override;

    // Rebuilds the arrows unless they are built for the current scale factor or no line is in
    // view; true when the output changed.
    bool build(const tmmath::trapezium<tmmath::hardfloat::real32_t>& view);

    std::vector<PolylineRecord> polylines;
    tmrender::StreamRef<tmrender::SVertexStream> sourceStream;
    boost::shared_ptr<const OneWayArrowLineAttributes> attributes;
    tmrender::CPrimitiveRenderNode* fillNode = nullptr;    // one reference held
    tmrender::CPrimitiveRenderNode* outlineNode = nullptr; // one reference held
    tmrender::StreamRef<tmrender::SVertexStream> arrowVertices;
    int handOutState = 1;
    float scaleFactor = 1.0f;
    bool built = false;

private:
    void releaseOutputs();
};

// Lays filled and outlined arrows along the line strips of one-way streets, sized by the
// stepped map scale, rebuilt per node when that step changes and the node's lines are in view.
class OneWayAnimator : public UntimedMorphAnimator<tmrender::IMorphAnimator>
{
public:
    using ArrowLineAttributes = OneWayArrowLineAttributes;

    explicit OneWayAnimator(boost::shared_ptr<const ArrowLineAttributes> attributes);

    void attach(tmrender::IAnimatedSceneNode* node) override;
    void forget(tmrender::IAnimatedSceneNode* node) override;
    void detach(tmrender::IAnimatedSceneNode* node) override;
    void setScale(const tmmath::vector3r& eyePosition, float scale) override;
    void updateView(const tmrender::CSceneViewPort& viewport) override;

    boost::shared_ptr<const ArrowLineAttributes> attributes;
    ScaleStepQuantiser quantizer;
    float quantizedScale = 0.0f;
    std::map<tmrender::IAnimatedSceneNode*, boost::shared_ptr<OneWayLinePrimitiveEnumerator>> nodeEnumerators;
    tmmath::trapezium<tmmath::hardfloat::real32_t> visibleArea;

private:
    void refresh(tmrender::IAnimatedSceneNode* node, OneWayLinePrimitiveEnumerator& enumerator);
};

} // namespace tme
