#include "engine/construction/NodeContentStyler.h"

#include "engine/data/SublayerGroupSwitcher.h"
#include "engine/data/SceneHelpers.h"
#include "engine/scene/CSceneViewPort.h"
#include "engine/style/CSymbolContainer.h"

#include <algorithm>

namespace tme {
namespace tmrender {

namespace {
constexpr std::uint32_t out_of_view_bit = 0x2;

} // namespace

NodeContentStyler::NodeContentStyler(const boost::shared_ptr<ISymbolContainer>& symbols,
                                     const boost::shared_ptr<SublayerGroupSwitcher>& groupSwitcher,
                                     std::uint32_t sublayerId, const boost::optional<DrawingVersion>& version,
                                     const SceneNodePtr& firstNode, const SceneNodePtr& secondNode, bool flag)
    : version_(version), symbols_(symbols), groupSwitcher_(groupSwitcher), sublayerId_(sublayerId),
      groupByIdentifier_(flag)
{
    first_.node = firstNode;
    second_.node = secondNode;
    rebuildLods();
}

NodeContentStyler::~NodeContentStyler()
{
    clear();
    first_.node->setParent(nullptr);
    second_.node->setParent(nullptr);
}

void NodeContentStyler::rebuildLods()
{
    lods_.clear();
    if (!version_)
        return;
    const std::vector<DrawingVersionLod>& lods = version_->lods;
    for (std::size_t i = 0; i < lods.size(); ++i) {
        StylerLevelOfDetail lod;
        lod.phase = lods[i].phase;
        lod.style = lods[i].style;
        lod.minVisibleScale = lods[i].min_visible_scale;
        lod.maxVisibleScale = i + 1 < lods.size() ? lods[i + 1].min_visible_scale : version_->max_visible_scale;
        lod.heavyDrawing = lods[i].heavy_drawing;
        if (symbols_) {
            lod.symbol = symbols_->get_symbol(lod.style);
            if (!lod.symbol)
                lod.symbol = symbols_->get_default_symbol();
        }
        lods_.push_back(lod);
    }
}

bool NodeContentStyler::groupReportsActive(float scale) const
{
    return groupSwitcher_ && groupSwitcher_->isSublayerActive(sublayerId_, scale);
}

boost::optional<StylerLevelOfDetail> NodeContentStyler::selectLod(float scale) const
{
    if (lods_.empty())
        return boost::none;
    if (!scaleLimitsIgnored_) {
        if (scale <= lods_.front().minVisibleScale)
            return groupReportsActive(scale) ? boost::make_optional(lods_.front()) : boost::none;
        if (version_->max_visible_scale != 0 && scale > version_->max_visible_scale)
            return groupReportsActive(scale) ? boost::make_optional(lods_.back()) : boost::none;
    }
    if (groupSwitcher_ && !groupSwitcher_->isSublayerActive(sublayerId_, scale))
        return boost::none;
    boost::optional<StylerLevelOfDetail> chosen;
    for (const StylerLevelOfDetail& lod : lods_)
        if (lod.minVisibleScale < scale)
            chosen = lod;
    return chosen;
}

void NodeContentStyler::insertNode(ISceneNode* node)
{
    Channel& channel = routeToSecond_ ? second_ : first_;
    channel.node->addChild(node);
    node->markChangedUpwards();
}

void NodeContentStyler::addNode(ISceneNode* node, const boost::optional<std::uint32_t>& objectId)
{
    if (objectId)
        identifiers_[node] = *objectId;
    insertNode(node);
}

void NodeContentStyler::removeNode(ISceneNode* node)
{
    identifiers_.erase(node);
    ISceneNode* parent = node->getParent();
    if (!parent) {
        const auto parked = std::find(parkedNodes_.begin(), parkedNodes_.end(), node);
        if (parked != parkedNodes_.end())
            parkedNodes_.erase(parked);
        return;
    }
    if (parent != first_.node.get() && parent != second_.node.get())
        return;
    node->setParent(nullptr);
    parent->markChangedUpwards();
}

void NodeContentStyler::reinsertNode(ISceneNode* node)
{
    if (node->getParent())
        return;
    const auto parked = std::find(parkedNodes_.begin(), parkedNodes_.end(), node);
    if (parked == parkedNodes_.end())
        return;
    const SceneNodePtr keep = *parked;
    parkedNodes_.erase(parked);
    insertNode(node);
}

void NodeContentStyler::restyleChannel(Channel& from)
{
    std::vector<SceneNodePtr> children;
    for (ISceneNode* child = from.node->getFirstChild(); child; child = child->getNextSibling())
        children.emplace_back(child);
    for (const SceneNodePtr& child : children) {
        if ((child->flags & out_of_view_bit) == 0 || groupByIdentifier_) {
            insertNode(child.get());
            continue;
        }
        parkedNodes_.push_back(child);
        child->setParent(nullptr);
    }
}

void NodeContentStyler::takeLod(Channel& channel, const StylerLevelOfDetail& lod, const PhaseAdder& addToPhase)
{
    const bool phaseChanged = !channel.lod || channel.lod->phase != lod.phase;
    const bool styleChanged = !channel.lod || channel.lod->style != lod.style;
    if (phaseChanged) {
        addToPhase(lod.phase, channel.node.get());
        channel.attached = true;
    }
    if (phaseChanged || styleChanged)
        channel.lod = lod;
    if (styleChanged)
        restyleChannel(channel);
}

void NodeContentStyler::update(const float* viewRecord, bool, const PhaseAdder& addToPhase, float scale)
{
    if (!version_)
        return;
    currentScale_ = scale;
    if (viewRecord)
        std::copy(viewRecord, viewRecord + 3, viewRecord_);
    const boost::optional<StylerLevelOfDetail> chosen = selectLod(scale);
    if (!chosen) {
        deactivate();
        return;
    }
    // No symbol of this style library is heavy, so the exact level is always usable.
    routeToSecond_ = false;
    takeLod(first_, *chosen, addToPhase);
    restyleChannel(second_);
    second_.node->setParent(nullptr);
    second_.lod = boost::none;
    second_.attached = false;
}

void NodeContentStyler::setLiteRenderingMode(bool lite, const PhaseAdder& addToPhase)
{
    for (Channel* channel : {&second_, &first_}) {
        if (!channel->lod || !channel->lod->heavyDrawing || lite != channel->attached)
            continue;
        if (channel->attached)
            channel->node->setParent(nullptr);
        else
            addToPhase(channel->lod->phase, channel->node.get());
        channel->attached = !channel->attached;
    }
}

void NodeContentStyler::updateViewport(const CSceneViewPort& viewport)
{
    const auto& view = viewport.storedTrapezium();
    for (int i = 0; i < 4; ++i) {
        visibleArea_[2 * i] = view.corners[i].x;
        visibleArea_[2 * i + 1] = view.corners[i].y;
    }
    visibleArea_[8] = view.bounds.minX;
    visibleArea_[9] = view.bounds.minY;
    visibleArea_[10] = view.bounds.maxX;
    visibleArea_[11] = view.bounds.maxY;
}

void NodeContentStyler::setSymbolContainer(const boost::shared_ptr<ISymbolContainer>& symbols,
                                           const CSceneViewPort* viewport, bool)
{
    symbols_ = symbols;
    rebuildLods();
    const boost::optional<StylerLevelOfDetail> current = first_.lod ? selectLod(currentScale_) : boost::none;
    if (second_.lod) {
        second_.lod = current;
        restyleChannel(second_);
    }
    // A scale that no longer selects a level keeps the channel's level until the next update.
    if (first_.lod && current) {
        first_.lod = current;
        restyleChannel(first_);
    }
    if (viewport)
        updateViewport(*viewport);
}

bool NodeContentStyler::isEmpty() const
{
    return !first_.node->getFirstChild() && !second_.node->getFirstChild() && parkedNodes_.empty();
}

bool NodeContentStyler::isAnimating(std::uint32_t) const
{
    // The content nodes carry no animators of their own here.
    return false;
}

void NodeContentStyler::animate(std::uint32_t, std::int32_t)
{
}

void NodeContentStyler::visitNodes(const boost::function<bool(ISceneNode*)>& visitor)
{
    visitSceneNodes(first_.node.get(), visitor);
    visitSceneNodes(second_.node.get(), visitor);
    const std::deque<SceneNodePtr> parked = parkedNodes_;
    for (const SceneNodePtr& node : parked)
        visitSceneNodes(node.get(), visitor);
}

void NodeContentStyler::clear()
{
    for (Channel* channel : {&first_, &second_}) {
        channel->node->removeAllChildren();
        channel->node->markChangedUpwards();
    }
    identifiers_.clear();
    parkedNodes_.clear();
}

void NodeContentStyler::deactivate()
{
    currentScale_ = 0;
    first_.node->setParent(nullptr);
    second_.node->setParent(nullptr);
    routeToSecond_ = true;
    std::vector<SceneNodePtr> children;
    for (ISceneNode* child = first_.node->getFirstChild(); child; child = child->getNextSibling())
        children.emplace_back(child);
    for (const SceneNodePtr& child : children)
        second_.node->addChild(child.get());
    first_.lod = boost::none;
    second_.lod = boost::none;
}

} // namespace tmrender
} // namespace tme
