#pragma once

#include "engine/data/DeviceType.h"
#include "engine/data/IDynamicSublayer.h"
#include "engine/data/ViewSettingsSection.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace tme {
namespace tmrender {

class ISymbolContainer;

// Application content drawn with the style's symbols: its owner hands it one node subtree per
// object, which the sublayer files into the phases of the drawing version of the device type
// (selections into those of the selection drawing version, when the style has one). The content
// is shown only while the scale lies in the sublayer's range (lower exclusive, upper inclusive,
// 0 for none). A new sublayer is frozen: camera changes do not restyle it until setFrozen(false).
// A group without an entry for the device type draws nothing. The map view's thread only.
class StyleDynamicSublayer : public IDynamicSublayer
{
public:
    // `flag` goes to the node content stylers unchanged.
    StyleDynamicSublayer(const std::wstring& name, std::uint32_t id, const DrawingVersionGroup& group,
                         const boost::shared_ptr<ISymbolContainer>& style, CView* camera, bool flag, DeviceType device);
    ~StyleDynamicSublayer() override;
    StyleDynamicSublayer(const StyleDynamicSublayer&) = delete;
    StyleDynamicSublayer& operator=(const StyleDynamicSublayer&) = delete;

    void addNode(const SceneNodePtr& node);
    void setScaleRange(const std::pair<float, float>& range);
    void setStyle(const boost::shared_ptr<ISymbolContainer>& style, int mode);
    void onCameraChange();

    std::uint32_t layerId() const override;
    const std::wstring& name() const override;
    const IdRangeTree& objectFilter() const override;
    bool isEnabled() const override;
    void setEnabled(bool enabled) override;
    // Ignored without a selection drawing version.
    void setSelection(std::uint32_t objectId, const SceneNodePtr& node,
                      const boost::optional<std::int32_t>& parameter) override;
    void removeSelection(std::uint32_t objectId) override;
    void removeNode(const SceneNodePtr& node) override;
    void removeAllNodes() override;
    bool isEmpty() const override;
    void setIdentifyScaleRange(const boost::optional<IdentifyScaleRange>& range) override;

    void setLiteRenderingMode(bool lite) override;
    bool hasActiveAnimations(std::uint32_t time) const override;
    void dispatchAnimationEvent(std::uint32_t kind, std::int32_t value) override;
    void purgeOutOfViewNodes() override {}
    ISceneNode* nodeForPhase(const std::wstring& phase) const override;
    ISceneNode* nodeForSelectionPhase(const std::wstring& phase) const override;
    std::uint32_t getId() const override;
    CSceneViewPort* getViewPort() override;
    CView* getCamera() const override;
    bool getGeometryChangedFlag() override;
    void setFrozen(bool frozen) override;
    bool isFrozen() const override;
    boost::shared_ptr<ProjectViewComponent> getViewComponent() const override;

    class Impl;

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace tmrender
} // namespace tme
