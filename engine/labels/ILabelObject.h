#pragma once

#include "engine/labels/LabelingObject.h"

#include <cstdint>

namespace tme {
namespace tmrender {

struct SRenderTreeContext;

// What a label node keeps of its label: view-dependent geometry, the placement decision and the
// render nodes that draw the text. Made by the label's material; scene thread only.
class ILabelObject
{
public:
    virtual ~ILabelObject() = default;

    // The placement interface when the label lies in view, else null; remembers `id` for
    // placement.
    virtual labeling::IObject* getPlacementObject(SRenderTreeContext& context, const labeling::LabelingId& id) = 0;
    // Keeps the text render node in step with the material's provider.
    virtual void updateRenderData(SRenderTreeContext& context) = 0;
    // Lists the label's text render node with its provider when the label is shown.
    virtual void collectRenderNodes(SRenderTreeContext& context) = 0;
    // Drops the placement object and the render nodes.
    virtual void releaseRenderData() = 0;
    virtual void acceptPlacement(std::int32_t position, float offset) = 0;
    virtual void rejectPlacement() = 0;
    virtual void onPlacementAccepted() = 0;
};

} // namespace tmrender
} // namespace tme
