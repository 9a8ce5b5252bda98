#pragma once

#include "engine/scene/SColorStream.h"
#include "engine/style/StyleTables.h"
#include "engine/symbols/ISymbol.h"
#include "engine/symbols/SymbolAnimatorSet.h"
#include "engine/symbols/SymbolMakers.h"

#include <string>
#include <vector>

namespace tme {

// A material node (0x101) over its own copy of `colors` (tinted with a custom colour) with the
// node flags `flags`; no width, no linker.
MaterialNodeSetup coloredNodeSetup(const tmrender::SColorStream& colors, const tmrender::CustomColor& customColor,
                                   std::uint32_t flags);

// Reads the "animation" entries of a symbol with the colours `colors`, named `colorNames`: each
// one's colours (absent ones take the symbol's), type and time make an appearance animator that
// fades to `colors`, stored in `animators` under its type or as the default.
void readAppearAnimations(const MapSymbol::IO::IStyleLibraryElement& element, const DynamicsTable* animations,
                          const std::vector<std::string>& colorNames, const tmrender::SColorStream& colors,
                          SymbolAnimatorSet& animators);

// The symbol of "line" elements and the base of every line-like kind: one premultiplied colour
// per entry of the kind's colour list, a width on screen, and appearance animations that fade
// from each "animation" entry's colours to the symbol's own. Immutable once built (apart from
// the animator set's cache). The readers throw MapSymbol::WrongValueFormatException for an
// absent or malformed colour, "time" or "width_screen_lmu" and an unknown "type".
class LineSymbol : public tmrender::ILineSymbol
{
public:
    // No colours, width 0, no animators.
    explicit LineSymbol(tmrender::DeviceType device);
    // A copy of the colours; width 0, no animators.
    LineSymbol(const tmrender::SColorStream& colours, tmrender::DeviceType device);
    // Reads the colour list, then the animations; width 0.
    LineSymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations,
               const std::vector<std::string>& colorNames, tmrender::DeviceType device);
    // The "line" kind: "width_screen_lmu", then the colour list {"color"}, then the animations.
    LineSymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations, tmrender::DeviceType device);

    // A material node (0x101) with its own copy of the colours (tinted with a custom colour),
    // the line width, the flat-object flag and, on the printer, a triangle-merging linker.
    tmrender::SceneNodePtr createSceneNode(const tmrender::CustomColor& customColor) override;
    boost::shared_ptr<tmrender::ISkinAnimator> getSkinAnimator(tmrender::AnimationType type,
                                                               const tmrender::CustomColor& customColor) override;
    boost::shared_ptr<tmrender::IMorphAnimator> getMorphAnimator(tmrender::AnimationType type) override;

    // readAppearAnimations with the symbol's colours and animators.
    void readAnimations(const MapSymbol::IO::IStyleLibraryElement& element, const DynamicsTable* animations,
                        const std::vector<std::string>& colorNames);

    SymbolAnimatorSet animators;
    tmrender::SColorStream colors;
    float width = 0;
    tmrender::DeviceType deviceType;

protected:
    // What the line kinds share of their node: material 0x101 over a copy of the colours
    // (tinted with a custom colour) and the flat-object flag.
    MaterialNodeSetup lineNodeSetup(const tmrender::CustomColor& customColor) const;

private:
    void readColors(const MapSymbol::IO::IStyleLibraryElement& element, const std::vector<std::string>& colorNames);
};

} // namespace tme
