#include "engine/animators/PseudoBoldPointAnimator.h"

#include "engine/data/SharedStream.h"
#include "engine/render/CPrimitiveRenderNode.h"
#include "engine/scene/IAnimatedSceneNode.h"

#include <boost/make_shared.hpp>

#include <cmath>
#include <cstring>

namespace tme {

using namespace tmrender;

namespace {

constexpr std::uint32_t disc_corners = 16;
constexpr std::uint32_t pseudo_bold_flag = 1;

// Makes an outline and a disc over 16 new vertices for every vertex of the node's primitives.
class PseudoBoldPointPrimitiveEnumerator : public LastFirstPrimitiveProvider
{
public:
    explicit PseudoBoldPointPrimitiveEnumerator(const SVertexStream* source) : source_(source) {}

    bool visitPrimitive(const CGraphicsPrimitive& primitive, std::int32_t&) override
    {
        const std::uint32_t count = source_ ? source_->count : 0;
        primitive.forEachVertex([this, count](std::uint32_t v) {
            if (v >= count)
                return; // names no vertex of the stream
            const std::uint32_t first = disc_corners * std::uint32_t(points.size());
            auto* loop = newRangeNode(LineLoop, first, disc_corners, loopColour, pseudo_bold_flag);
            renderNodes.push_back(loop);
            renderNodes.push_back(newRangeNode(TriangleFan, first, disc_corners, fanColour,
                                               fanFlagged ? pseudo_bold_flag : 0));
            points.push_back(v);
        });
        return true;
    }

    std::vector<std::uint32_t> points;
    bool fanFlagged = false;
    std::int32_t fanColour = 0;
    std::int32_t loopColour = 0;

private:
    const SVertexStream* source_;
};

} // namespace

void PseudoBoldPointAnimator::attach(IAnimatedSceneNode* node)
{
    IMorphAnimatedSceneNode* morph = morphNodeOf(node);
    if (!morph || !morph->beginAnimation(2))
        return;
    morph->saveAnimationState();
    PseudoBoldPointPrimitiveEnumerator discs(morph->getOriginalVertexStream());
    morph->visitPrimitives(&discs);
    const std::uint32_t fillCount = std::uint32_t(discs.points.size());
    if (hasBorder_) {
        discs.fanColour = 1;
        discs.loopColour = 1;
        discs.fanFlagged = true;
        morph->visitPrimitives(&discs);
    }
    morph->setMorphPrimitives(&discs);
    const auto info = boost::make_shared<AnimationInfo>();
    info->sourceIndex = discs.points;
    info->fillPointCount = fillCount;
    attachMorphStream(node, morph, info, disc_corners * std::uint32_t(discs.points.size()));
}

void PseudoBoldPointAnimator::applyScale(const Entry& entry) const
{
    IMorphAnimatedSceneNode& node = *entry.node;
    const SVertexStream* source = node.getOriginalVertexStream();
    SVertexStream* target = node.getMorphVertexStream();
    const AnimationInfo& info = *entry.info;
    if (!source || !source->data || !target || !target->data)
        return;
    node.saveAnimationState();
    const float f = currentScale_ / 10000.0f;
    const float step = 22.5f * 3.14159265f / 180.0f;
    for (std::size_t k = 0; k < info.sourceIndex.size(); ++k) {
        const std::uint32_t v = info.sourceIndex[k];
        if (v >= source->count || disc_corners * (k + 1) > target->count)
            continue;
        float centre[2];
        std::memcpy(centre, source->data + std::size_t(v) * source->stride, sizeof centre);
        const float r = f * (k < info.fillPointCount ? width_ - borderWidth_ : width_);
        for (std::uint32_t i = 0; i < disc_corners; ++i) {
            const float corner[2] = {centre[0] + r * std::cos(step * float(i)), centre[1] + r * std::sin(step * float(i))};
            std::memcpy(target->data + (disc_corners * k + i) * target->stride, corner, sizeof corner);
        }
    }
    node.morphDataChanged(target->data);
    node.restoreAnimationState(0);
    node.invalidateMorphBounds();
}

} // namespace tme
