#pragma once

#include "engine/animators/MorphAnimatorBase.h"
#include "engine/animators/ScaleStepQuantiser.h"

#include <boost/shared_ptr.hpp>

#include <unordered_map>

namespace tme {

// Gives a filled area a border strip: on attach, every outline line primitive of the node becomes
// a ribbon (triangle strip, colour 1) of unit width with a closed outline (colour 1) and the fill
// triangles are kept (colour 0); a change of the stepped scale only moves the ribbon vertices.
// Generated vertices stop at the 16-bit budget; primitives naming vertices the node lacks are
// passed over.
class AreaWithBorderAnimator : public UntimedMorphAnimator<tmrender::IMorphAnimator>
{
public:
    // Per node: for every generated vertex its offset at unit width from its source vertex.
    struct AnimationInfo
    {
        std::vector<tmmath::vector2r> offsets;
        std::vector<std::uint16_t> sourceIndices;
    };

    AreaWithBorderAnimator(float width, float step, float minimum, float maximum, int lineStyle);

    void attach(tmrender::IAnimatedSceneNode* node) override;
    void forget(tmrender::IAnimatedSceneNode* node) override;
    void detach(tmrender::IAnimatedSceneNode* node) override;
    void setScale(const tmmath::vector3r& eyePosition, float scale) override;

    float width;
    int lineStyle; // join and end type of the ribbon
    ScaleStepQuantiser quantizer;
    float scaleValue = 0.0f;
    std::unordered_map<tmrender::IAnimatedSceneNode*, boost::shared_ptr<AnimationInfo>> records;

private:
    void apply(tmrender::IAnimatedSceneNode* node, const AnimationInfo& info);
};

} // namespace tme
