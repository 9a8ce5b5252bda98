#include "engine/construction/CSceneRoot.h"

#include "engine/scene/CRenderTree.h"
#include "engine/scene/ILabelableSceneNode.h"
#include "engine/scene/SRenderTreeContext.h"

#include <stdexcept>

namespace tme {
namespace tmrender {

namespace {

// Capability bits of the nodes that replay skips with their subtrees, and of labelable nodes.
constexpr std::uint32_t replay_skipped = 0x90000805;
constexpr std::uint32_t labelable_bits = 0x410;

} // namespace

CSceneRoot::CSceneRoot(const boost::shared_ptr<ISceneRootHandle>& handle)
    : handle_(handle), placementTree_(handle ? handle->viewSettingsSource() : 0)
{
}

CSceneRoot::~CSceneRoot()
{
    placementTree_.setLabelingCache(nullptr);
    labelingInfo_.reset();
}

void CSceneRoot::setLabelingMode(int mode)
{
    switch (mode) {
    case 0:
        placementTree_.setLabelingCache(labelingInfo_.get());
        break;
    case 1:
        placementTree_.setLabelingCache(nullptr);
        placementTree_.endFrame();
        break;
    case 2:
        if (labelingInfo_) {
            placementTree_.setLabelingCache(nullptr);
            labelingInfo_.reset();
        }
        break;
    default:
        throw std::runtime_error("Unexpected mode");
    }
    labelingMode_ = mode;
}

void CSceneRoot::setLabelingObject(const boost::shared_ptr<void>& object)
{
    boost::shared_ptr<labeling::LabelingCache> previous;
    previous.swap(labelingInfo_);
    labelingInfo_ = boost::static_pointer_cast<labeling::LabelingCache>(object);
    // Outside record mode the tree has no target; in it, the tree must never keep a map the
    // root let go.
    if (labelingMode_ == 0)
        placementTree_.setLabelingCache(labelingInfo_.get());
}

void CSceneRoot::placeLabels()
{
    if (labelingMode_ == 1) {
        // Without a recorded map there is nothing to replay.
        if (labelingInfo_)
            restoreLabeling(*this, *labelingInfo_);
        return;
    }
    if (labelingMode_ == 0 && labelingInfo_)
        labelingInfo_->clear();
    placementTree_.beginFrame(viewport_);
    SRenderTreeContext context;
    context.labelTree = &placementTree_;
    ISceneNode::collectLabels(context);
    placementTree_.placeAll();
    placementTree_.retryAll();
}

void CSceneRoot::collectViewLabels()
{
    placeLabels();
    placementTree_.endFrame();
}

void CSceneRoot::constructViewRenderTree(CRenderTree* renderTree, int)
{
    placeLabels();
    SRenderTreeContext context;
    context.renderTree = renderTree;
    context.renderList = renderTree;
    ISceneNode::constructRenderTree(context);
    if (showPlacementDebug_ && labelingMode_ != 1 && renderTree)
        placementTree_.drawDebug(context);
    placementTree_.endFrame();
}

void CSceneRoot::restoreLabeling(ISceneNode& node, const labeling::LabelingCache& recorded)
{
    if (node.flags & hidden_mask)
        return;
    const std::uint32_t capabilities = node.typeCode();
    if (passesFor(capabilities, replay_skipped))
        return;
    auto* labelable = passesFor(capabilities, labelable_bits) ? dynamic_cast<ILabelableSceneNode*>(&node) : nullptr;
    if (!labelable) {
        for (SceneNodePtr child(node.getFirstChild()); child; child = child->getNextSibling())
            restoreLabeling(*child, recorded);
        return;
    }
    labelable->rejectPlacement();
    const labeling::LabelingID id = labelable->getLabelingId();
    if (id.isNone())
        return;
    const auto found = recorded.find(id);
    if (found == recorded.end() || found->second.positions.empty())
        return;
    for (const auto& position : found->second.positions)
        labelable->acceptPlacement(position.first, position.second);
    labelable->onPlacementAccepted();
}

} // namespace tmrender
} // namespace tme
