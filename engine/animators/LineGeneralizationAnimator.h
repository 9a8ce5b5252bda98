#pragma once

#include "engine/animators/MorphAnimatorBase.h"
#include "engine/io/tmMath.h"

#include <cstdint>
#include <vector>

namespace tme {

// Thins out a line of n ≥ 1 points: keeps the first and last point, drops points that stay in a
// corridor of the maximum deviation around the chord from the last kept point, and keeps both
// ends of every section longer than the minimum long section (0 disables that). Thresholds are
// squared and compared strictly. `kept` receives the kept point numbers in line order.
void generalizeLine(const tmmath::vector2r* points, std::uint32_t n, float maxDeviationSquared,
                    float minLongSectionSquared, std::vector<std::uint32_t>& kept);

// Thins out the points of a node's line primitives once per attach (generalizeLine); the
// replacement primitives use the node's own vertices. Range primitives of up to two points and
// 16-bit indexed primitives pass through unchanged; 32-bit indexed primitives and primitives that
// name vertices the node does not have are left out.
// Flags 0x11: it asks for the material node's arena, where its index arrays and render nodes then
// live. Keeps no per-node state; its scratch arrays make two attaches on one animator exclusive.
class LineGeneralizationAnimator : public UntimedMorphAnimator<tmrender::IMorphAnimatorWithAllocator>
{
public:
    // Thresholds in scene units.
    LineGeneralizationAnimator(float maxDeviation, float minLongSection);

    void attach(tmrender::IAnimatedSceneNode* node) override;
    void forget(tmrender::IAnimatedSceneNode*) override {}
    void detach(tmrender::IAnimatedSceneNode* node) override;
    std::uint32_t flags() const override { return 0x11; }
    void attachWithAllocator(tmrender::IAnimatedSceneNode* node, tmrender::RenderObjectArena* allocator) override;

    float maxDeviationSquared;
    float minLongSectionSquared; // 0: no long sections

private:
    friend class LineGeneralizationPrimitiveEnumerator;
    std::vector<std::uint32_t> indexScratch_;
    std::vector<tmmath::vector2r> pointScratch_;
};

} // namespace tme
