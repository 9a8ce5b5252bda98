#pragma once

#include "engine/io/tmMath.h"

#include <cstdint>
#include <deque>
#include <map>
#include <vector>

namespace tme {
namespace tmrender {

// The cone in which one kind of object is looked for: the apex (the camera), the unit axis
// through the tapped point and the squared cosine of the half opening angle.
struct SIdentifyShape
{
    tmmath::vector3r apex;
    tmmath::vector3r axis;
    float cosSquared;
};

// The processor of one identify pass, as the scene graph's hit tests see it. The map view engine
// implements it. It keeps a stack of shape maps, whose top is the current map (the default map
// when the stack is empty), and two stacks of model matrices that transform-like nodes extend for
// their subtree. An empty matrix stack reads as the identity. Used by one thread at a time.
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
    // The current scale of the viewport the pass runs in.
    virtual float currentScale() const = 0;
    // Reports a hit on an identified object; false when the pass wants no more hits.
    virtual bool reportHit(std::uint32_t objectId, std::uint32_t sublayer) = 0;
    // The shape map used while no node has pushed one; empty here.
    virtual const ShapeMap& defaultShapes() const
    {
        static const ShapeMap none;
        return none;
    }

    // The current shape map: the top of the stack, else the default map.
    const ShapeMap& currentShapes() const { return shapeStack.empty() ? defaultShapes() : shapeStack.back(); }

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
    // Enters a subtree transformed by `model` (with its inverse): pushes model × top and
    // top × inverse.
    void pushModelMatrices(const tmmath::matrix4r& model, const tmmath::matrix4r& inverse)
    {
        const tmmath::matrix4r combined = model * modelMatrix();
        const tmmath::matrix4r combinedInverse = inverseModelMatrix() * inverse;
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
};

} // namespace tmrender
} // namespace tme
