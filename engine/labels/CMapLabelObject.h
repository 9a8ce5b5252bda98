#pragma once

#include "engine/labels/ILabelObject.h"
#include "engine/labels/LabelObjectMakers.h"
#include "engine/labels/LabelingObject.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace tme {
namespace tmrender {

struct MapLabelData;

// A text lying on the map: a name along its line, or a text of one or more lines at a point.
// Each view it lays itself out with its material's font and placement values (sizes, insets and
// collision boxes in scene units and dots), takes part in placement along its path or at its
// point, and hangs one glyph render node per placement under the material's render node. It
// keeps its own copy of the points it was given. Render thread only.
class CMapLabelObject : public ILabelObject, public labeling::IObject
{
public:
    // `args.anchorPoints` is copied (a null or empty stream gives a label without points, never
    // shown); the material is not counted.
    explicit CMapLabelObject(const SLabelObjectArgs& args);
    ~CMapLabelObject() override;
    CMapLabelObject(const CMapLabelObject&) = delete;
    CMapLabelObject& operator=(const CMapLabelObject&) = delete;

    labeling::IObject* prepareLabel(SRenderTreeContext& context, const labeling::LabelingID& id) override;
    void prepareRenderNode(SRenderTreeContext& context) override;
    void submitRenderNode(SRenderTreeContext& context) override;
    void releaseLabel() override;
    bool tryShow(std::int32_t index, const float& offset) override { return showAt(index, offset); }
    void hideLabel() override { hide(); }
    void confirmLabelShown() override { confirmShown(); }

    labeling::LabelingID getLabelingId() const override;
    std::uint32_t getPriority() const override;
    tmmath::vector2r getSize() const override;
    std::int32_t getHorizontalAlignment() const override;
    std::int32_t getVerticalAlignment() const override { return 1; }
    tmmath::vector2r getOffset() const override;
    void getMargins(float margins[4]) const override;
    float getHeightScale() const override { return 1.0f; }
    labeling::IObject* getPartner() override { return nullptr; }
    // The duplication distance, in scene units.
    float getPathParameter() const override;
    // The larger of the computed top inset and the bottom inset.
    std::int32_t getTopInset() const override;
    std::int32_t getBottomInset() const override;
    std::int32_t getSideInset() const override;
    // The line endings offset and the label margins, in scene units.
    float getPathTrimLength() const override;
    float getBandExtension() const override;
    // 3 (along the path) for a path label, else 0.
    std::int32_t getPlacementKind() const override;
    const float* getAnchorVertices(int* components, int* stride, int* count) override;
    // Records the placement (a placement on the last point moves onto the last segment); false
    // for an index outside the path.
    bool showAt(std::int32_t index, float offset) override;
    void confirmShown() override {}
    void hide() override;
    void resetVisibility() override;
    bool isShown() const override;
    labeling::IInternalData* getPlacementObject() const override;
    void setPlacementObject(labeling::IInternalData* object) override;

    const MapLabelData& data() const { return *impl_; }

private:
    bool layout(const SRenderTreeContext& context);

    boost::shared_ptr<MapLabelData> impl_;
};

} // namespace tmrender
} // namespace tme
