#pragma once

#include "engine/scene/ISceneNode.h"

#include <boost/function.hpp>
#include <boost/optional.hpp>

#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>

namespace tme {
namespace tmrender {

struct DrawingVersion;

// One drawing phase of a sublayer: `holder` stands for the phase in the project's drawing order;
// the sublayer's content for the phase hangs under `group`, a child of `holder` while attached.
struct PhaseEntry
{
    SceneNodePtr holder;
    SceneNodePtr group;
};
using PhaseTable = std::unordered_map<std::wstring, PhaseEntry>;
using PhaseNames = std::set<std::wstring>;

// A phase entry over `holder`, with a new plain group node appended to it.
PhaseEntry makePhaseEntry(const SceneNodePtr& holder);
// Adds the phase of every level of detail of the drawing version to `names`.
void collectPhaseNames(const DrawingVersion& version, PhaseNames& names);

// The common part of the sublayer implementations: drawing and selection phases, the enabled
// switch and the lite-rendering flag. The map view's thread only.
class BaseSublayerImpl
{
public:
    BaseSublayerImpl(const std::wstring& name, const boost::function<void(bool)>& enabledCallback);
    virtual ~BaseSublayerImpl();
    BaseSublayerImpl(const BaseSublayerImpl&) = delete;
    BaseSublayerImpl& operator=(const BaseSublayerImpl&) = delete;

    virtual void setLiteRenderingMode(bool lite) { liteRenderingMode_ = lite; }
    // Re-evaluates the content for the current view.
    virtual void refresh() = 0;
    // Told after the content was attached (0 again after a disable, 1) or detached (2), with the
    // monotonic time in milliseconds.
    virtual void onAttachStateChanged(int state, std::int64_t timeMs) = 0;
    virtual void createPhaseEntry(PhaseTable& table, const std::wstring& phase) = 0;
    virtual bool isContentVisible() const = 0;

    void createPhases(const PhaseNames& phases, const PhaseNames& selectionPhases);
    // Hang the node under the phase's group and mark it changed upwards; an unknown phase adds
    // nothing.
    void addNodeToPhase(const std::wstring& phase, ISceneNode* node) const;
    void addNodeToSelectionPhase(const std::wstring& phase, ISceneNode* node) const;
    // The phase's holder; null for an unknown phase.
    ISceneNode* phaseNode(const std::wstring& phase) const;
    ISceneNode* selectionPhaseNode(const std::wstring& phase) const;

    // Nothing when unchanged; otherwise stores it, tells the callback, updates the attach state.
    void setEnabled(bool enabled);
    // Attaches or detaches the content when enabled-and-visible changed.
    void updateAttachState();

    bool isEnabled() const { return enabled_; }
    bool isAttached() const { return attached_; }
    bool liteRenderingMode() const { return liteRenderingMode_; }
    const std::wstring& name() const { return name_; }

protected:
    PhaseTable phases_;
    PhaseTable selectionPhases_;

private:
    static void addToTable(const PhaseTable& table, const std::wstring& phase, ISceneNode* node);
    static ISceneNode* holderIn(const PhaseTable& table, const std::wstring& phase);

    bool attached_ = true;
    bool reattachAfterEnable_ = false;
    std::wstring name_;
    boost::function<void(bool)> enabledCallback_;
    bool enabled_ = true;
    bool liteRenderingMode_ = false;
};

// The record of a sublayer's selected objects, each with the node that draws its selection.
// The sublayer implements the three hooks. The map view's thread only.
class BaseSelectionSublayerImpl
{
public:
    BaseSelectionSublayerImpl() = default;
    virtual ~BaseSelectionSublayerImpl() = default;
    BaseSelectionSublayerImpl(const BaseSelectionSublayerImpl&) = delete;
    BaseSelectionSublayerImpl& operator=(const BaseSelectionSublayerImpl&) = delete;

    virtual void setObjectGeometryVisible(std::uint32_t objectId, bool visible) = 0;
    virtual void addSelectedNode(std::uint32_t objectId, const SceneNodePtr& node,
                                 const boost::optional<std::int32_t>& parameter) = 0;
    virtual void removeSelectedNode(std::uint32_t objectId, const SceneNodePtr& node) = 0;

    // Hides the object's geometry, records the node (an object selected again with another node
    // has the earlier one taken out through removeSelectedNode), hands the node to
    // addSelectedNode and lifts the icons (0xFFFF) and captions (0xFFFE) of its subtree above
    // every other label.
    void addSelection(std::uint32_t objectId, const SceneNodePtr& node, const boost::optional<std::int32_t>& parameter);
    // Nothing for an object that is not selected.
    void removeSelection(std::uint32_t objectId);
    // The recorded node; null when the object is not selected.
    ISceneNode* selectedNode(std::uint32_t objectId) const;

private:
    std::unordered_map<std::uint32_t, SceneNodePtr> selectedNodes_;
};

} // namespace tmrender
} // namespace tme
