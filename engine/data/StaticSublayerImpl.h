#pragma once

#include "engine/construction/BaseSublayerImpl.h"
#include "engine/construction/NodeContentStyler.h"
#include "engine/construction/SublayerSceneUtilities.h"
#include "engine/data/InvisibleSublayerSceneNode.h"
#include "engine/data/StaticSublayer.h"
#include "engine/data/SublayerRTree.h"

#include <boost/optional.hpp>

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace tme {
namespace tmrender {

class CSceneViewPort;

// The static sublayer's state and work; see Sublayer. Stylers absent from the drawing version
// group entry of the device type stay empty, and so do their phases.
class Sublayer::Impl : public BaseSublayerImpl, public BaseSelectionSublayerImpl
{
public:
    using NodePredicate = boost::function<bool(ISceneNode*)>;

    explicit Impl(const Inputs& inputs);
    ~Impl() override;

    // Stores the flag; a change refreshes with force.
    void setLiteRenderingMode(bool lite) override;
    void refresh() override { refresh(false); }
    void onAttachStateChanged(int state, std::int64_t timeMs) override;
    void createPhaseEntry(PhaseTable& table, const std::wstring& phase) override;
    bool isContentVisible() const override { return true; }

    void setObjectGeometryVisible(std::uint32_t objectId, bool visible) override;
    void addSelectedNode(std::uint32_t objectId, const SceneNodePtr& node,
                         const boost::optional<std::int32_t>& parameter) override;
    void removeSelectedNode(std::uint32_t objectId, const SceneNodePtr& node) override;

    // The per-frame update and the purge of what lies outside the viewport's frame.
    void processLoadingEvents();
    void purgeOutOfViewNodes();
    bool hasActiveAnimations(std::uint32_t time) const;
    void dispatchAnimationEvent(std::uint32_t kind, std::int64_t value);
    void onSublayerGroupChange();
    void setViewport(CSceneViewPort* viewport);
    bool getGeometryChangedFlag();
    void setSelection(std::uint32_t objectId, const SceneNodePtr& node, const boost::optional<std::int32_t>& parameter);

    // Direct calls of the data source manager and the indoor switcher.
    void setObjectModelTable(const ObjectModelTable* table);
    void setStyle(const boost::shared_ptr<ISymbolContainer>& style, bool skipFinish);
    void setModelStylingMode(bool enabled);
    void setIndoorPlanFlag(bool flag);
    void setReuseConstructionNodes() { reuseConstructionNodes_ = true; }
    void visitNodes(const NodePredicate& predicate);
    void setNodePredicate(NodePredicate predicate) { nodePredicate_.swap(predicate); }

    bool hasSelectionStylers() const { return selectionStyler_ || selectionModelStyler_; }
    std::uint32_t layerId() const { return layerId_; }
    const IdRangeTree& objectFilter() const { return objectFilter_; }
    // The scene node of each leaf seen in the view (null while not built).
    const std::map<const RTreeNode*, SceneNodePtr>& loadedNodes() const { return loadedNodes_; }
    const ObjectIdSet& modelObjectIds() const { return modelObjectIds_; }

private:
    using StylerSlot = std::unique_ptr<NodeContentStyler>;

    // Restyles the stylers for the viewport's scale; without force only when the scale changed.
    void refresh(bool force);
    void applyToStylers(const boost::function<void(NodeContentStyler&)>& action) const;
    bool modelLodActive(const StylerSlot& styler, float scale) const;
    SceneNodePtr makeModelNode(std::uint32_t objectId) const;
    void fillModelObjectIds();
    void addModelNodes();
    void clearModelObjects();
    void addSelectedModelNodes();

    // Loading and view upkeep.
    void updateLoadedNodes(const ViewTrapezium& frame);
    void addLoadedGeometry(const ViewTrapezium& frame);
    SceneNodePtr buildNode(const RTreeNode* leaf) const;
    void prepareNewNode(ISceneNode* node);
    void removeFromDrawing(const SceneNodePtr& node);
    void dropAllLoadedNodes();

    std::uint32_t layerId_;
    std::uint32_t layerIndex_;
    bool hasModels_;
    bool reuseConstructionNodes_;
    IdRangeTree objectFilter_;
    boost::shared_ptr<ISublayerGeometrySource> geometrySource_;
    boost::shared_ptr<InvisibleSublayerRTree> invisibleTree_;
    // The drawing roots of an invisible sublayer; they follow the viewport.
    std::vector<boost::intrusive_ptr<InvisibleSublayerSceneNode>> invisibleRoots_;
    const ObjectModelTable* objectModelTable_ = nullptr;
    ObjectIdSet modelObjectIds_;
    StylerSlot drawingStyler_;
    StylerSlot selectionStyler_;
    StylerSlot modelStyler_;
    StylerSlot selectionModelStyler_;
    std::unordered_map<const ISceneNode*, SceneNodePtr> selectedModelNodes_;
    CSceneViewPort* viewport_ = nullptr;
    float lastStyleScale_ = 0;
    float lastScale_ = 0;
    ObjectIdSet selectedObjectIds_;
    std::unordered_map<std::uint32_t, boost::optional<std::int32_t>> selectionParameters_;
    std::map<const RTreeNode*, SceneNodePtr> loadedNodes_;
    float minVisibleScale_;
    float maxVisibleScale_;
    boost::shared_ptr<SublayerGroupSwitcher> groupSwitcher_;
    boost::function<void(bool)> groupEnabledCallback_;
    boost::function<std::uint32_t(float)> visibility_;
    bool groupActive_ = false;
    bool geometryChanged_ = false;
    std::vector<const RTreeNode*> queryResult_;
    std::uint32_t visible_ = 0;
    NodePredicate nodePredicate_;
};

} // namespace tmrender
} // namespace tme
