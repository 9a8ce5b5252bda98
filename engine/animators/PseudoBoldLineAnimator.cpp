#include "engine/animators/PseudoBoldLineAnimator.h"

#include "engine/animators/BandStroker.h"
#include "engine/data/SharedStream.h"
#include "engine/render/CPrimitiveRenderNode.h"
#include "engine/scene/IAnimatedSceneNode.h"

#include <boost/make_shared.hpp>

#include <cstring>

namespace tme {

using namespace tmrender;

namespace {

constexpr std::uint32_t band_flag = 1;
constexpr std::uint32_t band_vertex_budget = 65536;

// Strokes every line strip of the node into a band and its outline.
class PseudoBoldLinePrimitiveEnumerator : public LastFirstPrimitiveProvider
{
public:
    explicit PseudoBoldLinePrimitiveEnumerator(const SVertexStream* source)
    {
        if (!source || !source->data)
            return;
        points_.resize(source->count);
        for (std::uint32_t i = 0; i < source->count; ++i)
            std::memcpy(&points_[i], source->data + std::size_t(i) * source->stride, sizeof(tmmath::vector2r));
    }

    bool visitPrimitive(const CGraphicsPrimitive& primitive, std::int32_t&) override
    {
        BandStrokeResult band;
        std::uint32_t base = 0;
        const float unit = 1.0f;
        const float tolerance = 0.5f;
        const std::uint16_t firstIndex = std::uint16_t(vertexTotal);
        if (primitive.indexKind == NoIndices && primitive.count != 0 &&
            std::uint64_t(primitive.data) + primitive.count <= points_.size()) {
            base = std::uint32_t(primitive.data);
            band = strokeBand(points_.data() + base, unit, 0, primitive.count, tolerance, startType, endType, firstIndex,
                              true);
        } else if (primitive.indexKind == Indices16 && primitive.count != 0 && primitive.data != 0 && indicesWithin(primitive)) {
            band = strokeIndexedBand(points_.data(), primitive.indices16(), unit, primitive.count, tolerance, startType,
                                     endType, firstIndex, true);
        }
        if (std::uint64_t(vertexTotal) + band.count > band_vertex_budget)
            band.release(); // its indices would wrap
        auto* outline = new CPrimitiveRenderNode(LineStrip, band.outline.release(), band.outlineCount, false);
        band.outlineCount = 0;
        outline->colorIndex = outlineColour;
        outline->flags = band_flag;
        renderNodes.push_back(outline);
        std::vector<std::uint16_t> strip(band.count);
        for (std::uint32_t i = 0; i < band.count; ++i)
            strip[i] = std::uint16_t(vertexTotal + i);
        renderNodes.push_back(newIndexedNode(TriangleStrip, strip, stripColour, stripFlagged ? band_flag : 0));
        for (std::uint32_t j = 0; j < band.count; ++j) {
            const std::uint32_t s = base + band.sourceIndex[j];
            const tmmath::vector2r& p = points_[s < points_.size() ? s : 0];
            offsets.push_back({band.vertices[j].x - p.x, band.vertices[j].y - p.y});
            sources.push_back(s);
        }
        vertexTotal += band.count;
        return true;
    }

    std::int32_t stripColour = 0;
    std::int32_t outlineColour = 0;
    bool stripFlagged = false;
    int startType = 3;
    int endType = 3;
    std::uint32_t vertexTotal = 0;
    std::vector<tmmath::vector2r> offsets;
    std::vector<std::uint32_t> sources;

private:
    bool indicesWithin(const CGraphicsPrimitive& primitive) const
    {
        for (std::uint32_t i = 0; i < primitive.count; ++i)
            if (primitive.indices16()[i] >= points_.size())
                return false;
        return true;
    }

    std::vector<tmmath::vector2r> points_; // the source positions, whatever the stream's stride
};

} // namespace

PseudoBoldLineAnimator::PseudoBoldLineAnimator(const float& width, const float& borderWidth, const float& scaleStep,
                                               const float& minimumScale, const float& maximumScale, int endingType)
    : SteppedScaleMorphAnimator(width, borderWidth, scaleStep, minimumScale, maximumScale), endingType_(endingType)
{
}

void PseudoBoldLineAnimator::attach(IAnimatedSceneNode* node)
{
    IMorphAnimatedSceneNode* morph = morphNodeOf(node);
    if (!morph || !morph->beginAnimation(2))
        return;
    morph->saveAnimationState();
    PseudoBoldLinePrimitiveEnumerator bands(morph->getOriginalVertexStream());
    if (endingType_ != 3) {
        bands.startType = bands.endType = endingType_;
    } else {
        const std::vector<float> attributes = morph->getMorphParameters();
        if (attributes.size() >= 2) {
            bands.startType = attributes[0] != 0.0f ? 1 : 0;
            bands.endType = attributes[1] != 0.0f ? 1 : 0;
        }
    }
    bands.outlineColour = hasBorder_ ? 0 : 1;
    morph->visitPrimitives(&bands);
    const std::uint32_t fillCount = bands.vertexTotal;
    if (hasBorder_) {
        bands.stripColour = 1;
        bands.outlineColour = 1;
        bands.stripFlagged = true;
        morph->visitPrimitives(&bands);
    }
    morph->setMorphPrimitives(&bands);
    const auto info = boost::make_shared<AnimationInfo>();
    info->offsets = bands.offsets;
    info->sourceIndex = bands.sources;
    info->fillVertexCount = fillCount;
    attachMorphStream(node, morph, info, std::uint32_t(bands.offsets.size()));
}

void PseudoBoldLineAnimator::applyScale(const Entry& entry) const
{
    IMorphAnimatedSceneNode& node = *entry.node;
    const SVertexStream* source = node.getOriginalVertexStream();
    SVertexStream* target = node.getMorphVertexStream();
    const AnimationInfo& info = *entry.info;
    if (!source || !source->data || !target || !target->data)
        return;
    node.saveAnimationState();
    const float f = currentScale_ / 10000.0f;
    const std::size_t n = std::min<std::size_t>(target->count, info.offsets.size());
    for (std::size_t j = 0; j < n; ++j) {
        const std::uint32_t s = info.sourceIndex[j];
        if (s >= source->count)
            continue;
        float p[2];
        std::memcpy(p, source->data + std::size_t(s) * source->stride, sizeof p);
        const float w = f * (j < info.fillVertexCount ? width_ - borderWidth_ : width_);
        const float out[2] = {p[0] + w * info.offsets[j].x, p[1] + w * info.offsets[j].y};
        std::memcpy(target->data + j * target->stride, out, sizeof out);
    }
    node.morphDataChanged(target->data);
    node.invalidateMorphBounds();
    node.restoreAnimationState(0);
}

} // namespace tme
