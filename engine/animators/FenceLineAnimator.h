#pragma once

#include "engine/animators/MorphAnimatorBase.h"
#include "engine/animators/PrimitivePoints.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tme {

// Cuts one line primitive's segments into dashes and gaps stretched so that a whole number of
// periods fits its length, starting and ending in the middle of a dash, and appends the dashes
// to `vertices`: a vertex pair per dash piece when `width` ≤ 0, else a rectangle of four
// vertices of that width. Stops before `vertices` would pass `vertexLimit` entries (16-bit
// budgets), so patterns of very many or vanishing dashes end early instead of stalling.
void appendFenceDashes(const std::vector<PointSegment>& segments, float width, float dashLength,
                       float spaceLength, std::vector<tmmath::vector2r>& vertices, std::size_t vertexLimit);

// Draws a node's lines as rows of dashes (rectangles of `width` with their outlines, or plain
// line pieces when the width is 0 or less). Lengths are map lengths, so the dashes are built
// once per attach and never change. Keeps nothing per node.
class FenceLineAnimator : public UntimedMorphAnimator<tmrender::IMorphAnimator>
{
public:
    // Scene units.
    FenceLineAnimator(float width, float dashLength, float spaceLength);

    void attach(tmrender::IAnimatedSceneNode* node) override;
    void forget(tmrender::IAnimatedSceneNode*) override {}
    void detach(tmrender::IAnimatedSceneNode* node) override;

    float width;
    float dashLength;
    float spaceLength;
};

} // namespace tme
