#pragma once

#include "engine/scene/ISceneNode.h"

#include <string>

namespace tme {
namespace tmrender {

class CSceneViewPort;

// The scene node of one drawing phase of a project: groups the project's content for the phase
// and knows the project's viewport (not owned) and the phase's name.
class ProjectSceneNode : public ISceneNode
{
public:
    ProjectSceneNode(CSceneViewPort* viewport, const std::wstring& phase) : viewport_(viewport), phase_(phase) {}

    CSceneViewPort* viewport() const { return viewport_; }
    const std::wstring& phase() const { return phase_; }

private:
    CSceneViewPort* viewport_;
    std::wstring phase_;
};

} // namespace tmrender
} // namespace tme
