#pragma once

#include "engine/animators/IAnimator.h"

#include <cstdint>
#include <unordered_map>

namespace tme {

// Turns building footprints into prisms and animates their height: a new building grows from
// the ground over the growth duration, and all buildings rise or sink over the switch duration
// when the display mode changes between 3-D (1) and flat (0). The prism replaces the node's
// geometry: a bottom and a top copy of its vertices (format 1, top z = the applied height) and,
// in this drawing order, the bottom contour (colour 0), vertical edges (0), walls (1), roof (2)
// and roof contour (3).
// Attaching throws std::runtime_error for a footprint it cannot build ("unsupported index
// format" for 32-bit indices, "Unexpected graphics type" for points, single lines and unknown
// types, and for footprints past its 16-bit budget: more than 32768 vertices, more contours or
// fills than vertices, or primitives naming vertices outside the node's range); the node then
// leaves its animation mode and the animator keeps no record of it.
// Flags 0x11: it asks for the material node's arena, where its arrays and render nodes then live.
// Keeps per-node records by node address and never owns its nodes. Not locked.
class HouseGrowupAnimator : public tmrender::IMorphAnimatorWithAllocator
{
public:
    // A building whose height is moving.
    struct GrowthRecord
    {
        tmrender::IMorphAnimatedSceneNode* node = nullptr;
        std::int32_t mode = 1;      // where it moves: 1 up to the full height, other values down to 0
        std::uint64_t lastTime = 0; // clock of the last advance; 0 before the first
        std::uint64_t elapsed = 0;
        std::uint64_t duration = 0;
        float currentHeight = 0.0f; // before the cap
        float targetHeight = 0.0f;  // the building's full height
        bool paused = false;
    };
    // A building whose height is settled.
    struct FinishedHeight
    {
        float appliedHeight = 0.0f; // after the cap
        float finalHeight = 0.0f;   // before the cap
    };

    HouseGrowupAnimator(std::uint64_t growthDuration, std::uint64_t switchDuration);

    void attach(tmrender::IAnimatedSceneNode* node) override;
    void forget(tmrender::IAnimatedSceneNode* node) override;
    void detach(tmrender::IAnimatedSceneNode* node) override;
    void restart(tmrender::IAnimatedSceneNode* node) override;
    bool advance(std::int64_t clock) override;
    void finishAll() override;
    void pause(tmrender::IAnimatedSceneNode* node, std::int64_t clock) override;
    void resume(tmrender::IAnimatedSceneNode* node, std::int64_t clock) override;
    tmrender::AnimationState getState(tmrender::IAnimatedSceneNode* node) const override;
    bool isTimed() const override { return growthDuration != 0; }
    std::uint32_t flags() const override { return 0x11; }
    // Caps the heights at 0.75 × the eye's z while the eye is at most 1.0 high; the scale is not
    // used. Settled buildings take the cap at once, moving ones at their next advance.
    void setScale(const tmmath::vector3r& eyePosition, float scale) override;
    void updateView(const tmrender::CSceneViewPort&) override {}
    void attachWithAllocator(tmrender::IAnimatedSceneNode* node, tmrender::RenderObjectArena* allocator) override;

    // Moves every building towards the mode (1 standing, 0 flat) over the switch duration; the
    // current mode changes nothing.
    void setDisplayMode(std::int32_t mode);

    // The building's full height: the node's height when it is a height node, else 0.
    static float targetHeightOf(tmrender::IAnimatedSceneNode* node);

    std::uint64_t growthDuration;
    std::int32_t displayMode = 1;
    std::uint64_t switchDuration;
    std::unordered_map<tmrender::IAnimatedSceneNode*, GrowthRecord> runningTable;
    std::unordered_map<tmrender::IAnimatedSceneNode*, FinishedHeight> finishedTable;
    float heightCap = 0.0f; // 0: no cap

private:
    float capped(float height) const { return heightCap != 0.0f && height > heightCap ? heightCap : height; }
    // Builds the prism; throws as the class comment says, with the node half-built.
    void buildPrism(tmrender::IMorphAnimatedSceneNode& node, tmrender::RenderObjectArena* allocator);
    // Applies the capped final height of `mode` inside an update and records the node as settled.
    void settle(tmrender::IAnimatedSceneNode* node, tmrender::IMorphAnimatedSceneNode& morph, std::int32_t mode,
                float target);
};

// Sets z of the top half of the node's replacement vertices to `height` and re-uploads them.
void applyHouseHeight(tmrender::IMorphAnimatedSceneNode& node, float height);

} // namespace tme
