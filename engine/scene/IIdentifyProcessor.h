#pragma once

#include "engine/io/tmMath.h"

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace tme {
namespace tmrender {

class ISceneViewPort;
class ITexture2d;

// The cone in which one kind of object is looked for: the apex (the camera), the unit axis
// through the tapped point and the squared cosine of the half opening angle.
struct SIdentifyShape
{
    tmmath::vector3r apex;
    tmmath::vector3r axis;
    float cosSquared;
};

// The request an identification walk carries down the scene (the map view engine implements
// it). It keeps a stack of shape maps, whose top is the current map (the default map when the
// stack is empty), and two stacks of model matrices that transform-like nodes extend for their
// subtree. An empty matrix stack reads as the identity. Used by one thread at a time.
class IIdentifyProcessor
{
public:
    // Kind of identified object; it selects the shape the object is tested against.
    enum IdentifyiedObjectType : std::uint32_t
    {
        identified_geometry = 0,
        identified_model = 2,
    };
    using ShapeMap = std::map<IdentifyiedObjectType, SIdentifyShape>;

    virtual ~IIdentifyProcessor() = default;

    // Reports a hit on an object; true ends the whole walk.
    virtual bool add_hit(std::uint32_t objectId, std::uint32_t objectSubId, IdentifyiedObjectType type,
                              const tmmath::vector3r& hitPoint, float distance, float eyeDistance) = 0;
    // The tapped point in screen pixels.
    virtual tmmath::vector2i screen_point() const = 0;
    // The tolerance in pixels of on-screen tests of the given object kind. Throws
    // std::runtime_error ("On-screen identify is implemented for rasters only") for kinds other
    // than rasters (0).
    virtual float screen_radius(int kind) const = 0;
    // The shape map used while no node has pushed one.
    virtual const ShapeMap& regions() const = 0;
    // The walk enters the project of that name before its nodes, and the empty name after them.
    virtual void enter_project(const std::wstring&) {}
    // The scale of the viewport the walk runs in.
    virtual float currentScale() const = 0;
    // The viewport the tap was made in; null when the processor has none, and then nothing is
    // identified on the screen.
    virtual const ISceneViewPort* getViewPort() const { return nullptr; }

    // Projects `p` to the screen: with `viewport` as it is, else with the processor's viewport
    // after the top model matrix. False when the point lies beyond the visible area enlarged by
    // half its size on each side, behind the camera, or when there is no viewport.
    bool projectToScreen(const ISceneViewPort* viewport, const tmmath::vector3r& p, tmmath::vector2r& screen) const;
    // The icon test: the image of `texture` times `scale`, placed by its hotspot on the projected
    // `anchor`, against the centre of the tap pixel with the on-screen tolerance. On a hit reports
    // (objectId, objectSubId, 0, anchor, distance to the icon in pixels, distance from the eye of
    // the type-0 shape to the hit on the map) and answers the report's answer; false without a
    // hit, without a viewport or without a type-0 shape.
    bool identifyRaster(const tmmath::vector3r& anchor, const ITexture2d& texture, float scale,
                        std::uint32_t objectSubId, std::uint32_t objectId);
    bool identifyRaster(const tmmath::vector2r& anchor, const ITexture2d& texture, float scale,
                        std::uint32_t objectSubId, std::uint32_t objectId)
    {
        return identifyRaster(tmmath::vector3r{anchor.x, anchor.y, 0.0f}, texture, scale, objectSubId, objectId);
    }

    // The current shape map: the top of the stack, else the default map.
    const ShapeMap& currentShapes() const { return shapeStack.empty() ? regions() : shapeStack.back(); }
    // The current map's shape for `type`; null when the map has none.
    const SIdentifyShape* currentShape(IdentifyiedObjectType type) const
    {
        const ShapeMap& shapes = currentShapes();
        const auto found = shapes.find(type);
        return found == shapes.end() ? nullptr : &found->second;
    }

    // The top of the model matrix stack, or the identity when it is empty.
    const tmmath::matrix4r& modelMatrix() const
    {
        return modelMatrices.empty() ? tmmath::IdentityMatrix : modelMatrices.back();
    }
    // The top of the inverse model matrix stack, or the identity when it is empty.
    const tmmath::matrix4r& inverseModelMatrix() const
    {
        return inverseModelMatrices.empty() ? tmmath::IdentityMatrix : inverseModelMatrices.back();
    }
    // Enters a subtree transformed by `model` (with its inverse) as the renderer composes it:
    // pushes top × model and inverse × top.
    void pushModelMatrices(const tmmath::matrix4r& model, const tmmath::matrix4r& inverse)
    {
        const tmmath::matrix4r combined = modelMatrix() * model;
        const tmmath::matrix4r combinedInverse = inverse * inverseModelMatrix();
        modelMatrices.push_back(combined);
        inverseModelMatrices.push_back(combinedInverse);
    }
    // Leaves such a subtree; nothing on an empty stack.
    void popModelMatrices()
    {
        if (!modelMatrices.empty())
            modelMatrices.pop_back();
        if (!inverseModelMatrices.empty())
            inverseModelMatrices.pop_back();
    }

    std::vector<ShapeMap> shapeStack;
    std::deque<tmmath::matrix4r> modelMatrices;
    std::deque<tmmath::matrix4r> inverseModelMatrices;
    // The icon image a directional object shows, set while the walk is inside that object;
    // null elsewhere. Not counted.
    ITexture2d* raster = nullptr;
};

} // namespace tmrender
} // namespace tme
