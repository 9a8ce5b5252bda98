#pragma once

#include "engine/animators/SteppedScaleMorphAnimator.h"

#include <cstdint>
#include <vector>

namespace tme {

// What the animator keeps of one node.
struct PseudoBoldLineInfo
{
    std::vector<tmmath::vector2r> offsets;  // per generated vertex, at unit width
    std::vector<std::uint32_t> sourceIndex; // per generated vertex
    std::uint32_t fillVertexCount = 0;      // the fill band's vertices come first
};

// Gives thin lines a width: every line strip of a line node becomes a filled band (colour 0)
// with a thin outline, optionally over a wider band in the border colour (colour 1, drawn
// first). The bands are stroked once at unit width and kept as offsets from their source
// vertices; the width follows the stepped map scale (× scale / 10000). Strips naming vertices
// beyond the node's stream, or past the 16-bit vertex budget, draw nothing; attaching again
// rebuilds the node. Records nodes by address, never owns them. Not locked.
class PseudoBoldLineAnimator : public SteppedScaleMorphAnimator<PseudoBoldLineInfo>
{
public:
    using AnimationInfo = PseudoBoldLineInfo;

    PseudoBoldLineAnimator(const float& width, const float& borderWidth, const float& scaleStep,
                           const float& minimumScale, const float& maximumScale, int endingType);

    void attach(tmrender::IAnimatedSceneNode* node) override;

private:
    void applyScale(const Entry& entry) const override;

    int endingType_;
};

} // namespace tme
