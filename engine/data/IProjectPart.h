#pragma once

#include "engine/scene/ISceneNode.h"

#include <boost/optional.hpp>

#include <cstdint>
#include <string>

namespace tme {
namespace tmrender {

class CSceneViewPort;
class IdRangeTree;

// What a project and its parts draw: content in named drawing and selection phases, updated
// once per frame. The map view's thread only.
class IObjectContainer
{
public:
    virtual ~IObjectContainer() = default;
    virtual void setLiteRenderingMode(bool lite) = 0;
    // The per-frame update: takes loaded geometry in and out of the scene.
    virtual void processLoadingEvents() = 0;
    virtual bool hasActiveAnimations(std::uint32_t time) const = 0;
    virtual void dispatchAnimationEvent(std::uint32_t kind, std::int32_t value) = 0;
    // Drops loaded nodes outside the viewport's frame.
    virtual void purgeOutOfViewNodes() = 0;
    // The node standing for the phase; null for a phase the container does not draw in.
    virtual ISceneNode* nodeForPhase(const std::wstring& phase) const = 0;
    virtual ISceneNode* nodeForSelectionPhase(const std::wstring& phase) const = 0;
};

// A sublayer as the application sees it: its id, name, objects, enabled switch and selection.
class ISublayer
{
public:
    virtual ~ISublayer() = default;
    virtual std::uint32_t layerId() const = 0;
    virtual const std::wstring& name() const = 0;
    virtual const IdRangeTree& objectFilter() const = 0;
    virtual bool isEnabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    // Draws the selection node in place of the object's geometry; `parameter` goes to the
    // selection stylers with the node.
    virtual void setSelection(std::uint32_t objectId, const SceneNodePtr& node,
                              const boost::optional<std::int32_t>& parameter) = 0;
    virtual void removeSelection(std::uint32_t objectId) = 0;
};

// A part of a project (a city's sublayer): follows the project's camera, viewport and sublayer
// groups and tells the project when its geometry changed.
class IProjectPart : public IObjectContainer, public ISublayer
{
public:
    virtual void onCameraChange() = 0;
    virtual void onSublayerGroupChange() = 0;
    // Null detaches the part from the project's view.
    virtual void setViewport(CSceneViewPort* viewport) = 0;
    // Whether nodes were added, removed, hidden or restyled since the last call; clears it.
    virtual bool getGeometryChangedFlag() = 0;
};

} // namespace tmrender
} // namespace tme
