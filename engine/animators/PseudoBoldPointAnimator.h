#pragma once

#include "engine/animators/MorphAnimatorBase.h"
#include "engine/animators/ScaleStepQuantiser.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace tme {

// Draws every vertex of a point node as a regular 16-gon disc with an outline (colour 0),
// optionally over a larger disc in the border colour (colour 1, drawn first). The radius is the
// width (less the border for the fill) times the stepped map scale / 10000. Vertices beyond the
// node's stream are passed over; attaching again rebuilds the node's discs. Records nodes by
// address, never owns them. Not locked.
class PseudoBoldPointAnimator : public UntimedMorphAnimator<tmrender::IMorphAnimator>
{
public:
    struct AnimationInfo
    {
        std::vector<std::uint32_t> sourceIndex; // the source vertex of every disc
        std::uint32_t fillPointCount = 0;       // discs of the fill pass; the rest are the border's
    };

    PseudoBoldPointAnimator(const float& width, const float& borderWidth, const float& scaleStep,
                            const float& minimumScale, const float& maximumScale);

    void attach(tmrender::IAnimatedSceneNode* node) override;
    void forget(tmrender::IAnimatedSceneNode* node) override { nodes_.erase(node); }
    void detach(tmrender::IAnimatedSceneNode* node) override;
    // Redraws every disc when the stepped scale changes.
    void setScale(const tmmath::vector3r& eyePosition, float scale) override;

    const AnimationInfo* infoOf(tmrender::IAnimatedSceneNode* node) const;
    float currentScale() const { return currentScale_; }

private:
    struct Entry
    {
        tmrender::IMorphAnimatedSceneNode* node = nullptr;
        boost::shared_ptr<AnimationInfo> info;
    };
    void applyScale(const Entry& entry) const;

    float width_;
    bool hasBorder_;
    float borderWidth_;
    ScaleStepQuantiser quantiser_;
    float currentScale_ = 0.0f;
    std::unordered_map<tmrender::IAnimatedSceneNode*, Entry> nodes_;
};

} // namespace tme
