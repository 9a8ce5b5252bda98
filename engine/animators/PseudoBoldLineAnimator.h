#pragma once

#include "engine/animators/MorphAnimatorBase.h"
#include "engine/animators/ScaleStepQuantiser.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace tme {

// Gives thin lines a width: every line strip of a line node becomes a filled band (colour 0)
// with a thin outline, optionally over a wider band in the border colour (colour 1, drawn
// first). The bands are stroked once at unit width and kept as offsets from their source
// vertices; the width follows the stepped map scale (× scale / 10000). Strips naming vertices
// beyond the node's stream, or past the 16-bit vertex budget, draw nothing; attaching again
// rebuilds the node. Records nodes by address, never owns them. Not locked.
class PseudoBoldLineAnimator : public UntimedMorphAnimator<tmrender::IMorphAnimator>
{
public:
    struct AnimationInfo
    {
        std::vector<tmmath::vector2r> offsets;  // per generated vertex, at unit width
        std::vector<std::uint32_t> sourceIndex; // per generated vertex
        std::uint32_t fillVertexCount = 0;      // the fill band's vertices come first
    };

    PseudoBoldLineAnimator(const float& width, const float& borderWidth, const float& scaleStep,
                           const float& minimumScale, const float& maximumScale, int endingType);

    void attach(tmrender::IAnimatedSceneNode* node) override;
    void forget(tmrender::IAnimatedSceneNode* node) override { nodes_.erase(node); }
    void detach(tmrender::IAnimatedSceneNode* node) override;
    // Redraws every band when the stepped scale changes.
    void setScale(const tmmath::vector3r& eyePosition, float scale) override;

    const AnimationInfo* infoOf(tmrender::IAnimatedSceneNode* node) const;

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
    int endingType_;
    ScaleStepQuantiser quantiser_;
    float currentScale_ = 0.0f;
    std::unordered_map<tmrender::IAnimatedSceneNode*, Entry> nodes_;
};

} // namespace tme
