#pragma once

#include "engine/data/ViewSettingsSection.h"
#include "engine/scene/ISceneNode.h"

#include <boost/function.hpp>
#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

namespace tme {
namespace tmrender {

class CSceneViewPort;
class ISymbol;
class ISymbolContainer;
class SublayerGroupSwitcher;

// A level of detail of a drawing version with its style resolved: it applies above
// `minVisibleScale` and up to `maxVisibleScale` (the next level's minimum, or the version's
// maximum for the last; 0 = no bound).
struct StylerLevelOfDetail
{
    std::wstring phase;
    std::wstring style;
    float minVisibleScale = 0;
    float maxVisibleScale = 0;
    bool heavyDrawing = false;
    boost::shared_ptr<ISymbol> symbol;
};

// Links a node into a drawing phase of the sublayer (addNodeToPhase or addNodeToSelectionPhase).
using PhaseAdder = boost::function<void(const std::wstring&, ISceneNode*)>;

// Puts a sublayer's content nodes into the drawing phase of the level of detail that applies at
// the current scale. Content hangs under one of two channel nodes: the first is linked into the
// phase of the level in force; the second holds content while no level applies. Content hidden
// as out of view (bit 0x2) is parked when a restyle moves the channel's content, unless content
// is grouped by object id, and comes back through reinsertNode. The map view's thread only.
class NodeContentStyler
{
public:
    // `flag`: group content by object id (the selection stylers).
    NodeContentStyler(const boost::shared_ptr<ISymbolContainer>& symbols,
                      const boost::shared_ptr<SublayerGroupSwitcher>& groupSwitcher, std::uint32_t sublayerId,
                      const boost::optional<DrawingVersion>& version, const SceneNodePtr& firstNode,
                      const SceneNodePtr& secondNode, bool flag);
    ~NodeContentStyler();
    NodeContentStyler(const NodeContentStyler&) = delete;
    NodeContentStyler& operator=(const NodeContentStyler&) = delete;

    void addNode(ISceneNode* node, const boost::optional<std::uint32_t>& objectId = boost::none);
    // Unlinks a content node and releases the styler's reference; a parked node is forgotten; a
    // node the styler does not hold is left alone.
    void removeNode(ISceneNode* node);
    // A parked node without a parent goes back into the current channel; otherwise nothing.
    void reinsertNode(ISceneNode* node);
    // Chooses the level of detail for the scale and relinks or restyles when its phase or style
    // changed. An empty phase adder throws boost::bad_function_call.
    void update(const float* viewRecord, bool allowHeavySymbols, const PhaseAdder& addToPhase, float scale);
    // In lite rendering a channel whose level is marked heavy drawing leaves its phase.
    void setLiteRenderingMode(bool lite, const PhaseAdder& addToPhase);
    void updateViewport(const CSceneViewPort& viewport);
    void setSymbolContainer(const boost::shared_ptr<ISymbolContainer>& symbols, const CSceneViewPort* viewport,
                            bool skipFinish);
    bool isEmpty() const;
    // Outside the levels' scale limits the level is chosen by minimum scale alone.
    void setScaleLimitsIgnored(bool ignored) { scaleLimitsIgnored_ = ignored; }
    bool isAnimating(std::uint32_t time) const;
    void animate(std::uint32_t command, std::int32_t time);
    // Runs the visitor over both channel subtrees and the parked nodes.
    void visitNodes(const boost::function<bool(ISceneNode*)>& visitor);
    // Takes all content out.
    void clear();
    // Takes both channels out of their phases and moves the content to the second channel.
    void deactivate();

    // The level in force on the first channel; none while inactive.
    const boost::optional<StylerLevelOfDetail>& currentLevelOfDetail() const { return first_.lod; }
    void setHeightsEnabled(bool enabled) { heightsEnabled_ = enabled; }
    bool heightsEnabled() const { return heightsEnabled_; }
    const boost::optional<DrawingVersion>& drawingVersion() const { return version_; }
    float currentScale() const { return currentScale_; }

private:
    struct Channel
    {
        SceneNodePtr node;
        boost::optional<StylerLevelOfDetail> lod;
        bool attached = true;
    };

    void rebuildLods();
    boost::optional<StylerLevelOfDetail> selectLod(float scale) const;
    bool groupReportsActive(float scale) const;
    void insertNode(ISceneNode* node);
    void restyleChannel(Channel& from);
    // Brings `lod` into force on the channel; true when its style changed.
    void takeLod(Channel& channel, const StylerLevelOfDetail& lod, const PhaseAdder& addToPhase);

    bool routeToSecond_ = false;
    Channel first_;
    Channel second_;
    boost::optional<DrawingVersion> version_;
    std::vector<StylerLevelOfDetail> lods_;
    boost::shared_ptr<ISymbolContainer> symbols_;
    boost::shared_ptr<SublayerGroupSwitcher> groupSwitcher_;
    std::uint32_t sublayerId_;
    bool groupByIdentifier_;
    std::deque<SceneNodePtr> parkedNodes_;
    std::unordered_map<const ISceneNode*, std::uint32_t> identifiers_;
    float currentScale_ = 0;
    float viewRecord_[3] = {0, 0, 0};
    float visibleArea_[12] = {};
    bool scaleLimitsIgnored_ = false;
    bool heightsEnabled_ = false;
};

} // namespace tmrender
} // namespace tme
