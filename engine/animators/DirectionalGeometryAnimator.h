#pragma once

#include "engine/animators/MorphAnimatorBase.h"
#include "engine/io/tmMath.h"

#include <cstdint>
#include <vector>

namespace tme {

// One primitive of a directional marker: a range (no indices) or 16-bit vertex numbers, drawn
// with the colour at `colorIndex` of the node's colour stream (0 arrow, 1 arrow border, 2 to 4
// the three circle levels).
struct DirectionalPrimitive
{
    std::int32_t type;
    std::vector<std::uint16_t> indices; // empty: the range first … first + count − 1
    std::uint32_t first;
    std::uint32_t count;
    std::int32_t colorIndex;
};

// A directional marker's vertices (x, y) and primitives in drawing order.
struct DirectionalShape
{
    std::vector<tmmath::vector2r> vertices;
    std::vector<DirectionalPrimitive> primitives;
};

// The arrow head of a moving object, pointing along +y, sized by the move radius (lmu).
DirectionalShape directionalArrowShape(std::uint32_t moveRadius);
// The round marker of a standing object: a disc inside two bands, each edge traced, sized by the
// stop radius (lmu) and the two inner radii in percent of it.
DirectionalShape directionalMarkerShape(std::uint32_t stopRadius, std::uint32_t level1Percent,
                                        std::uint32_t level2Percent);

// Draws a directional point's marker: an arrow head when the node is a directional primitive set
// whose directional object has a direction at attach time, else the round marker. The shape
// depends on nothing else; the animator keeps nothing per node.
class DirectionalGeometryAnimator : public UntimedMorphAnimator<tmrender::IMorphAnimator>
{
public:
    DirectionalGeometryAnimator(std::uint32_t moveRadius, std::uint32_t stopRadius, std::uint32_t stopLevel1Percent,
                                std::uint32_t stopLevel2Percent);

    void attach(tmrender::IAnimatedSceneNode* node) override;
    void forget(tmrender::IAnimatedSceneNode*) override {}
    void detach(tmrender::IAnimatedSceneNode* node) override;

    std::uint32_t moveRadius;
    std::uint32_t stopRadius;
    std::uint32_t stopLevel1Percent;
    std::uint32_t stopLevel2Percent;
};

} // namespace tme
