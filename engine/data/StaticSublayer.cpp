#include "engine/data/StaticSublayer.h"

#include "engine/data/InvisibleSublayerSceneNode.h"
#include "engine/data/SceneHelpers.h"
#include "engine/data/StaticSublayerImpl.h"
#include "engine/data/SublayerGroupSwitcher.h"
#include "engine/scene/CSceneViewPort.h"

#include <boost/bind/bind.hpp>

namespace tme {
namespace tmrender {

using boost::placeholders::_1;
using boost::placeholders::_2;

namespace {
SceneNodePtr sublayerRoot(const boost::optional<IdentifyScaleRange>& range)
{
    return SceneNodePtr(new SublayerSceneNode(range));
}
} // namespace

Sublayer::Impl::Impl(const Inputs& in)
    : BaseSublayerImpl(in.name, in.groupEnabledCallback), layerId_(in.layerId), layerIndex_(in.layerIndex),
      hasModels_(in.hasModels), reuseConstructionNodes_(in.reuseConstructionNodes), objectFilter_(in.objectFilter),
      geometrySource_(in.geometrySource), invisibleTree_(in.invisibleTree),
      objectModelTable_(in.hasModels ? in.objectModelTable : nullptr), minVisibleScale_(in.minVisibleScale),
      maxVisibleScale_(in.maxVisibleScale), groupSwitcher_(in.groupSwitcher),
      groupEnabledCallback_(in.groupEnabledCallback), visibility_(in.visibility)
{
    fillModelObjectIds();
    const auto entry = in.drawingVersions.entries.find(in.device);
    if (entry == in.drawingVersions.entries.end())
        return;
    const DrawingVersionGroup::Entry& versions = entry->second;
    const boost::optional<IdentifyScaleRange> range = versions.identify;
    PhaseNames phases;
    PhaseNames selectionPhases;
    if (versions.drawing_version) {
        SceneNodePtr a, b;
        if (in.invisible && invisibleTree_) {
            // Nothing of an invisible sublayer is drawn: its roots identify from the data file.
            for (SceneNodePtr* root : {&a, &b}) {
                invisibleRoots_.emplace_back(new InvisibleSublayerSceneNode(range, invisibleTree_));
                *root = invisibleRoots_.back();
            }
        } else {
            a = sublayerRoot(range);
            b = sublayerRoot(range);
        }
        drawingStyler_.reset(
            new NodeContentStyler(in.style, groupSwitcher_, layerId_, versions.drawing_version, a, b, false));
        collectPhaseNames(*versions.drawing_version, phases);
    }
    if (versions.selection_drawing_version) {
        const SceneNodePtr a = sublayerRoot(boost::none), b = sublayerRoot(boost::none);
        selectionStyler_.reset(
            new NodeContentStyler(in.style, groupSwitcher_, layerId_, versions.selection_drawing_version, b, a, true));
        collectPhaseNames(*versions.selection_drawing_version, selectionPhases);
    }
    if (versions.model_drawing_version) {
        modelStyler_.reset(new NodeContentStyler(in.style, groupSwitcher_, layerId_, versions.model_drawing_version,
                                                 sublayerRoot(range), sublayerRoot(range), false));
        collectPhaseNames(*versions.model_drawing_version, phases);
        addModelNodes();
    }
    if (versions.selection_model_drawing_version) {
        selectionModelStyler_.reset(new NodeContentStyler(in.style, groupSwitcher_, layerId_,
                                                          versions.selection_model_drawing_version,
                                                          sublayerRoot(boost::none), sublayerRoot(boost::none), false));
        collectPhaseNames(*versions.selection_model_drawing_version, selectionPhases);
    }
    createPhases(phases, selectionPhases);
}

Sublayer::Impl::~Impl()
{
    for (const auto& root : invisibleRoots_)
        root->setViewport(nullptr);
    if (reuseConstructionNodes_)
        clearModelObjects();
    dropAllLoadedNodes();
}

void Sublayer::Impl::createPhaseEntry(PhaseTable& table, const std::wstring& phase)
{
    if (table.count(phase) == 0)
        table.emplace(phase, makePhaseEntry(SceneNodePtr(new ISceneNode)));
}

void Sublayer::Impl::applyToStylers(const boost::function<void(NodeContentStyler&)>& action) const
{
    for (const StylerSlot* slot : {&drawingStyler_, &selectionStyler_, &modelStyler_, &selectionModelStyler_})
        if (*slot)
            action(**slot);
}

void Sublayer::Impl::setLiteRenderingMode(bool lite)
{
    const bool changed = lite != liteRenderingMode();
    BaseSublayerImpl::setLiteRenderingMode(lite);
    if (changed)
        refresh(true);
}

void Sublayer::Impl::onAttachStateChanged(int state, std::int64_t timeMs)
{
    dispatchAnimationEvent(static_cast<std::uint32_t>(state), timeMs);
}

bool Sublayer::Impl::hasActiveAnimations(std::uint32_t time) const
{
    bool active = false;
    applyToStylers([&active, time](NodeContentStyler& styler) { active = styler.isAnimating(time) || active; });
    return active;
}

void Sublayer::Impl::dispatchAnimationEvent(std::uint32_t kind, std::int64_t value)
{
    applyToStylers([kind, value](NodeContentStyler& styler) { styler.animate(kind, value); });
}

bool Sublayer::Impl::modelLodActive(const StylerSlot& styler, float scale) const
{
    if (!styler || !styler->currentLevelOfDetail())
        return false;
    const StylerLevelOfDetail& lod = *styler->currentLevelOfDetail();
    return (lod.maxVisibleScale == 0 || scale <= lod.maxVisibleScale) && lod.minVisibleScale < scale;
}

void Sublayer::Impl::refresh(bool force)
{
    if (!viewport_ || !isAttached())
        return;
    const float scale = viewport_->getScale();
    const PhaseAdder addToPhase = boost::bind(&BaseSublayerImpl::addNodeToPhase, this, _1, _2);
    const PhaseAdder addToSelectionPhase = boost::bind(&BaseSublayerImpl::addNodeToSelectionPhase, this, _1, _2);
    const bool lite = liteRenderingMode();
    const bool restyle = scale != lastStyleScale_ || force;
    const tmmath::ray3r& ray = viewport_->getViewRay();
    const float viewer[6] = {ray.direction.x, ray.direction.y, ray.direction.z,
                             ray.origin.x,    ray.origin.y,    ray.origin.z};

    // The flat drawing of model objects gives way to their models while the model level applies.
    const auto followModelLevel = [&](NodeContentStyler& styler, const StylerSlot& models, bool identify) {
        const bool activeNow = modelLodActive(models, scale);
        if (!models || activeNow == modelLodActive(models, lastScale_) || modelObjectIds_.empty())
            return;
        styler.visitNodes(boost::bind(&setOverrideGeometryVisibleFlag, _1, boost::cref(modelObjectIds_), activeNow));
        if (identify)
            styler.visitNodes(boost::bind(&setAllowIdentifyFlag, _1, boost::cref(modelObjectIds_), !activeNow));
        geometryChanged_ = true;
    };
    const auto restyleWith = [&](NodeContentStyler& styler, const PhaseAdder& adder, bool followViewport) {
        if (restyle) {
            styler.update(viewer, !lite, adder, scale);
            geometryChanged_ = true;
        }
        styler.setLiteRenderingMode(lite, adder);
        if (followViewport)
            styler.updateViewport(*viewport_);
    };
    if (drawingStyler_) {
        followModelLevel(*drawingStyler_, modelStyler_, true);
        restyleWith(*drawingStyler_, addToPhase, true);
    }
    if (selectionStyler_) {
        followModelLevel(*selectionStyler_, selectionModelStyler_, false);
        restyleWith(*selectionStyler_, addToSelectionPhase, true);
    }
    if (modelStyler_)
        restyleWith(*modelStyler_, addToPhase, false);
    if (selectionModelStyler_)
        restyleWith(*selectionModelStyler_, addToSelectionPhase, false);
    lastScale_ = scale;
    lastStyleScale_ = scale;
}

void Sublayer::Impl::onSublayerGroupChange()
{
    if (!groupSwitcher_)
        return;
    groupSwitcher_->updateActiveGroup();
    const bool active = groupSwitcher_->isSublayerActive(layerId_, lastScale_);
    if (active != groupActive_)
        refresh(true);
    groupActive_ = active;
}

void Sublayer::Impl::setViewport(CSceneViewPort* viewport)
{
    viewport_ = viewport;
    for (const auto& root : invisibleRoots_)
        root->setViewport(viewport);
    if (viewport_)
        refresh(true);
    else
        applyToStylers([](NodeContentStyler& styler) { styler.deactivate(); });
}

bool Sublayer::Impl::getGeometryChangedFlag()
{
    const bool changed = geometryChanged_;
    geometryChanged_ = false;
    return changed;
}

void Sublayer::Impl::setSelection(std::uint32_t objectId, const SceneNodePtr& node,
                                  const boost::optional<std::int32_t>& parameter)
{
    if (!hasSelectionStylers())
        return;
    addSelection(objectId, node, parameter);
    if (nodePredicate_)
        visitSceneNodes(node.get(), nodePredicate_);
}

void Sublayer::Impl::setStyle(const boost::shared_ptr<ISymbolContainer>& style, bool skipFinish)
{
    CSceneViewPort* viewport = viewport_;
    applyToStylers([&](NodeContentStyler& styler) { styler.setSymbolContainer(style, viewport, skipFinish); });
    geometryChanged_ = true;
}

void Sublayer::Impl::setModelStylingMode(bool enabled)
{
    if (!modelStyler_ && !selectionModelStyler_)
        return;
    for (StylerSlot* slot : {&modelStyler_, &selectionModelStyler_})
        if (*slot)
            (*slot)->setScaleLimitsIgnored(enabled);
    refresh(true);
    geometryChanged_ = true;
}

void Sublayer::Impl::setIndoorPlanFlag(bool flag)
{
    applyToStylers([flag](NodeContentStyler& styler) { styler.setHeightsEnabled(flag); });
    geometryChanged_ = true;
}

void Sublayer::Impl::visitNodes(const NodePredicate& predicate)
{
    applyToStylers([&predicate](NodeContentStyler& styler) { styler.visitNodes(predicate); });
}

Sublayer::Sublayer(const Inputs& inputs) : impl_(new Impl(inputs)) {}
void Sublayer::setNodePredicate(const NodePredicate& predicate) { impl_->setNodePredicate(predicate); }
void Sublayer::setIndoorPlanFlag(bool flag) { impl_->setIndoorPlanFlag(flag); }
void Sublayer::visitNodes(const NodePredicate& predicate) { impl_->visitNodes(predicate); }
Sublayer::~Sublayer() = default;

void Sublayer::setLiteRenderingMode(bool lite) { impl_->setLiteRenderingMode(lite); }
void Sublayer::processLoadingEvents() { impl_->processLoadingEvents(); }
bool Sublayer::hasActiveAnimations(std::uint32_t time) const { return impl_->hasActiveAnimations(time); }
void Sublayer::dispatchAnimationEvent(std::uint32_t kind, std::int32_t value)
{
    impl_->dispatchAnimationEvent(kind, value);
}
void Sublayer::purgeOutOfViewNodes() { impl_->purgeOutOfViewNodes(); }
ISceneNode* Sublayer::nodeForPhase(const std::wstring& phase) const { return impl_->phaseNode(phase); }
ISceneNode* Sublayer::nodeForSelectionPhase(const std::wstring& phase) const
{
    return impl_->selectionPhaseNode(phase);
}
void Sublayer::onCameraChange() { impl_->refresh(); }
void Sublayer::onSublayerGroupChange() { impl_->onSublayerGroupChange(); }
void Sublayer::setViewport(CSceneViewPort* viewport) { impl_->setViewport(viewport); }
bool Sublayer::getGeometryChangedFlag() { return impl_->getGeometryChangedFlag(); }
std::uint32_t Sublayer::layerId() const { return impl_->layerId(); }
const std::wstring& Sublayer::name() const { return impl_->name(); }
const IdRangeTree& Sublayer::objectFilter() const { return impl_->objectFilter(); }
bool Sublayer::isEnabled() const { return impl_->isEnabled(); }
void Sublayer::setEnabled(bool enabled) { impl_->setEnabled(enabled); }
void Sublayer::setSelection(std::uint32_t objectId, const SceneNodePtr& node,
                            const boost::optional<std::int32_t>& parameter)
{
    impl_->setSelection(objectId, node, parameter);
}
void Sublayer::removeSelection(std::uint32_t objectId)
{
    if (impl_->hasSelectionStylers())
        impl_->removeSelection(objectId);
}

} // namespace tmrender
} // namespace tme
