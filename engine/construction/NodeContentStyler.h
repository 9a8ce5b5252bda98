#pragma once

#include "engine/data/ViewSettingsSection.h"
#include "engine/models/StylerQuadTree.h"
#include "engine/scene/ISceneNode.h"
#include "engine/symbols/ISymbol.h"

#include <boost/function.hpp>
#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace tme {
namespace tmrender {

class CSceneViewPort;
class IAnimator;
class ISymbolContainer;
class SublayerGroupSwitcher;

// A level of detail of a drawing version with its style resolved: it applies above
// `minVisibleScale` and up to `maxVisibleScale` (the next level's minimum, or the version's
// maximum for the last; 0 = no bound). `symbol` is empty only without a symbol container.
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

// Gives a sublayer's content nodes the look of the level of detail that applies at the current
// scale. Each content node hangs under a wrapper that the level's symbol makes (its material,
// with the symbol's skin animator), optionally under the symbol's transform node, and gets the
// symbol's morph animator; with grouping, up to 256 nodes of one object id share a wrapper.
// The wrappers hang under one of two channel nodes: the first is linked into the phase of the
// level in force; the second takes the content styled while lite rendering rules out the exact
// level's heavy symbol (and, while no level applies, all content). Content hidden by bit 0x2 is
// parked when a restyle moves it, unless content is grouped, and comes back through
// reinsertNode. With culling, content outside the visible area is hidden by the quadtree.
// The map view's thread only; times are milliseconds of the monotonic clock.
class NodeContentStyler
{
public:
    // `flag`: group content by object id and cull it by the visible area (the selection stylers).
    NodeContentStyler(const boost::shared_ptr<ISymbolContainer>& symbols,
                      const boost::shared_ptr<SublayerGroupSwitcher>& groupSwitcher, std::uint32_t sublayerId,
                      const boost::optional<DrawingVersion>& version, const SceneNodePtr& firstNode,
                      const SceneNodePtr& secondNode, bool flag);
    ~NodeContentStyler();
    NodeContentStyler(const NodeContentStyler&) = delete;
    NodeContentStyler& operator=(const NodeContentStyler&) = delete;

    void addNode(ISceneNode* node, const boost::optional<std::uint32_t>& objectId = boost::none);
    // Takes a content node out with its animators, dropping an emptied wrapper; a parked node is
    // forgotten; a node the styler does not hold is left where it is.
    void removeNode(ISceneNode* node);
    // A parked node without a parent goes back into the current channel; otherwise nothing.
    void reinsertNode(ISceneNode* node);
    // Chooses the level of detail for the scale and relinks or restyles when its phase or style
    // changed. `viewRecord`: the view ray's direction, then its origin (the camera's eye). An
    // empty phase adder throws boost::bad_function_call.
    void update(const float* viewRecord, bool allowHeavySymbols, const PhaseAdder& addToPhase, float scale);
    // In lite rendering a channel whose level is marked heavy drawing leaves its phase and its
    // animations pause; back out of lite rendering it returns and they resume.
    void setLiteRenderingMode(bool lite, const PhaseAdder& addToPhase);
    // Takes the visible area, culls by it and hands the viewport to the levels' morph animators.
    void updateViewport(const CSceneViewPort& viewport);
    // Resolves the styles again in the new container and restyles both channels.
    void setSymbolContainer(const boost::shared_ptr<ISymbolContainer>& symbols, const CSceneViewPort* viewport,
                            bool skipFinish);
    // Handed to the symbols of the levels in force (their display mode).
    void setSymbolParameter(std::int32_t parameter);
    bool isEmpty() const;
    // Outside the levels' scale limits the level is chosen by minimum scale alone.
    void setScaleLimitsIgnored(bool ignored) { scaleLimitsIgnored_ = ignored; }
    // Advances the animators of the levels in force to `time`; true while any still animates.
    bool isAnimating(std::int64_t time) const;
    // Sends an animation command (see AnimationCommand) to both channels' subtrees.
    void animate(std::uint32_t command, std::int64_t time);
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
    // The wrapper that content of one object id is added to, and how many it holds.
    struct Group
    {
        SceneNodePtr wrapper;
        int count = 0;
    };
    using GroupKey = boost::optional<std::uint32_t>;

    void rebuildLods();
    boost::shared_ptr<ISymbol> symbolFor(const std::wstring& style) const;
    // Index into lods_, -1 for none.
    int selectLod(float scale) const;
    int firstLightLod(int from) const;
    bool groupReportsActive(float scale) const;
    // Brings level `index` into force on the channel: relinks on a phase change, restyles on a
    // style change. True when it restyled.
    bool takeLod(Channel& channel, int index, const PhaseAdder& addToPhase);
    void detachSecondChannel();

    // Content placement (NodeContentStylerContent.cpp).
    void insertNode(ISceneNode* node, AnimationType type);
    bool wrapperStillServes(ISceneNode* wrapper, ISymbol* symbol, AnimationType type) const;
    SceneNodePtr makeWrapper(ISceneNode* node, ISymbol* symbol, AnimationType type) const;
    void decorate(ISceneNode* node, ISymbol& symbol, AnimationType type) const;
    void restyleChannel(ISceneNode* channel, AnimationType type, bool clearGroups);
    void restyleContent(const SceneNodePtr& content, AnimationType type);
    void notifyAnimatorsOfView();
    void resetCullTree();

    bool routeToSecond_ = false;
    Channel first_;
    Channel second_;
    std::int32_t symbolParameter_ = 1;
    boost::optional<DrawingVersion> version_;
    std::vector<StylerLevelOfDetail> lods_;
    boost::shared_ptr<ISymbolContainer> symbols_;
    boost::shared_ptr<SublayerGroupSwitcher> groupSwitcher_;
    std::uint32_t sublayerId_;
    bool groupByIdentifier_;
    bool cullByVisibleArea_;
    std::deque<SceneNodePtr> parkedNodes_;
    float currentScale_ = 0;
    float viewRecord_[6] = {0, 0, 0, 0, 0, 0};
    SViewTrapezium visibleArea_{};
    StylerQuadTree::PointMap cullIndex_;
    StylerQuadTree::BoundRect cullBounds_;
    std::unique_ptr<StylerQuadTree> cullTree_;
    bool scaleLimitsIgnored_ = false;
    std::unordered_map<const ISceneNode*, std::uint32_t> identifiers_;
    std::map<GroupKey, Group> groups_;
    bool heightsEnabled_ = false;
};

} // namespace tmrender
} // namespace tme
