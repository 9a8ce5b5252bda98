#include "engine/data/StyleDynamicSublayer.h"

#include "engine/construction/BaseDynamicSublayerImpl.h"
#include "engine/construction/NodeContentStyler.h"
#include "engine/construction/SublayerSceneUtilities.h"
#include "engine/data/IdRangeTree.h"

#include <boost/bind/bind.hpp>

namespace tme {
namespace tmrender {

using boost::placeholders::_1;
using boost::placeholders::_2;

class StyleDynamicSublayer::Impl : public BaseDynamicSublayerImpl, public BaseSelectionSublayerImpl
{
public:
    Impl(StyleDynamicSublayer& owner, const std::wstring& name, std::uint32_t id, const DrawingVersionGroup& group,
         const boost::shared_ptr<ISymbolContainer>& style, CView* camera, bool flag, DeviceType device)
        : BaseDynamicSublayerImpl(name, &owner, id, camera), objectFilter(0, 0xFFFFFFFFu)
    {
        const auto found = group.entries.find(device);
        const DrawingVersionGroup::Entry entry = found == group.entries.end() ? DrawingVersionGroup::Entry()
                                                                              : found->second;
        mainRootA.reset(new SublayerSceneNode(entry.identify));
        mainRootB.reset(new SublayerSceneNode(entry.identify));
        mainStyler.reset(
            new NodeContentStyler(style, nullptr, 0, entry.drawing_version, mainRootA, mainRootB, flag));
        PhaseNames phases, selectionPhases;
        if (entry.drawing_version)
            collectPhaseNames(*entry.drawing_version, phases);
        if (entry.selection_drawing_version) {
            selectionStyler.reset(new NodeContentStyler(style, nullptr, 0, entry.selection_drawing_version,
                                                        SceneNodePtr(new SublayerSceneNode(entry.identify)),
                                                        SceneNodePtr(new SublayerSceneNode(entry.identify)), flag));
            collectPhaseNames(*entry.selection_drawing_version, selectionPhases);
        }
        createPhases(phases, selectionPhases);
        updateAttachState();
        refresh();
    }

    ~Impl() override
    {
        selectionStyler.reset();
        mainStyler.reset();
    }

    // The camera update: the scale test, then the stylers follow the view unless frozen.
    void refresh() override
    {
        const float scale = viewport()->getScale();
        const bool visible = scale > minScale && (maxScale == 0 || scale <= maxScale);
        if (visible != visibleByScale) {
            visibleByScale = visible;
            updateAttachState();
        }
        if (!isAttached() || frozen || (!mainStyler && !selectionStyler))
            return;
        const tmmath::ray3r& ray = viewport()->getViewRay();
        const float viewer[6] = {ray.direction.x, ray.direction.y, ray.direction.z,
                                 ray.origin.x,    ray.origin.y,    ray.origin.z};
        const bool lite = liteRenderingMode();
        const PhaseAdder toPhase = boost::bind(&BaseSublayerImpl::addNodeToPhase, this, _1, _2);
        const PhaseAdder toSelectionPhase = boost::bind(&BaseSublayerImpl::addNodeToSelectionPhase, this, _1, _2);
        for (const auto& styler : {std::make_pair(mainStyler.get(), &toPhase),
                                   std::make_pair(selectionStyler.get(), &toSelectionPhase)}) {
            if (!styler.first)
                continue;
            styler.first->update(viewer, !lite, *styler.second, scale);
            styler.first->setLiteRenderingMode(lite, *styler.second);
            styler.first->updateViewport(*viewport());
        }
    }

    void setLiteRenderingMode(bool lite) override
    {
        const bool changed = lite != liteRenderingMode();
        BaseSublayerImpl::setLiteRenderingMode(lite);
        if (changed)
            refresh();
    }
    void onAttachStateChanged(int state, std::int64_t timeMs) override
    {
        dispatchAnimationEvent(static_cast<std::uint32_t>(state), timeMs);
    }
    bool isContentVisible() const override { return visibleByScale; }

    void dispatchAnimationEvent(std::uint32_t kind, std::int64_t value)
    {
        for (NodeContentStyler* styler : {mainStyler.get(), selectionStyler.get()})
            if (styler)
                styler->animate(kind, value);
    }

    void setObjectGeometryVisible(std::uint32_t objectId, bool visible) override
    {
        const ObjectIdSet ids{objectId};
        mainStyler->visitNodes(boost::bind(&setOverrideGeometryVisibleFlag, _1, boost::cref(ids), !visible));
    }
    void addSelectedNode(std::uint32_t objectId, const SceneNodePtr& node,
                         const boost::optional<std::int32_t>& parameter) override
    {
        (void)objectId;
        selectionStyler->addNode(node.get(), parameter ? boost::make_optional(static_cast<std::uint32_t>(*parameter))
                                                       : boost::none);
        markGeometryChanged();
    }
    void removeSelectedNode(std::uint32_t, const SceneNodePtr& node) override
    {
        selectionStyler->removeNode(node.get());
        markGeometryChanged();
    }

