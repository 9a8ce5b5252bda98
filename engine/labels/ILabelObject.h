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

    // The placement face when the label is to be drawn this frame, else null; remembers `id`
    // for placement.
    virtual labeling::IObject* prepareLabel(SRenderTreeContext& context, const labeling::LabelingID& id) = 0;
    // Makes sure the text render node exists and is current.
    virtual void prepareRenderNode(SRenderTreeContext& context) = 0;
    // Queues the text render node for drawing when the label is drawable.
    virtual void submitRenderNode(SRenderTreeContext& context) = 0;
    // Detaches the placement object and releases the text's texture.
    virtual void releaseLabel() = 0;
    // Placement's verdicts, forwarded to the placement face.
    virtual bool tryShow(std::int32_t index, const float& offset) = 0;
    virtual void hideLabel() = 0;
    virtual void confirmLabelShown() = 0;
};

} // namespace tmrender
} // namespace tme
