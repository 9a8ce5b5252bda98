#pragma once

#include "engine/data/VisibleAreaTracker.h"
#include "engine/labels/ILabelObject.h"
#include "engine/labels/LabelObjectMakers.h"
#include "engine/labels/LabelingObject.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace tme {
namespace tmrender {

class CLabelableRasterSceneNode;
class CTextRenderNode;
class ILabelMaterial;
class ISceneViewPort;
class SVectorStream;

// A text drawn upright on the screen at a projected anchor (a point-of-interest name, the
// caption beside an icon). Towards the scene it prepares itself each frame, keeps its text
// render node and queues it while shown; towards placement it is a fixed-anchor label source
// that shows itself only while its partner icon is shown. Measuring and drawing are the label
// material's text provider's. Scene thread only.
class CScreenLabelObject : public ILabelObject, public labeling::IObject
{
public:
    // Takes one count on the anchors (may be null); the material and the icon are not counted.
    explicit CScreenLabelObject(const SLabelObjectArgs& args);
    ~CScreenLabelObject() override;
    CScreenLabelObject(const CScreenLabelObject&) = delete;
    CScreenLabelObject& operator=(const CScreenLabelObject&) = delete;

    // Measures again when the view moved; the placement face while the label is measured and
    // near the view, else null.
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
    std::int32_t getVerticalAlignment() const override;
    // The measured text offset plus the offset beside the icon.
    tmmath::vector2r getOffset() const override;
    void getMargins(float margins[4]) const override;
    float getHeightScale() const override;
    labeling::IObject* getPartner() override;
    float getPathParameter() const override { return 0.0f; }
    std::int32_t getTopInset() const override { return 0; }
    std::int32_t getBottomInset() const override { return 0; }
    std::int32_t getSideInset() const override { return 0; }
    float getPathTrimLength() const override { return 0.0f; }
    float getBandExtension() const override { return 0.0f; }
    std::int32_t getPlacementKind() const override { return 0; }
    const float* getAnchorVertices(int* components, int* stride, int* count) override;
    // Refused while the partner icon is not shown.
    bool showAt(std::int32_t index, float offset) override;
    void confirmShown() override {}
    void hide() override;
    void resetVisibility() override;
    bool isShown() const override;
    labeling::IInternalData* getPlacementObject() const override;
    void setPlacementObject(labeling::IInternalData* object) override;

    // 0 undecided, 1 hidden, 2 shown.
    std::int32_t placementState() const;
    bool isDrawable() const;
    CTextRenderNode* textRenderNode() const;

private:
    struct ImplData;
    bool measureIfMoved(const ISceneViewPort* viewport);
    bool measure(const ISceneViewPort* viewport);
    // The text's shift beside its icon, in dots.
    tmmath::vector2r iconOffsetDots(const ISceneViewPort* viewport) const;

    boost::shared_ptr<ImplData> impl_;
};

// The label object makers of the engine: screen labels, map-plane labels and the map-text
// material render node. Label objects need a material.
class EngineLabelObjectMakers : public ILabelObjectMakers
{
public:
    boost::shared_ptr<ILabelObject> makeScreenLabelObject(const SLabelObjectArgs& args) override;
    boost::shared_ptr<ILabelObject> makeMapLabelObject(const SLabelObjectArgs& args) override;
    CLabelMaterialRenderNode* makeLabelMaterialRenderNode() override;
};

} // namespace tmrender
} // namespace tme
