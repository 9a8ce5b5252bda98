#pragma once

#include "engine/data/IProject.h"
#include "engine/scene/ISceneNode.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <set>
#include <stdexcept>
#include <utility>

namespace tme {
namespace tmrender {

// The scene node of the 3D drawing phase: the projects' nodes for the phase hang under it, kept
// per project identifier. The thread that drives the scene only.
class CPhase3DSceneNode : public ISceneNode
{
public:
    void register_project_node(const boost::shared_ptr<IProject>& project, ISceneNode* node)
    {
        auto& entry = projects_[project->getId()];
        entry.first = project;
        entry.second.insert(node);
        addChild(node);
    }
    // Throws std::runtime_error for a project or a node that is not registered.
    void unregister_project_node(const boost::shared_ptr<IProject>& project, ISceneNode* node)
    {
        const auto found = projects_.find(project->getId());
        if (found == projects_.end())
            throw std::runtime_error("CPhase3DSceneNode::unregister_project_node: project is not registered");
        if (found->second.second.erase(node) == 0)
            throw std::runtime_error("CPhase3DSceneNode::unregister_project_node: project node is not registered");
        if (found->second.second.empty())
            projects_.erase(found);
        if (node->getParent() == this)
            node->setParent(nullptr);
    }

private:
    std::map<std::uint32_t, std::pair<boost::shared_ptr<IProject>, std::set<ISceneNode*>>> projects_;
};

} // namespace tmrender
} // namespace tme
