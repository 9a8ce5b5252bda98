#include "engine/data/Map.h"

#include "engine/construction/CPhase3DSceneNode.h"
#include "engine/data/IndoorSwitcher.h"
#include "engine/data/ProjectViewComponent.h"
#include "engine/data/SublayerRTree.h"
#include "engine/scene/CSceneViewPort.h"
#include "engine/scene/CView.h"

#include <boost/bind/bind.hpp>

#include <unordered_map>

namespace tme {
namespace tmrender {

using boost::placeholders::_1;
using boost::placeholders::_2;

namespace {
const tmmath::matrix4r map_identity = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
} // namespace

MapSceneRoot::MapSceneRoot(const boost::shared_ptr<ISceneRootHandle>& handle,
                           const boost::function<void(bool)>& loadingModeChanged,
                           const boost::function<void(bool)>& liteRenderingModeChanged,
                           const boost::function<void()>& cameraChanged, const boost::function<void()>& loadingEvents)
    : CSceneRoot(handle), loadingModeChanged_(loadingModeChanged), liteRenderingModeChanged_(liteRenderingModeChanged),
      cameraChanged_(cameraChanged), loadingEvents_(loadingEvents)
{
}

MapSceneRoot::~MapSceneRoot()
{
    loadingEvents_.clear();
    cameraChanged_.clear();
    liteRenderingModeChanged_.clear();
    loadingModeChanged_.clear();
}

class Map::Impl
{
public:
    struct ProjectRecord
    {
        boost::shared_ptr<IProject> project;
        boost::shared_ptr<ProjectViewComponent> viewComponent;
        std::vector<ISceneNode*> nodes; // not owned: each hangs in the skeleton while recorded
    };
    using NodeLookup = boost::function<ISceneNode*(const IProject&, const std::wstring&)>;

    Impl(Map& map, CView* camera, IndoorSwitcher* switcher, const std::vector<std::wstring>& before,
         const std::wstring& phase3DName, const std::vector<std::wstring>& after,
         const boost::shared_ptr<ISceneRootHandle>& handle, const boost::function<void(bool)>& loadingModeChanged)
        : camera(camera), indoorSwitcher(switcher), beforeGroup(new ISceneNode), phase3D(new CPhase3DSceneNode),
          afterGroup(new ISceneNode),
          nodeForProjectPhase(boost::bind(&IProjectCollection::nodeForProjectPhase, &map, _1, _2)),
          nodeForProjectSelectionPhase(boost::bind(&IProjectCollection::nodeForProjectSelectionPhase, &map, _1, _2)),
          projectViewComponentForProject(boost::bind(&IProjectCollection::projectViewComponentForProject, &map, _1)),
          viewport(655360.0f, 96.0f)
    {
        sceneRoot.reset(new MapSceneRoot(handle, loadingModeChanged,
                                         boost::bind(&Impl::onLiteRenderingModeChange, this, _1),
                                         boost::bind(&Impl::onCameraChange, this),
                                         boost::bind(&Impl::processLoadingEvents, this)));
        sceneRoot->setViewPort(&viewport);
        if (camera) {
            camera->addComponent(sceneRoot.get());
            viewport.updateFromCamera(*camera, map_identity);
        }
        sceneRoot->addChild(beforeGroup.get());
        sceneRoot->addChild(phase3D.get());
        sceneRoot->addChild(afterGroup.get());
        createPhaseGroups(before, *beforeGroup);
        phases.emplace(phase3DName, phase3D.get());
        createPhaseGroups(after, *afterGroup);
    }

    ~Impl()
    {
        while (!projects.empty()) {
            const boost::shared_ptr<IProject> project = projects.begin()->second.project;
            removeProject(project);
        }
        if (camera)
            camera->removeComponent(sceneRoot.get());
    }

    void createPhaseGroups(const std::vector<std::wstring>& names, ISceneNode& parent)
    {
        for (const std::wstring& name : names) {
            SceneNodePtr group(new ISceneNode);
            parent.addChild(group.get());
            group->addChild(SceneNodePtr(new ISceneNode).get());
            group->addChild(SceneNodePtr(new ISceneNode).get());
            phases.emplace(name, group.get());
        }
    }

    // The last child of a phase group (the selection nodes' parent).
    static ISceneNode* lastChild(ISceneNode& group)
    {
        ISceneNode* child = group.getFirstChild();
        while (child && child->getNextSibling())
            child = child->getNextSibling();
        return child;
    }

    void hangNode(const NodeLookup& lookup, const boost::shared_ptr<IProject>& project,
                  const boost::shared_ptr<IProject>& before, const std::wstring& name, ISceneNode* phaseNode,
                  bool selection, ProjectRecord& record)
    {
        ISceneNode* node = lookup(*project, name);
        if (!node)
            return;
        if (phaseNode == phase3D.get()) {
            phase3D->register_project_node(project, node);
        } else {
            ISceneNode* anchor = before ? lookup(*before, name) : nullptr;
            ISceneNode* container = selection ? lastChild(*phaseNode) : phaseNode->getFirstChild();
            container->insertChild(node, anchor);
        }
        record.nodes.push_back(node);
    }

