#pragma once

#include "engine/animators/EntranceArrowParameters.h"
#include "engine/scene/SColorStream.h"
#include "engine/style/StyleTables.h"
#include "engine/symbols/LineSymbol.h"

#include <boost/optional.hpp>

#include <cstdint>

namespace tme {

namespace tmrender {
class ICoordSystem;
}

// What one "animation" element of an entrance arrow gives: its type (none without "type"), its
// duration, the two colours the fade starts from and the optional tip movement.
struct EntranceArrowAnimationDescription
{
    boost::optional<tmrender::AnimationType> type;
    std::uint32_t time = 0;
    tmrender::StreamRef<tmrender::SColorStream> colors;
    boost::optional<float> tipMovementAmplitude; // cm, as read
    boost::optional<std::uint32_t> tipMovementTime;
    boost::optional<std::uint32_t> tipMovementInitialDelay;
};

// Reads one "animation" element: "color" and "border_color" (each replacing the symbol's colour
// when given), "type", "tip_movement_amplitude_cm", "tip_movement_time",
// "tip_movement_initial_delay", then the required "time". Throws
// MapSymbol::WrongValueFormatException for a malformed value or an absent "time".
EntranceArrowAnimationDescription readEntranceArrowAnimation(const MapSymbol::IO::IStyleLibraryElement& animation,
                                                             const tmrender::SColorStream& symbolColors);

// The symbol of "entrance_arrow" elements: short lines drawn as wide arrows (fill colour 0,
// border band colour 1) whose tip moves once when first shown. One arrow animator per animation
// type (and a default one without tip movement) is the morph animator; each "animation" also
// gives a two-colour appearance fade as skin animator. Heavy. Immutable once built.
class EntranceArrowSymbol : public LineSymbol
{
public:
    // Reads as the "line" kind, then "color" and "border_color", "width_screen_lmu",
    // "border_width_screen_lmu" (all four required: MapSymbol::WrongValueFormatException
    // "Attribute value format error."), the three shape multipliers (required float values:
    // MapSymbol::WrongValueFormatException naming the text), "scale_step", "min_scale",
    // "max_scale", then the animations. Lengths are turned into scene units through the
    // coordinate system's space unit (as they stand without one).
    EntranceArrowSymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations,
                        tmrender::ICoordSystem* coordSystem, tmrender::DeviceType device);

    // A material node (0x101) with its own copy of the two colours (tinted with a custom colour)
    // and the flat-object flag; no line width, no linker.
    tmrender::SceneNodePtr createSceneNode(const tmrender::CustomColor& customColor) override;
    bool isHeavy() const override { return true; }
};

} // namespace tme
