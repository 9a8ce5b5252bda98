#pragma once

#include "engine/data/DeviceType.h"
#include "engine/scene/ISceneNode.h"
#include "engine/style/StyleLibraryElements.h"
#include "engine/symbols/SymbolColors.h"

#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace tme {
namespace tmrender {

class ICoordSystem;
class ISkinAnimator;
class IMorphAnimator;
class ITransformAnimator;

// The family a symbol belongs to.
enum SymbolClass : std::int32_t
{
    Point = 0,
    Line = 1,
    Area = 2,
    Text = 3,
    Model = 4,
    PoiWithText = 5,
    Invisible = 6,
};

// When an animator is used: on a node's first appearance, or when a change of scale moves the
// node to the symbol of a finer ("switch_up") or coarser ("switch_down") level of detail.
enum AnimationType : std::int32_t
{
    first_appear = 0,
    switch_up = 1,
    switch_down = 2,
};

// The colour the application chose for one map object, if any.
using CustomColor = boost::optional<tmmath::CPremultipliedColor>;

// A map symbol built from one style element: how the map objects drawn in its style look and
// animate. Immutable once built, except for the cache of colour-customised animators; shared
// through boost::shared_ptr. Nodes and animators it hands out are shared with the caller.
class ISymbol
{
public:
    virtual ~ISymbol() = default;
    // A new scene node configured for this style (material, colours, flags, linker) and
    // carrying no geometry; none when the kind draws nothing.
    virtual SceneNodePtr createSceneNode(const CustomColor& customColor) = 0;
    // An extra transform node for each object; none by default.
    virtual SceneNodePtr createTransformSceneNode() { return SceneNodePtr(); }
    // The skin animator of the type, cloned once per custom colour; may be empty.
    virtual boost::shared_ptr<ISkinAnimator> getSkinAnimator(AnimationType type, const CustomColor& customColor) = 0;
    // The morph animator of the type; may be empty.
    virtual boost::shared_ptr<IMorphAnimator> getMorphAnimator(AnimationType type) = 0;
    // Empty by default.
    virtual boost::shared_ptr<ITransformAnimator> getTransformAnimator(AnimationType) { return {}; }
    virtual SymbolClass getSymbolClass() const = 0;
    // Heavy symbols are passed over when a change of scale selects a level-of-detail entry.
    virtual bool isHeavy() const { return false; }
    // The node styler's display mode for the symbol's morph animators; ignored by default.
    virtual void setDisplayMode(std::int32_t) {}
};

class IPointSymbol : public ISymbol
{
public:
    SymbolClass getSymbolClass() const override { return Point; }
};

class ILineSymbol : public ISymbol
{
public:
    SymbolClass getSymbolClass() const override { return Line; }
};

class IAreaSymbol : public ISymbol
{
public:
    SymbolClass getSymbolClass() const override { return Area; }
};

class ITextSymbol : public ISymbol
{
public:
    SymbolClass getSymbolClass() const override { return Text; }
};

class IModelSymbol : public ISymbol
{
public:
    SymbolClass getSymbolClass() const override { return Model; }
};

} // namespace tmrender

} // namespace tme
