#include "engine/data/CityProject.h"

#include "engine/construction/ProjectSceneNode.h"
#include "engine/data/ProjectViewComponent.h"
#include "engine/scene/CSceneViewPort.h"
#include "engine/scene/CView.h"
#include "engine/scene/ICoordSystem.h"

#include <boost/bind/bind.hpp>

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace tme {
namespace tmrender {

using boost::placeholders::_1;
using boost::placeholders::_2;

class City::Impl
{
    struct PartHash
    {
        std::size_t operator()(const boost::shared_ptr<IProjectPart>& part) const
        {
            return std::hash<const IProjectPart*>()(part.get());
        }
    };

public:
    using NodeForPart = boost::function<ISceneNode*(IProjectPart*, const std::wstring&)>;
    using PhaseNodes = std::pair<SceneNodePtr, SceneNodePtr>;

    Impl(City& city, std::uint32_t id, CView* camera, const float* sceneToData,
         const std::vector<std::wstring>& before, const std::wstring& phase3D, const std::vector<std::wstring>& after,
         const CameraChangeHandler& handler, const boost::function<void()>& synchronousRequest)
        : camera(camera), projectId(id), cameraChangeHandler(handler), synchronousLoadingRequest(synchronousRequest),
          nodeForPartPhase(boost::bind(&IProjectPartCollection::nodeForProjectPartPhase, &city, _1, _2)),
          nodeForPartSelectionPhase(
              boost::bind(&IProjectPartCollection::nodeForProjectPartSelectionPhase, &city, _1, _2)),
          viewport(655360.0f, 96.0f),
          setPartViewport(boost::bind(&IProjectPartCollection::setViewportForProjectPart, &city, _1, _2)),
          partGeometryChanged(boost::bind(&IProjectPartCollection::getGeometryChangedFlagForProjectPart, &city, _1))
    {
        std::copy(sceneToData, sceneToData + 16, projectTransform.m);
        const tmmath::SpaceUnit spaceUnit =
            camera && camera->getCoordSystem() ? camera->getCoordSystem()->getUnit() : tmmath::SpaceUnit();
        viewComponent.reset(new ProjectViewComponent(&city, spaceUnit, boost::bind(&Impl::onCameraChange, this, _1)));
        if (camera)
            viewport.updateFromCamera(*camera, projectTransform);
        std::vector<std::wstring> names(before);
        names.push_back(phase3D);
        names.insert(names.end(), after.begin(), after.end());
        for (const std::wstring& name : names)
            if (phaseNodes.count(name) == 0)
                phaseNodes.emplace(name, PhaseNodes(SceneNodePtr(new ProjectSceneNode(&viewport, name)),
                                                    SceneNodePtr(new ProjectSceneNode(&viewport, name))));
    }

    ~Impl()
    {
        while (!partNodes.empty())
            removePart(partNodes.begin()->first);
    }

    void onCameraChange(bool synchronous)
    {
        if (frozen)
            return;
        geometryChanged = true;
        if (camera)
            viewport.updateFromCamera(*camera, projectTransform);
        for (const auto& part : partNodes)
            part.first->onCameraChange();
        cameraChangeHandler(viewport.getVisibleAreaInCentimetres(), viewport.getScale());
        if (synchronous)
            synchronousLoadingRequest();
    }

    void addPart(const boost::shared_ptr<IProjectPart>& part, const boost::shared_ptr<IProjectPart>& before)
    {
        if (partNodes.count(part) != 0)
            return;
        std::vector<ISceneNode*>& nodes = partNodes[part];
        for (const auto& phase : phaseNodes) {
            insertPartNode(nodeForPartPhase, part, before, phase.first, *phase.second.first, nodes);
            insertPartNode(nodeForPartSelectionPhase, part, before, phase.first, *phase.second.second, nodes);
        }
        partsById.emplace(part->layerId(), part);
        setPartViewport(part.get(), &viewport);
    }

    void removePart(boost::shared_ptr<IProjectPart> part)
    {
        const auto found = partNodes.find(part);
        if (found == partNodes.end())
            return;
        for (ISceneNode* node : found->second)
            node->setParent(nullptr);
        partsById.erase(part->layerId());
        setPartViewport(part.get(), nullptr);
        partNodes.erase(found);
    }

    CView* camera;
    std::uint32_t projectId;
    CameraChangeHandler cameraChangeHandler;
    boost::function<void()> synchronousLoadingRequest;
    std::unordered_map<std::wstring, PhaseNodes> phaseNodes;
    // Holding a part here keeps it alive while it is in the city.
    std::unordered_map<boost::shared_ptr<IProjectPart>, std::vector<ISceneNode*>, PartHash> partNodes;
    std::unordered_map<std::uint32_t, boost::shared_ptr<IProjectPart>> partsById;
    NodeForPart nodeForPartPhase;
    NodeForPart nodeForPartSelectionPhase;
    boost::shared_ptr<ProjectViewComponent> viewComponent;
    CSceneViewPort viewport;
    boost::function<void(IProjectPart*, CSceneViewPort*)> setPartViewport;
    boost::function<bool(IProjectPart*)> partGeometryChanged;
    bool geometryChanged = true;
    tmmath::matrix4r projectTransform;
    bool frozen = true;

private:
    void insertPartNode(const NodeForPart& nodeFor, const boost::shared_ptr<IProjectPart>& part,
                        const boost::shared_ptr<IProjectPart>& before, const std::wstring& phase,
                        ISceneNode& phaseNode, std::vector<ISceneNode*>& nodes)
    {
        ISceneNode* node = nodeFor(part.get(), phase);
        if (!node)
            return;
        ISceneNode* anchor = before ? nodeFor(before.get(), phase) : nullptr;
        phaseNode.insertChild(node, anchor);
        nodes.push_back(node);
    }
};

City::City(std::uint32_t id, CView* camera, const float*, const float* sceneToData,
           const std::vector<std::wstring>& phasesBefore3D, const std::wstring& phase3D,
           const std::vector<std::wstring>& phasesAfter3D, const CameraChangeHandler& cameraChangeHandler,
           const boost::function<void()>& synchronousLoadingRequest)
    : impl_(new Impl(*this, id, camera, sceneToData, phasesBefore3D, phase3D, phasesAfter3D, cameraChangeHandler,
                     synchronousLoadingRequest))
{
}

City::~City() = default;

void City::setLiteRenderingMode(bool lite)
{
    for (const auto& part : impl_->partNodes)
        part.first->setLiteRenderingMode(lite);
    impl_->viewport.setUserFlag(lite);
    impl_->geometryChanged = true;
}

void City::processLoadingEvents()
{
    for (const auto& part : impl_->partNodes)
        part.first->processLoadingEvents();
    for (const auto& part : impl_->partNodes)
        part.first->onSublayerGroupChange();
}

bool City::hasActiveAnimations(std::uint32_t time) const
{
    bool active = false;
    for (const auto& part : impl_->partNodes)
        active = part.first->hasActiveAnimations(time) || active;
    return active;
}

void City::dispatchAnimationEvent(std::uint32_t kind, std::int32_t value)
{
    for (const auto& part : impl_->partNodes)
        part.first->dispatchAnimationEvent(kind, value);
}

void City::purgeOutOfViewNodes()
{
    for (const auto& part : impl_->partNodes)
        part.first->purgeOutOfViewNodes();
}

ISceneNode* City::nodeForPhase(const std::wstring& phase) const
{
    const auto found = impl_->phaseNodes.find(phase);
    return found == impl_->phaseNodes.end() ? nullptr : found->second.first.get();
}

ISceneNode* City::nodeForSelectionPhase(const std::wstring& phase) const
{
    const auto found = impl_->phaseNodes.find(phase);
    return found == impl_->phaseNodes.end() ? nullptr : found->second.second.get();
}

std::uint32_t City::getId() const { return impl_->projectId; }
CSceneViewPort* City::getViewPort() { return &impl_->viewport; }
CView* City::getCamera() const { return impl_->camera; }
void City::setFrozen(bool frozen) { impl_->frozen = frozen; }
bool City::isFrozen() const { return impl_->frozen; }
boost::shared_ptr<ProjectViewComponent> City::getViewComponent() const { return impl_->viewComponent; }

bool City::getGeometryChangedFlag()
{
    bool changed = impl_->geometryChanged;
    impl_->geometryChanged = false;
    for (const auto& part : impl_->partNodes)
        changed = impl_->partGeometryChanged(part.first.get()) || changed;
    return changed;
}

void City::addProjectPart(const boost::shared_ptr<IProjectPart>& part, const boost::shared_ptr<IProjectPart>& before)
{
    impl_->addPart(part, before);
}

void City::removeProjectPart(const boost::shared_ptr<IProjectPart>& part)
{
    impl_->removePart(part);
}

boost::shared_ptr<IProjectPart> City::projectPartById(std::uint32_t id) const
{
    const auto found = impl_->partsById.find(id);
    return found == impl_->partsById.end() ? boost::shared_ptr<IProjectPart>() : found->second;
}

} // namespace tmrender
} // namespace tme
