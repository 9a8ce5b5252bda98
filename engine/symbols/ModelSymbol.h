#pragma once

#include "engine/scene/SColorStream.h"
#include "engine/style/StyleTables.h"
#include "engine/symbols/ISymbol.h"
#include "engine/symbols/SymbolAnimatorSet.h"

namespace tme {

// Base of the 3-D model symbols: two premultiplied colours (texture, contour), colour fades by
// animation type and the transform animators that drive the models' height. Models are drawn
// under a transform node of their own; the symbol makes no other node. Immutable once read
// (apart from the animator set's cache).
class ModelSymbol : public tmrender::IModelSymbol
{
public:
    // The height factor of flat models throughout.
    static const float flat_height_;

    // No colours, no animators.
    ModelSymbol() = default;

    // None: models hang under their transform node.
    tmrender::SceneNodePtr createSceneNode(const tmrender::CustomColor& customColor) override;
    // A new transform node holding the identity matrix.
    tmrender::SceneNodePtr createTransformSceneNode() override;
    boost::shared_ptr<tmrender::ISkinAnimator> getSkinAnimator(tmrender::AnimationType type,
                                                               const tmrender::CustomColor& customColor) override;
    // None.
    boost::shared_ptr<tmrender::IMorphAnimator> getMorphAnimator(tmrender::AnimationType type) override;
    boost::shared_ptr<tmrender::ITransformAnimator> getTransformAnimator(tmrender::AnimationType type) override;

    // Reads "texture_color" and "contour_color" (both required), then the "animation" entries:
    // each with a colour makes a fade from its colours to the symbol's; with `volumetric` each
    // also makes a height animator (factor 1.0). Missing defaults are filled in: a fade of no
    // time, and a height animator of no time with factor 1.0 (volumetric) or flat_height_ (flat,
    // whose entries make none). Throws MapSymbol::WrongValueFormatException for an absent or
    // malformed colour, an entry without "time" and an unknown "type".
    void readModel(const MapSymbol::IO::IStyleLibraryElement& element, const DynamicsTable* animations,
                   bool volumetric);

    SymbolAnimatorSet animators;
    tmrender::SColorStream colors;
};

// "model_flat": a model that keeps the flat height factor throughout.
class ModelSymbolFlat : public ModelSymbol
{
public:
    ModelSymbolFlat(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations);
    bool isHeavy() const override { return false; }
};

// "model_volumetric": a model whose height is animated by type.
class ModelSymbolVolumetric : public ModelSymbol
{
public:
    ModelSymbolVolumetric(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations);
    bool isHeavy() const override { return false; }
};

} // namespace tme