    void addProject(const boost::shared_ptr<IProject>& project, const boost::shared_ptr<IProject>& before)
    {
        if (frozen != project->isFrozen())
            project->setFrozen(frozen);
        if (projects.count(project.get()))
            removeProject(project);
        const boost::shared_ptr<ProjectViewComponent> component = projectViewComponentForProject(*project);
        ProjectRecord& record = projects[project.get()];
        record.project = project;
        record.viewComponent = component;
        if (camera && component)
            camera->addComponent(component.get());
        for (const auto& phase : phases) {
            hangNode(nodeForProjectPhase, project, before, phase.first, phase.second, false, record);
            hangNode(nodeForProjectSelectionPhase, project, before, phase.first, phase.second, true, record);
        }
        projectsById.emplace(project->getId(), project);
    }

    void removeProject(const boost::shared_ptr<IProject>& project)
    {
        const auto found = projects.find(project.get());
        if (found == projects.end())
            return;
        ProjectRecord& record = found->second;
        if (camera && record.viewComponent)
            camera->removeComponent(record.viewComponent.get());
        for (ISceneNode* node : record.nodes) {
            if (node->getParent() == phase3D.get())
                phase3D->unregister_project_node(record.project, node);
            else
                node->setParent(nullptr);
        }
        projectsById.erase(project->getId());
        projects.erase(found);
    }

    void onLiteRenderingModeChange(bool) {}

    void onCameraChange()
    {
        if (camera)
            viewport.updateFromCamera(*camera, map_identity);
    }

    void processLoadingEvents()
    {
        // A project's update may not add or remove projects; the records are walked as they are.
        for (const auto& entry : projects)
            entry.second.project->processLoadingEvents();
        if (indoorSwitcher)
            indoorSwitcher->update(trapezium_bound_rect(viewport.getVisibleAreaInCentimetres()));
    }

    CView* camera;
    IndoorSwitcher* indoorSwitcher;
    boost::intrusive_ptr<MapSceneRoot> sceneRoot;
    SceneNodePtr beforeGroup;
    boost::intrusive_ptr<CPhase3DSceneNode> phase3D;
    SceneNodePtr afterGroup;
    std::unordered_map<std::wstring, ISceneNode*> phases;
    std::unordered_map<const IProject*, ProjectRecord> projects;
    std::unordered_map<std::uint32_t, boost::shared_ptr<IProject>> projectsById;
    NodeLookup nodeForProjectPhase;
    NodeLookup nodeForProjectSelectionPhase;
    boost::function<boost::shared_ptr<ProjectViewComponent>(const IProject&)> projectViewComponentForProject;
    CSceneViewPort viewport;
    bool frozen = true;
};

Map::Map(CView* camera, IndoorSwitcher* indoorSwitcher, const std::vector<std::wstring>& phasesBefore,
         const std::wstring& phase3DName, const std::vector<std::wstring>& phasesAfter,
         const boost::shared_ptr<ISceneRootHandle>& sceneRootHandle, const boost::function<void(bool)>& loadingModeChanged)
    : impl_(new Impl(*this, camera, indoorSwitcher, phasesBefore, phase3DName, phasesAfter, sceneRootHandle,
                     loadingModeChanged))
{
}

Map::~Map() = default;

void Map::addProject(const boost::shared_ptr<IProject>& project, const boost::shared_ptr<IProject>& before)
{
    impl_->addProject(project, before);
}

void Map::removeProject(const boost::shared_ptr<IProject>& project)
{
    impl_->removeProject(project);
}

void Map::setFrozen(bool frozen)
{
    impl_->frozen = frozen;
    for (const auto& entry : impl_->projects)
        entry.second.project->setFrozen(frozen);
}

CView* Map::getCamera() const { return impl_->camera; }
CSceneViewPort* Map::getViewPort() { return &impl_->viewport; }
const CSceneViewPort* Map::getViewPort() const { return &impl_->viewport; }
void Map::setLabelTreeOverlay(bool overlay) { impl_->sceneRoot->setShowPlacementDebug(overlay); }
MapSceneRoot* Map::getSceneRoot() const { return impl_->sceneRoot.get(); }

void Map::purgeOutOfViewNodes()
{
    for (const auto& entry : impl_->projects)
        entry.second.project->purgeOutOfViewNodes();
}

void Map::refreshProjects()
{
    for (const auto& entry : impl_->projects)
        if (entry.second.viewComponent)
            entry.second.viewComponent->onViewEventC(0);
}

void Map::setOption(int option)
{
    impl_->sceneRoot->setOption(option != 0);
}

boost::shared_ptr<IProject> Map::getProject(std::uint32_t id) const
{
    const auto found = impl_->projectsById.find(id);
    return found == impl_->projectsById.end() ? boost::shared_ptr<IProject>() : found->second;
}

} // namespace tmrender
} // namespace tme
