#include "engine/animators/LineGeneralizationAnimator.h"

#include "engine/animators/PrimitivePoints.h"
#include "engine/data/RenderObjectArena.h"
#include "engine/render/CPrimitiveRenderNode.h"
#include "engine/scene/IAnimatedSceneNode.h"

#include <algorithm>

namespace tme {

using tmmath::vector2r;
using namespace tmrender;

// Generalizes the primitives of one node during one attach.
class LineGeneralizationPrimitiveEnumerator : public LastFirstPrimitiveProvider
{
public:
    LineGeneralizationPrimitiveEnumerator(const SVertexStream* source, RenderObjectArena* allocator,
                                          LineGeneralizationAnimator& animator)
        : source_(source), allocator_(allocator),
          animator_(animator)
    {
    }

    bool visitPrimitive(const CGraphicsPrimitive& primitive, std::int32_t& colorIndex) override
    {
        std::vector<vector2r>& points = animator_.pointScratch_;
        std::vector<std::uint32_t>& kept = animator_.indexScratch_;
        // Primitives naming vertices the node does not have are left out.
        if (primitive.indexKind != NoIndices && primitive.indexKind != Indices16)
            return true;
        if (!source_ || !readPrimitivePoints(*source_, primitive, points))
            return true;
        if (primitive.indexKind == Indices16) {
            // Indexed lines are kept as they are rather than dropped.
            add(makeIndexedNode(allocator_, primitive.mode, primitive.indices16(), primitive.count), colorIndex,
                primitive.flags);
            return true;
        }
        const std::uint32_t first = static_cast<std::uint32_t>(primitive.data);
        const std::uint32_t n = primitive.count;
        // Short lines, and lines that 16-bit vertex numbers cannot name, stay whole.
        if (n <= 2 || std::uint64_t(first) + n > 65536) {
            add(makeRangeNode(allocator_, primitive.mode, first, n), colorIndex, 0);
            return true;
        }
        generalizeLine(points.data(), n, animator_.maxDeviationSquared, animator_.minLongSectionSquared, kept);
        std::vector<std::uint16_t> indices(kept.size());
        std::transform(kept.begin(), kept.end(), indices.begin(),
                       [first](std::uint32_t k) { return static_cast<std::uint16_t>(first + k); });
        add(makeIndexedNode(allocator_, primitive.mode, indices.data(), std::uint32_t(indices.size())), colorIndex, 0);
        return true;
    }

private:
    void add(CPrimitiveRenderNode* node, std::int32_t colorIndex, std::uint32_t flags)
    {
        node->colorIndex = colorIndex;
        node->flags = flags;
        renderNodes.push_back(node);
    }

    const SVertexStream* source_;
    RenderObjectArena* allocator_;
    LineGeneralizationAnimator& animator_;
};

LineGeneralizationAnimator::LineGeneralizationAnimator(float maxDeviation, float minLongSection)
    : maxDeviationSquared(maxDeviation * maxDeviation), minLongSectionSquared(minLongSection * minLongSection)
{
}

void LineGeneralizationAnimator::attach(IAnimatedSceneNode* node)
{
    attachWithAllocator(node, nullptr);
}

void LineGeneralizationAnimator::detach(IAnimatedSceneNode* node)
{
    if (node)
        node->endAnimation();
}

void LineGeneralizationAnimator::attachWithAllocator(IAnimatedSceneNode* node, RenderObjectArena* allocator)
{
    IMorphAnimatedSceneNode* morph = morphNodeOf(node);
    if (!morph)
        return;
    morph->beginAnimation(2);
    morph->saveAnimationState();
    LineGeneralizationPrimitiveEnumerator enumerator(morph->getOriginalVertexStream(), allocator, *this);
    morph->visitPrimitives(&enumerator);
    morph->setMorphPrimitives(&enumerator);
    morph->invalidateMorphBounds();
    morph->restoreAnimationState(0);
}

void generalizeLine(const vector2r* p, std::uint32_t n, float maxDeviationSquared,
                    float minLongSectionSquared, std::vector<std::uint32_t>& kept)
{
    kept.clear();
    if (n == 0)
        return;
    kept.push_back(0);
    std::uint32_t anchor = 0;
    for (std::uint32_t i = 1; i < n; ++i) {
        const float sx = p[i].x - p[i - 1].x;
        const float sy = p[i].y - p[i - 1].y;
        if (minLongSectionSquared != 0.0f && sx * sx + sy * sy > minLongSectionSquared) {
            if (kept.back() != i - 1)
                kept.push_back(i - 1);
            if (i < n - 1)
                kept.push_back(i);
            anchor = i;
            continue;
        }
        const vector2r a = p[anchor];
        const float dx = p[i].x - a.x;
        const float dy = p[i].y - a.y;
        const float lengthSquared = dx * dx + dy * dy;
        const float r = lengthSquared == 0.0f ? tmmath::hardfloat::real32_t::Max : 1.0f / lengthSquared;
        for (std::uint32_t k = anchor + 1; k < i; ++k) {
            const float kx = p[k].x - a.x;
            const float ky = p[k].y - a.y;
            const float cross = dx * ky - dy * kx;
            const bool deviates = cross * cross * r > maxDeviationSquared;
            const bool before = dx * kx + dy * ky < 0.0f;
            const bool beyond = dx * (p[i].x - p[k].x) + dy * (p[i].y - p[k].y) < 0.0f;
            if (deviates || before || beyond) {
                kept.push_back(i - 1);
                anchor = i - 1;
                break;
            }
        }
    }
    if (n > 1)
        kept.push_back(n - 1);
}

} // namespace tme