    SceneNodePtr mainRootA;
    SceneNodePtr mainRootB;
    std::unique_ptr<NodeContentStyler> mainStyler;
    std::unique_ptr<NodeContentStyler> selectionStyler;
    bool frozen = true;
    IdRangeTree objectFilter;
    float minScale = 0;
    float maxScale = 0;
    bool visibleByScale = true;
};

StyleDynamicSublayer::StyleDynamicSublayer(const std::wstring& name, std::uint32_t id, const DrawingVersionGroup& group,
                                           const boost::shared_ptr<ISymbolContainer>& style, CView* camera, bool flag,
                                           DeviceType device)
    : impl_(new Impl(*this, name, id, group, style, camera, flag, device))
{
}

StyleDynamicSublayer::~StyleDynamicSublayer() = default;

void StyleDynamicSublayer::addNode(const SceneNodePtr& node)
{
    impl_->mainStyler->addNode(node.get());
    impl_->markGeometryChanged();
}

void StyleDynamicSublayer::setScaleRange(const std::pair<float, float>& range)
{
    impl_->minScale = range.first;
    impl_->maxScale = range.second;
    impl_->updateAttachState();
}

void StyleDynamicSublayer::setStyle(const boost::shared_ptr<ISymbolContainer>& style, int mode)
{
    for (NodeContentStyler* styler : {impl_->mainStyler.get(), impl_->selectionStyler.get()})
        if (styler)
            styler->setSymbolContainer(style, impl_->viewport(), mode != 0);
    impl_->refresh();
}

void StyleDynamicSublayer::onCameraChange() { impl_->refresh(); }
std::uint32_t StyleDynamicSublayer::layerId() const { return impl_->id(); }
const std::wstring& StyleDynamicSublayer::name() const { return impl_->name(); }
const IdRangeTree& StyleDynamicSublayer::objectFilter() const { return impl_->objectFilter; }
bool StyleDynamicSublayer::isEnabled() const { return impl_->isEnabled(); }
void StyleDynamicSublayer::setEnabled(bool enabled) { impl_->setEnabled(enabled); }

void StyleDynamicSublayer::setSelection(std::uint32_t objectId, const SceneNodePtr& node,
                                        const boost::optional<std::int32_t>& parameter)
{
    if (impl_->selectionStyler)
        impl_->addSelection(objectId, node, parameter);
}

void StyleDynamicSublayer::removeSelection(std::uint32_t objectId)
{
    if (impl_->selectionStyler)
        impl_->BaseSelectionSublayerImpl::removeSelection(objectId);
}

void StyleDynamicSublayer::removeNode(const SceneNodePtr& node)
{
    impl_->mainStyler->removeNode(node.get());
    impl_->markGeometryChanged();
}

void StyleDynamicSublayer::removeAllNodes()
{
    if (impl_->mainStyler->isEmpty())
        return;
    impl_->mainStyler->clear();
    impl_->markGeometryChanged();
}

bool StyleDynamicSublayer::isEmpty() const { return impl_->mainStyler->isEmpty(); }
void StyleDynamicSublayer::setIdentifyScaleRange(const boost::optional<IdentifyScaleRange>&) {}
void StyleDynamicSublayer::setLiteRenderingMode(bool lite) { impl_->setLiteRenderingMode(lite); }

bool StyleDynamicSublayer::hasActiveAnimations(std::uint32_t time) const
{
    bool active = false;
    for (const NodeContentStyler* styler : {impl_->mainStyler.get(), impl_->selectionStyler.get()})
        if (styler)
            active = styler->isAnimating(time) || active;
    return active;
}

void StyleDynamicSublayer::dispatchAnimationEvent(std::uint32_t kind, std::int32_t value)
{
    impl_->dispatchAnimationEvent(kind, value);
}

ISceneNode* StyleDynamicSublayer::nodeForPhase(const std::wstring& phase) const { return impl_->phaseNode(phase); }
ISceneNode* StyleDynamicSublayer::nodeForSelectionPhase(const std::wstring& phase) const
{
    return impl_->selectionPhaseNode(phase);
}
std::uint32_t StyleDynamicSublayer::getId() const { return impl_->id(); }
CSceneViewPort* StyleDynamicSublayer::getViewPort() { return impl_->viewport(); }
CView* StyleDynamicSublayer::getCamera() const { return impl_->camera(); }
bool StyleDynamicSublayer::getGeometryChangedFlag() { return impl_->takeGeometryChanged(); }
void StyleDynamicSublayer::setFrozen(bool frozen) { impl_->frozen = frozen; }
bool StyleDynamicSublayer::isFrozen() const { return impl_->frozen; }
boost::shared_ptr<ProjectViewComponent> StyleDynamicSublayer::getViewComponent() const
{
    return impl_->viewComponent();
}

} // namespace tmrender
} // namespace tme
