#include "engine/construction/NodeContentStyler.h"

#include "engine/animators/IAnimator.h"
#include "engine/construction/SublayerSceneUtilities.h"
#include "engine/data/LocalBoundRectSceneNode.h"
#include "engine/data/SceneHelpers.h"
#include "engine/data/SublayerGroupSwitcher.h"
#include "engine/scene/CSceneViewPort.h"
#include "engine/style/CSymbolContainer.h"

namespace tme {
namespace tmrender {

namespace {
// The culling quadtree's region, in the styler's scene units.
const tmmath::rect2r styler_cull_region{-400.0f, -400.0f, 400.0f, 400.0f};

// The rectangle a content node covers; empty for a node that keeps none.
tmmath::rect2r contentBounds(ISceneNode& node)
{
    if (!ISceneNode::passesFor(node.typeCode(), LocalBoundRectSceneNode::kBoundRectCapability))
        return LocalBoundRectSceneNode::emptyRect();
    return static_cast<LocalBoundRectSceneNode&>(node).updateBoundRect();
}
} // namespace

NodeContentStyler::NodeContentStyler(const boost::shared_ptr<ISymbolContainer>& symbols,
                                     const boost::shared_ptr<SublayerGroupSwitcher>& groupSwitcher,
                                     std::uint32_t sublayerId, const boost::optional<DrawingVersion>& version,
                                     const SceneNodePtr& firstNode, const SceneNodePtr& secondNode, bool flag)
    : version_(version), symbols_(symbols), groupSwitcher_(groupSwitcher), sublayerId_(sublayerId),
      groupByIdentifier_(flag), cullByVisibleArea_(flag), cullBounds_(&contentBounds)
{
    first_.node = firstNode;
    second_.node = secondNode;
    resetCullTree();
    rebuildLods();
}

NodeContentStyler::~NodeContentStyler()
{
    clear();
    first_.node->setParent(nullptr);
    second_.node->setParent(nullptr);
}

void NodeContentStyler::resetCullTree()
{
    cullIndex_.clear();
    cullTree_.reset(new StylerQuadTree(styler_cull_region, &visibleArea_, &cullIndex_, &cullBounds_));
}

boost::shared_ptr<ISymbol> NodeContentStyler::symbolFor(const std::wstring& style) const
{
    if (!symbols_)
        return boost::shared_ptr<ISymbol>();
    boost::shared_ptr<ISymbol> symbol = symbols_->get_symbol(style);
    return symbol ? symbol : symbols_->get_default_symbol();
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
        lod.symbol = symbolFor(lod.style);
        lods_.push_back(lod);
    }
}

bool NodeContentStyler::groupReportsActive(float scale) const
{
    return groupSwitcher_ && groupSwitcher_->isSublayerActive(sublayerId_, scale);
}

int NodeContentStyler::selectLod(float scale) const
{
    if (lods_.empty())
        return -1;
    if (!scaleLimitsIgnored_) {
        if (scale <= lods_.front().minVisibleScale)
            return groupReportsActive(scale) ? 0 : -1;
        if (version_->max_visible_scale != 0 && scale > version_->max_visible_scale)
            return groupReportsActive(scale) ? int(lods_.size()) - 1 : -1;
    }
    if (groupSwitcher_ && !groupSwitcher_->isSublayerActive(sublayerId_, scale))
        return -1;
    int chosen = -1;
    for (std::size_t i = 0; i < lods_.size(); ++i)
        if (lods_[i].minVisibleScale < scale)
            chosen = int(i);
    return chosen;
}

int NodeContentStyler::firstLightLod(int from) const
{
    if (from < 0)
        return -1;
    for (std::size_t i = std::size_t(from); i < lods_.size(); ++i)
        if (!lods_[i].symbol || !lods_[i].symbol->isHeavy())
            return int(i);
    return -1;
}

void NodeContentStyler::addNode(ISceneNode* node, const boost::optional<std::uint32_t>& objectId)
{
    if (cullByVisibleArea_)
        cullTree_->addNode(node);
    if (objectId)
        identifiers_[node] = *objectId;
    insertNode(node, first_appear);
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
    assignAnimator(node, boost::shared_ptr<IAnimator>(), nullptr);
    insertNode(node, first_appear);
}

bool NodeContentStyler::takeLod(Channel& channel, int index, const PhaseAdder& addToPhase)
{
    const StylerLevelOfDetail& lod = lods_[std::size_t(index)];
    const bool phaseChanged = !channel.lod || channel.lod->phase != lod.phase;
    const bool styleChanged = !channel.lod || channel.lod->style != lod.style;
    if (phaseChanged) {
        addToPhase(lod.phase, channel.node.get());
        channel.attached = true;
    }
    AnimationType type = first_appear;
    if (styleChanged && channel.lod)
        type = lod.minVisibleScale < channel.lod->minVisibleScale ? switch_down : switch_up;
    if (!phaseChanged && !styleChanged)
        return false;
    channel.lod = lod;
    if (lod.symbol)
        lod.symbol->setDisplayMode(symbolParameter_);
    if (styleChanged)
        restyleChannel(channel.node.get(), type, true);
    return styleChanged;
}

void NodeContentStyler::detachSecondChannel()
{
    second_.node->setParent(nullptr);
    second_.lod = boost::none;
    second_.attached = false;
    notifyAnimatorsOfView();
}

void NodeContentStyler::update(const float* viewRecord, bool allowHeavySymbols, const PhaseAdder& addToPhase,
                               float scale)
{
    if (!version_)
        return;
    currentScale_ = scale;
    if (viewRecord)
        std::copy(viewRecord, viewRecord + 6, viewRecord_);
    const int exactLod = selectLod(scale);
    if (exactLod < 0) {
        deactivate();
        return;
    }
    const int lightLod = allowHeavySymbols ? exactLod : firstLightLod(exactLod);
    if (lightLod == exactLod) {
        routeToSecond_ = false;
        const bool restyledFirst = takeLod(first_, exactLod, addToPhase);
        // The second channel's content comes back into the first.
        restyleChannel(second_.node.get(), second_.lod ? switch_down : first_appear, !restyledFirst);
        detachSecondChannel();
        return;
    }
    if (!routeToSecond_) {
        groups_.clear();
        routeToSecond_ = true;
    }
    if (lightLod < 0) {
        detachSecondChannel();
        return;
    }
    takeLod(second_, lightLod, addToPhase);
    notifyAnimatorsOfView();
}

void NodeContentStyler::setLiteRenderingMode(bool lite, const PhaseAdder& addToPhase)
{
    const std::int64_t time = monotonicMilliseconds();
    for (Channel* channel : {&second_, &first_}) {
        if (!channel->lod || !channel->lod->heavyDrawing || lite != channel->attached)
            continue;
        if (channel->attached) {
            channel->node->setParent(nullptr);
            sendAnimationCommand(channel->node.get(), animation_pause, time);
        } else {
            addToPhase(channel->lod->phase, channel->node.get());
            sendAnimationCommand(channel->node.get(), animation_resume, time);
        }
        channel->attached = !channel->attached;
    }
}

void NodeContentStyler::updateViewport(const CSceneViewPort& viewport)
{
    const auto& view = viewport.getVisibleArea();
    for (int i = 0; i < 4; ++i)
        visibleArea_.corners[i] = view.corners[i];
    visibleArea_.bounds = view.bounds;
    if (cullByVisibleArea_)
        cullTree_->updateVisibility();
    for (const Channel* channel : {&first_, &second_}) {
        if (!channel->lod || !channel->lod->symbol)
            continue;
        for (AnimationType type : {first_appear, switch_up, switch_down})
            if (const auto animator = channel->lod->symbol->getMorphAnimator(type))
                animator->updateView(viewport);
    }
}

void NodeContentStyler::setSymbolContainer(const boost::shared_ptr<ISymbolContainer>& symbols,
                                           const CSceneViewPort* viewport, bool skipFinish)
{
    symbols_ = symbols;
    rebuildLods();
    const int current = first_.lod ? selectLod(currentScale_) : -1;
    // A channel for which the stored scale selects nothing any more (the group switcher changed
    // its answer since the last update) goes off until the next update takes a level again.
    const auto retake = [this](Channel& channel, int index) {
        if (index < 0) {
            channel.lod = boost::none;
            channel.node->setParent(nullptr);
            channel.attached = false;
            return;
        }
        channel.lod = lods_[std::size_t(index)];
        if (channel.lod->symbol)
            channel.lod->symbol->setDisplayMode(symbolParameter_);
    };
    const bool secondRestyled = second_.lod.is_initialized();
    if (secondRestyled) {
        retake(second_, firstLightLod(current));
        restyleChannel(second_.node.get(), first_appear, true);
    }
    if (first_.lod) {
        retake(first_, current);
        restyleChannel(first_.node.get(), first_appear, !secondRestyled);
    }
    if (!skipFinish)
        animate(animation_finish, 0);
    if (currentScale_ != 0)
        notifyAnimatorsOfView();
    if (viewport)
        updateViewport(*viewport);
}

void NodeContentStyler::setSymbolParameter(std::int32_t parameter)
{
    if (parameter == symbolParameter_)
        return;
    symbolParameter_ = parameter;
    for (const Channel* channel : {&first_, &second_})
        if (channel->lod && channel->lod->symbol)
            channel->lod->symbol->setDisplayMode(parameter);
}

void NodeContentStyler::notifyAnimatorsOfView()
{
    const tmmath::vector3r eye{viewRecord_[3], viewRecord_[4], viewRecord_[5]};
    for (const Channel* channel : {&first_, &second_}) {
        if (!channel->lod || !channel->lod->symbol)
            continue;
        ISymbol& symbol = *channel->lod->symbol;
        for (AnimationType type : {first_appear, switch_up, switch_down}) {
            if (const auto morph = symbol.getMorphAnimator(type))
                morph->setScale(eye, currentScale_);
            if (const auto skin = symbol.getSkinAnimator(type, CustomColor()))
                skin->setScale(eye, currentScale_);
        }
    }
}

bool NodeContentStyler::isAnimating(std::int64_t time) const
{
    bool active = false;
    for (const Channel* channel : {&first_, &second_}) {
        if (!channel->lod || !channel->lod->symbol)
            continue;
        ISymbol& symbol = *channel->lod->symbol;
        for (AnimationType type : {first_appear, switch_up, switch_down}) {
            const boost::shared_ptr<IAnimator> animators[] = {symbol.getSkinAnimator(type, CustomColor()),
                                                              symbol.getMorphAnimator(type),
                                                              symbol.getTransformAnimator(type)};
            for (const auto& animator : animators)
                if (animator && animator->isTimed())
                    active = animator->advance(time) || active;
        }
    }
    return active;
}

void NodeContentStyler::animate(std::uint32_t command, std::int64_t time)
{
    sendAnimationCommand(first_.node.get(), command, time);
    sendAnimationCommand(second_.node.get(), command, time);
}

bool NodeContentStyler::isEmpty() const
{
    return !first_.node->getFirstChild() && !second_.node->getFirstChild() && parkedNodes_.empty();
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
    // The quadtree lets go first, while the channels still hold the nodes whose hidden bit it clears.
    std::vector<ISceneNode*> culled;
    for (const auto& entry : cullIndex_)
        culled.push_back(const_cast<ISceneNode*>(entry.first));
    for (ISceneNode* node : culled)
        cullTree_->removeNode(node);
    resetCullTree();
    for (Channel* channel : {&first_, &second_}) {
        assignAnimator(channel->node.get(), boost::shared_ptr<IAnimator>(), nullptr);
        channel->node->removeAllChildren();
        channel->node->markChangedUpwards();
    }
    identifiers_.clear();
    groups_.clear();
    parkedNodes_.clear();
}

void NodeContentStyler::deactivate()
{
    currentScale_ = 0;
    first_.node->setParent(nullptr);
    second_.node->setParent(nullptr);
    routeToSecond_ = true;
    while (ISceneNode* child = first_.node->getFirstChild())
        child->setParent(second_.node.get());
    first_.lod = boost::none;
    second_.lod = boost::none;
}

} // namespace tmrender
} // namespace tme
