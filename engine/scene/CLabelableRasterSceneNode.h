#pragma once

#include "engine/data/VisibleAreaTracker.h"
#include "engine/labels/LabelingObject.h"
#include "engine/scene/IAnimatedSceneNode.h"
#include "engine/scene/IGraphicsSceneNode.h"
#include "engine/scene/ILabelableSceneNode.h"
#include "engine/scene/IRasterMaterial.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <vector>

namespace tme {
namespace tmrender {

class CPrimitiveRenderNode;
class CVertexRenderNode;

// A point icon that competes for screen space like a label: it is its own placement source, is
// drawn only once placement accepted it and hidden again when placement rejects it. Its image,
// size, anchor and margins come from the icon material above it. While a morph animation runs
// it draws, places and identifies with the animator's vertex. Scene thread only.
class CLabelableRasterSceneNode : public IGraphicsSceneNode,
                                  public IMorphAnimatedSceneNode,
                                  public ILabelableSceneNode,
                                  public labeling::IObject
{
public:
    static constexpr std::uint32_t type_code = 0xe00513;

    // The copy a running morph animation works on.
    struct SDataCopy
    {
        explicit SDataCopy(CLabelableRasterSceneNode* node) : owner(node) {}
        SDataCopy(const SDataCopy&) = delete;
        SDataCopy& operator=(const SDataCopy&) = delete;
        ~SDataCopy();

        CLabelableRasterSceneNode* owner;              // not counted
        CVertexRenderNode* morphRenderNode = nullptr; // one render-node count
    };

    explicit CLabelableRasterSceneNode(std::uint16_t priority, std::uint16_t rasterIndex = 0);
    ~CLabelableRasterSceneNode() override;

    // Places the icon at (x, y, z) showing texture `textureIndex`; replaces the render nodes and
    // drops the placement object.
    void setRaster(const float position[3], std::int32_t textureIndex);
    // Stores the pair that getLabelingId answers as (first, second).
    void setLabelingId(std::uint32_t second, std::uint32_t first) { labelingId = {first, second}; }
    std::uint16_t getRasterIndex() const { return rasterIndex; }
    std::int32_t getLabelingState() const { return labelingState; }
    // The vertex render node in force: the animator's while a morph animation has one with a
    // vertex, else the icon's own; null before setRaster.
    CVertexRenderNode* currentVertexRenderNode() const;
    CVertexRenderNode* getVertexRenderNode() const { return vertexRenderNode; }
    const SDataCopy* getMorphCopy() const { return morphCopy.get(); }
    // The icon as a caption beside it sees it for `viewport`: pixel size, display scale and
    // hotspot fractions; zeros without an icon material.
    SRasterParams rasterDescription(const ISceneViewPort* viewport);

    // Scene node.
    std::uint32_t typeCode() const override { return type_code; }
    // False: icons are tapped on the screen, and the identify processor offers no screen test
    // of an icon's quad yet.
    bool identifySelf(IIdentifyProcessor& processor) override;
    bool enumeratePrimitives(IScenePrimitiveEnumerator* enumerator) override;
    IAnimatedSceneNode* getAnimatedNode() override { return static_cast<IMorphAnimatedSceneNode*>(this); }
    void releaseRenderResources() override;
    // Measures the icon for placement and hands it to the placement tree when it is on screen.
    void collectLabels(SRenderTreeContext& context) override;

    // Graphics node.
    bool enumerateOwnPrimitives(IScenePrimitiveEnumerator* enumerator) override;
    SVertexStream* getVertexStream() override;
    // Lists the icon with the context's raster list once accepted and while on screen.
    void constructOwnRenderNodes(SRenderTreeContext& context) override;

    // Morph animation: mode 2 only; the replacement vertex lives in a copy.
    bool beginAnimation(int mode) override;
    void endAnimation() override;
    SVertexStream* getOriginalVertexStream() override { return vertexStream; }
    bool visitPrimitives(IMorphSourcePrimitiveEnumerator* enumerator) override;
    // Both do nothing (and the getter answers null) while no animation runs.
    void setMorphVertexStream(SVertexStream* const& stream) override;
    SVertexStream* getMorphVertexStream() override;
    void setMorphVertexParameter(int) override {}
    void morphDataChanged(const void* data) override;
    void invalidateMorphBounds() override;
    std::vector<float> getMorphParameters() override { return {}; }
    // The rest throw std::runtime_error "Not implemented.".
    std::uint32_t getVertexRange() override;
    bool visitMorphPrimitives(IMorphSourcePrimitiveEnumerator* enumerator) override;
    void setMorphVertexRenderNode(CVertexRenderNode* node) override;
    void setMorphOption(int option) override;
    int getMorphOption() override;
    void setMorphOptionB(int option) override;
    void setMorphPrimitives(IMorphPrimitiveProvider* provider) override;

    // Placement (the restore interface forwards to the placement tree's face).
    labeling::LabelingID getLabelingId() const override { return labelingId; }
    bool acceptPlacement(std::int32_t position, float offset) override { return showAt(position, offset); }
    void onPlacementAccepted() override { confirmShown(); }
    void rejectPlacement() override { hide(); }
    std::uint32_t getPriority() const override { return priority; }
    void setPriority(std::uint16_t value) { priority = value; }
    tmmath::vector2r getSize() const override { return labelSize; }
    std::int32_t getHorizontalAlignment() const override { return 1; }
    std::int32_t getVerticalAlignment() const override { return 1; }
    tmmath::vector2r getOffset() const override { return {0.0f, 0.0f}; }
    void getMargins(float margins[4]) const override;
    float getHeightScale() const override { return 1.0f; }
    labeling::IObject* getPartner() override { return nullptr; }
    float getPathParameter() const override { return 0.0f; }
    std::int32_t getTopInset() const override { return 0; }
    std::int32_t getBottomInset() const override { return 0; }
    std::int32_t getSideInset() const override { return 0; }
    float getPathTrimLength() const override { return 0.0f; }
    float getBandExtension() const override { return 0.0f; }
    std::int32_t getPlacementKind() const override { return 0; }
    // The position of the vertex in force: 3 components for a 3-D stream, 2 for a 2-D one.
    const float* getAnchorVertices(int* components, int* stride, int* count) override;
    // Shows the icon; the values are ignored. Always true.
    bool showAt(std::int32_t index, float offset) override;
    void confirmShown() override {}
    // Hides the icon.
    void hide() override;
    void resetVisibility() override {}
    bool isShown() const override { return labelingState == 2; }
    labeling::IInternalData* getPlacementObject() const override { return placementLink; }
    void setPlacementObject(labeling::IInternalData* link) override { placementLink = link; }

private:
    void releaseRenderNodes();
    IRasterMaterial* rasterMaterial();
    // The icon's first vertex; (0, 0, 0) without one.
    tmmath::vector3r position() const;
    bool computeOnScreen(const ISceneViewPort* viewport);
    void hideCurrent();

    CVertexRenderNode* vertexRenderNode = nullptr; // one render-node count
    CPrimitiveRenderNode* pointPrimitive = nullptr; // one render-node count
    boost::shared_ptr<SDataCopy> morphCopy;
    std::int32_t morphMode = 0;
    SVertexStream* vertexStream = nullptr; // held by the vertex render node
    std::int32_t labelingState = 0;        // 0 undecided, 1 rejected, 2 accepted
    labeling::IInternalData* placementLink = nullptr; // released with the render nodes
    labeling::LabelingID labelingId;
    tmmath::vector2r labelSize{0.0f, 0.0f};
    std::uint16_t priority;
    std::uint16_t rasterIndex;
    float labelMargins[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    VisibleAreaTracker viewTracker;
    bool onScreen = false;
};

} // namespace tmrender
} // namespace tme
