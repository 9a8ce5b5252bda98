#pragma once

#include "engine/animators/SteppedScaleMorphAnimator.h"

#include <cstdint>
#include <vector>

namespace tme {

// What the animator keeps of one node.
struct PseudoBoldPointInfo
{
    std::vector<std::uint32_t> sourceIndex; // the source vertex of every disc
    std::uint32_t fillPointCount = 0;       // discs of the fill pass; the rest are the border's
};

// Draws every vertex of a point node as a regular 16-gon disc with an outline (colour 0),
// optionally over a larger disc in the border colour (colour 1, drawn first). The radius is the
// width (less the border for the fill) times the stepped map scale / 10000. Vertices beyond the
// node's stream are passed over; attaching again rebuilds the node's discs. Records nodes by
// address, never owns them. Not locked.
class PseudoBoldPointAnimator : public SteppedScaleMorphAnimator<PseudoBoldPointInfo>
{
public:
    using AnimationInfo = PseudoBoldPointInfo;
    using SteppedScaleMorphAnimator::SteppedScaleMorphAnimator;

    void attach(tmrender::IAnimatedSceneNode* node) override;

private:
    void applyScale(const Entry& entry) const override;
};

} // namespace tme
