#pragma once

#include "engine/animators/MorphAnimatorBase.h"
#include "engine/animators/PrimitivePoints.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <vector>

namespace tme {

// The foot-path arrow values in effect at one scale: widths already scaled by √scale, gaps and
// the minimum length by the scale.
struct FootArrowValues
{
    float peakOffset = 0.0f;  // sideways bow, as a fraction of the segment length
    float width = 0.0f;
    float arrowWidth = 0.0f;
    float arrowLength = 0.0f;
    float startGap = 0.0f;
    float endGap = 0.0f;
    float minLength = 0.0f;
};

// Builds curved arrows, one per segment longer than the minimum length: a bowed body and two
// wings, each a ribbon drawn as a closed line strip (its outline) and a triangle strip. The
// index lists are in creation order, outline before strip for each ribbon.
class FootArrowBuilder
{
public:
    // Every arrow costs this many vertices.
    static constexpr std::size_t arrowVertices = 2 * (16 + 8 + 8);

    explicit FootArrowBuilder(const FootArrowValues& values) : values_(values) {}

    // Adds the arrow of segment a → b; false when the 16-bit vertex budget has no room for it.
    bool addSegment(const tmmath::vector2r& a, const tmmath::vector2r& b);

    std::vector<tmmath::vector2r> vertices;
    std::vector<std::vector<std::uint16_t>> outlines; // line strips, one per ribbon
    std::vector<std::vector<std::uint16_t>> strips;   // triangle strips, one per ribbon
    bool anyArrow = false;

private:
    FootArrowValues values_;
};

// Draws each long enough segment of a node's lines as a curved arrow whose widths grow with the
// square root of the map scale and whose gaps and minimum length follow the scale. Every scale
// change rebuilds every attached node; a node without any arrow gets hidden copies of its own
// primitives. Generation stops at the 16-bit vertex budget.
class FootLineAnimator : public UntimedMorphAnimator<tmrender::IMorphAnimator>
{
public:
    FootLineAnimator(float peakOffset, float width, float arrowWidth, float arrowLength, float startGap,
                     float endGap, float minLength);

    void attach(tmrender::IAnimatedSceneNode* node) override;
    void forget(tmrender::IAnimatedSceneNode* node) override;
    void detach(tmrender::IAnimatedSceneNode* node) override;
    void setScale(const tmmath::vector3r& eyePosition, float scale) override;

    FootArrowValues values; // at scale 1
    float scale = 0.0f;
    std::set<tmrender::IAnimatedSceneNode*> attachedNodes;

private:
    void build(tmrender::IAnimatedSceneNode* node);
};

} // namespace tme
