#pragma once

#include "engine/data/LocalBoundRectSceneNode.h"
#include "engine/data/SharedStream.h"
#include "engine/scene/ILabelableSceneNode.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace tme {
namespace tmrender {

class ILabelMaterial;
class ILabelObject;

// A scene node that is a label source: its text and anchor points, read by placement.
class ILabelSceneNode : public LocalBoundRectSceneNode, public ILabelableSceneNode
{
public:
    static constexpr std::uint32_t type_code = 0x410;

    std::uint32_t typeCode() const override { return type_code; }
    virtual std::wstring getText() const = 0;
    // Not counted; null when the label has no anchor points.
    virtual SVectorStream* getAnchorPoints() const = 0;
};

// A map label: what the map data says about one label (text, anchor points, identity, priority
// and its own alignment codes). Laying out, placing and drawing belong to the label object that
// the nearest label material above it makes; the node makes it at the first pass and again when
// that material changes or setText replaced the text data. A label without a label material
// above it has no label object and is skipped. Scene thread only.
class CLabelSceneNode : public ILabelSceneNode
{
public:
    static constexpr std::uint32_t type_code = 0x800410;

    // The label's text data, replaced as a whole by setText.
    struct TransientData
    {
        std::int32_t vAlign = 3; // 3 takes the text render node's alignment
        std::int32_t hAlign = 3;
        std::wstring text;
        StreamRef<SVectorStream> anchorPoints;
        tmmath::rect2r anchorBounds = LocalBoundRectSceneNode::emptyRect();
        ILabelMaterial* labelMaterial = nullptr; // the material that made the label object
        void* sharedData = nullptr;              // the icon of a caption; not counted
        std::int32_t multiPoint = 0;
    };

    CLabelSceneNode();
    ~CLabelSceneNode() override;

    std::uint32_t typeCode() const override { return type_code; }
    bool isIdentifiable() const override { return identifiable; }
    std::uint32_t getObjectId() const override { return objectId; }
    std::uint32_t getObjectSubId() const override { return objectSubId; }
    // The label object's render data goes first.
    void releaseRenderResources() override;
    // Nothing under a hidden node; else hands the label's placement interface to the context's
    // placement tree when the label is in view, then the children.
    void collectLabels(SRenderTreeContext& context) override;
    // Refreshes the label object's render data (also when hidden); a visible node then lets it
    // list its render nodes, then the children.
    void constructRenderTree(SRenderTreeContext& context) override;
    // The rectangle around the anchor points; empty without any.
    tmmath::rect2r computeLocalBoundRect() override;

    std::wstring getText() const override { return data->text; }
    SVectorStream* getAnchorPoints() const override { return data->anchorPoints.get(); }

    // (objectSubId, objectId); (0, 0) for a node never given an identity.
    labeling::LabelingID getLabelingId() const override { return {objectSubId, objectId}; }
    // The three forward to the label object; nothing without one (accepting answers true).
    bool acceptPlacement(std::int32_t position, float offset) override;
    void onPlacementAccepted() override;
    void rejectPlacement() override;

    void setIdentifier(std::uint32_t id, std::uint32_t subId);
    // Replaces the whole text data: the alignment codes go back to 3 and the shared data to null,
    // so the style setters follow. Takes a count on `anchorPoints` (may be null); `multiPoint` is
    // non-zero for text along several points.
    void setText(const std::wstring& text, SVectorStream* anchorPoints, std::int32_t multiPoint);
    void setTextStyleA(std::int32_t vertical) { data->vAlign = vertical; }
    void setTextStyleB(std::int32_t horizontal) { data->hAlign = horizontal; }
    void setPriority(std::uint16_t value) { priority = value; }
    std::uint16_t getPriority() const { return priority; }
    // The icon whose caption this label is (a CLabelableRasterSceneNode); not counted.
    void setSharedData(void* icon) { data->sharedData = icon; }

    const TransientData& textData() const { return *data; }
    ILabelObject* getLabelObject() const { return labelObject.get(); }

private:
    // Makes the label object from the nearest label material unless it made the current one.
    void ensureLabelObject();

    bool identifiable = false;
    std::uint32_t objectId = 0;
    std::uint32_t objectSubId = 0;
    std::uint16_t priority = 0;
    boost::shared_ptr<ILabelObject> labelObject;
    boost::shared_ptr<TransientData> data;
};

} // namespace tmrender
} // namespace tme
