#pragma once

#include "engine/scene/SColorStream.h"
#include "engine/style/StyleTables.h"
#include "engine/symbols/ISymbol.h"
#include "engine/symbols/StyleReaders.h"
#include "engine/symbols/SymbolAnimatorSet.h"

namespace tme {

// The symbol of "area" elements: a fill colour, optionally followed by the colours of the
// border symbol named in "border_ref", a texture tiled on the printer, and appearance
// animations. Immutable once built (apart from the animator set's cache).
// The constructor throws MapSymbol::WrongValueFormatException for an absent or malformed
// "color", a bad "texture_use_alpha" or "texture_scale_step" and the animation errors,
// InvalidElementReferenceException for an unknown texture, and the resolver's errors for a
// border that cannot be built.
class AreaSymbol : public tmrender::IAreaSymbol
{
public:
    AreaSymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations,
               const TexturesTable* textures, SymbolResolver& resolver, tmrender::DeviceType device);
    // A copy of the colours; no texture, border or animator.
    AreaSymbol(const tmrender::SColorStream& colours, tmrender::DeviceType device);

    // A tiling-texture node on the printer when there is a texture, else a plain material node
    // (0x101); its colours are recoloured around the fill with a custom colour (std::out_of_range
    // then for a program-made area without colours).
    tmrender::SceneNodePtr createSceneNode(const tmrender::CustomColor& customColor) override;
    boost::shared_ptr<tmrender::ISkinAnimator> getSkinAnimator(tmrender::AnimationType type,
                                                               const tmrender::CustomColor& customColor) override;
    boost::shared_ptr<tmrender::IMorphAnimator> getMorphAnimator(tmrender::AnimationType type) override;

    // One "animation" element: the symbol's colours with "color" (when given) in entry 0, then
    // "type" and the mandatory "time".
    AnimationDescription readAreaAnimation(const MapSymbol::IO::IStyleLibraryElement& animation) const;

    TInterface<tmrender::ISurface> texture;
    bool textureUseAlpha = false;
    tmrender::SColorStream colors;
    boost::shared_ptr<tmrender::ISymbol> borderSymbol;
    SymbolAnimatorSet animators;
    tmrender::DeviceType deviceType;

private:
    void mergeBorder(bool fillVisible, bool& hasVisibleBorder);
    void readAnimations(const MapSymbol::IO::IStyleLibraryElement& element, const DynamicsTable* animations);
    void combineBorderAnimations(bool fillVisible);
};

} // namespace tme
