#pragma once

namespace tme {
namespace tmrender {

class ISceneViewPort;

// The scene a render pass draws, as its nodes reach it.
class ISceneContext
{
public:
    virtual ~ISceneContext() = default;
    // The viewport the scene is drawn in; null before the scene has one.
    virtual ISceneViewPort* getViewPort() const = 0;
};

// What a render pass hands to the nodes it walks.
struct SRenderTreeContext
{
    ISceneContext* sceneContext = nullptr;
};

} // namespace tmrender
} // namespace tme
