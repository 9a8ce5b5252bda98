#pragma once

#include "engine/labels/LabelingObject.h"

#include <cstdint>

namespace tme {
namespace tmrender {

// A node that takes part in label placement, as the scene root sees it when it restores the
// placements remembered before a rebuild.
class ILabelableSceneNode
{
public:
    virtual ~ILabelableSceneNode() = default;
    // (0, 0): the label has no identity and is not restored.
    virtual labeling::LabelingID getLabelingId() const = 0;
    // Placed at (position, offset) along its path; point labels ignore both. False when the
    // label refused.
    virtual bool acceptPlacement(std::int32_t position, float offset) = 0;
    virtual void onPlacementAccepted() = 0;
    virtual void rejectPlacement() = 0;
};

} // namespace tmrender
} // namespace tme
