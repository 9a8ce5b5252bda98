#pragma once

#include "engine/data/IProject.h"
#include "engine/data/Trapezium.h"
#include "engine/scene/ISceneNode.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace tme {
namespace tmrender {

class ISceneViewPort;

// The scene node of the 3D drawing phase: the projects' nodes for the phase hang under it, kept
// per project identifier (ascending). Each project is drawn under its own viewport: straight down
// in a parallel view in tree order; otherwise its flat content first, then its visible model
// meshes, then its visible extruded objects back to front (depth-tested after meshes). The
// collected lists are rebuilt only when the project reports a change, and hold their nodes.
// The thread that drives the scene only.
class CPhase3DSceneNode : public ISceneNode
{
public:
    CPhase3DSceneNode() = default;
    ~CPhase3DSceneNode() override;

    // Adds the node to the project's entry (made, with the project's viewport, on its first node)
    // and links it as the last child.
    void register_project_node(const boost::shared_ptr<IProject>& project, ISceneNode* node);
    // Unlinks the node; the project's last node takes its entry along. Throws std::runtime_error
    // for a project or a node that is not registered, changing nothing.
    void unregister_project_node(const boost::shared_ptr<IProject>& project, ISceneNode* node);

    // Throws std::runtime_error for a viewport of an unknown projection type; the context is as
    // it was before that project.
    void constructRenderTree(SRenderTreeContext& context) override;

    // Whether the rectangle meets the view quadrilateral (its bounding box first, then a corner
    // of either inside the other or crossing edges).
    static bool overlapsViewArea(const tmmath::rect2r& rect,
                                 const tmmath::trapezium<tmmath::hardfloat::real32_t>& area);

private:
    struct ProjectEntry
    {
        boost::shared_ptr<IProject> project;
        std::set<ISceneNode*> nodes;
        ISceneViewPort* viewPort = nullptr;
        std::vector<SceneNodePtr> plainNodes;
        std::vector<SceneNodePtr> meshNodes;
        std::vector<SceneNodePtr> orderedNodes;
        // The nodes changed since the lists were collected.
        bool collectAgain = true;
    };

    void constructProject(SRenderTreeContext& context, ProjectEntry& entry);
    void collectProjectContent(ProjectEntry& entry, std::vector<ISceneNode*>& unordered) const;

    std::map<std::uint32_t, ProjectEntry> projects_;
};

} // namespace tmrender
} // namespace tme
