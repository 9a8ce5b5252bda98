#pragma once

#include "engine/data/IProject.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace tme {
namespace tmrender {

class ProjectViewComponent;

// A container of projects (a scene's map): adds and removes them and reaches their phase nodes
// and view components only through the forwarding functions below.
class IProjectCollection
{
public:
    virtual ~IProjectCollection() = default;
    // The project's 2-D phase nodes go in front of `before`'s, or last when `before` is empty.
    virtual void addProject(const boost::shared_ptr<IProject>& project, const boost::shared_ptr<IProject>& before) = 0;
    virtual void removeProject(const boost::shared_ptr<IProject>& project) = 0;
    virtual void setFrozen(bool frozen) = 0;

    ISceneNode* nodeForProjectPhase(const IProject& project, const std::wstring& phase) const
    {
        return project.nodeForPhase(phase);
    }
    ISceneNode* nodeForProjectSelectionPhase(const IProject& project, const std::wstring& phase) const
    {
        return project.nodeForSelectionPhase(phase);
    }
    boost::shared_ptr<ProjectViewComponent> projectViewComponentForProject(const IProject& project) const
    {
        return project.getViewComponent();
    }
};

} // namespace tmrender
} // namespace tme
