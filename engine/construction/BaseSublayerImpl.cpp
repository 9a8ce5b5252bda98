#include "engine/construction/BaseSublayerImpl.h"

#include "engine/construction/SublayerSceneUtilities.h"
#include "engine/data/SceneHelpers.h"
#include "engine/data/ViewSettingsSection.h"
#include "engine/scene/CLabelSceneNode.h"
#include "engine/scene/CLabelableRasterSceneNode.h"

namespace tme {
namespace tmrender {

namespace {
// Selected icons and captions win every placement: the icon above its caption.
const std::uint16_t selected_icon_priority = 0xFFFF;
const std::uint16_t selected_caption_priority = 0xFFFE;

bool raiseSelectedLabel(ISceneNode* node)
{
    if (node->typeCode() == CLabelableRasterSceneNode::type_code)
        static_cast<CLabelableRasterSceneNode*>(node)->setPriority(selected_icon_priority);
    else if (node->typeCode() == CLabelSceneNode::type_code)
        static_cast<CLabelSceneNode*>(node)->setPriority(selected_caption_priority);
    return true;
}
} // namespace

PhaseEntry makePhaseEntry(const SceneNodePtr& holder)
{
    PhaseEntry entry{holder, SceneNodePtr(new ISceneNode)};
    holder->addChild(entry.group.get());
    return entry;
}

void collectPhaseNames(const DrawingVersion& version, PhaseNames& names)
{
    for (const DrawingVersionLod& lod : version.lods)
        names.insert(lod.phase);
}

BaseSublayerImpl::BaseSublayerImpl(const std::wstring& name, const boost::function<void(bool)>& enabledCallback)
    : name_(name), enabledCallback_(enabledCallback)
{
}

BaseSublayerImpl::~BaseSublayerImpl()
{
    for (PhaseTable* table : {&phases_, &selectionPhases_})
        for (auto& entry : *table)
            entry.second.holder->setParent(nullptr);
}

void BaseSublayerImpl::createPhases(const PhaseNames& phases, const PhaseNames& selectionPhases)
{
    for (const std::wstring& name : phases)
        createPhaseEntry(phases_, name);
    for (const std::wstring& name : selectionPhases)
        createPhaseEntry(selectionPhases_, name);
}

void BaseSublayerImpl::addToTable(const PhaseTable& table, const std::wstring& phase, ISceneNode* node)
{
    const auto found = table.find(phase);
    if (found == table.end())
        return;
    found->second.group->addChild(node);
    node->markChangedUpwards();
}

void BaseSublayerImpl::addNodeToPhase(const std::wstring& phase, ISceneNode* node) const
{
    addToTable(phases_, phase, node);
}

void BaseSublayerImpl::addNodeToSelectionPhase(const std::wstring& phase, ISceneNode* node) const
{
    addToTable(selectionPhases_, phase, node);
}

ISceneNode* BaseSublayerImpl::holderIn(const PhaseTable& table, const std::wstring& phase)
{
    const auto found = table.find(phase);
    return found == table.end() ? nullptr : found->second.holder.get();
}

ISceneNode* BaseSublayerImpl::phaseNode(const std::wstring& phase) const
{
    return holderIn(phases_, phase);
}

ISceneNode* BaseSublayerImpl::selectionPhaseNode(const std::wstring& phase) const
{
    return holderIn(selectionPhases_, phase);
}

void BaseSublayerImpl::setEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    if (enabledCallback_)
        enabledCallback_(enabled);
    updateAttachState();
    if (!enabled_)
        reattachAfterEnable_ = true;
}

void BaseSublayerImpl::updateAttachState()
{
    const bool show = enabled_ && isContentVisible();
    if (show == attached_)
        return;
    const std::int64_t time = monotonicMilliseconds();
    attached_ = show;
    if (show) {
        for (PhaseTable* table : {&phases_, &selectionPhases_})
            for (auto& entry : *table) {
                entry.second.holder->addChild(entry.second.group.get());
                resetDispatcherAnimations(entry.second.group.get());
            }
        const int state = reattachAfterEnable_ ? 0 : 1;
        reattachAfterEnable_ = false;
        onAttachStateChanged(state, time);
        refresh();
        return;
    }
    for (PhaseTable* table : {&phases_, &selectionPhases_})
        for (auto& entry : *table)
            entry.second.holder->removeAllChildren();
    onAttachStateChanged(2, time);
}

void BaseSelectionSublayerImpl::addSelection(std::uint32_t objectId, const SceneNodePtr& node,
                                             const boost::optional<std::int32_t>& parameter)
{
    setObjectGeometryVisible(objectId, false);
    const auto found = selectedNodes_.find(objectId);
    if (found == selectedNodes_.end()) {
        selectedNodes_.emplace(objectId, node);
    } else if (found->second != node) {
        // The object's earlier selection node goes, or it would stay drawn with no record left.
        const SceneNodePtr earlier = found->second;
        found->second = node;
        removeSelectedNode(objectId, earlier);
    }
    addSelectedNode(objectId, node, parameter);
    if (node)
        visitSceneNodes(node, &raiseSelectedLabel);
}

void BaseSelectionSublayerImpl::removeSelection(std::uint32_t objectId)
{
    const auto found = selectedNodes_.find(objectId);
    if (found == selectedNodes_.end())
        return;
    const SceneNodePtr node = found->second;
    removeSelectedNode(objectId, node);
    selectedNodes_.erase(objectId);
    setObjectGeometryVisible(objectId, true);
}

ISceneNode* BaseSelectionSublayerImpl::selectedNode(std::uint32_t objectId) const
{
    const auto found = selectedNodes_.find(objectId);
    return found == selectedNodes_.end() ? nullptr : found->second.get();
}

} // namespace tmrender
} // namespace tme
