#pragma once

#include "engine/scene/SColorStream.h"
#include "engine/style/StyleTables.h"
#include "engine/symbols/ISymbol.h"
#include "engine/symbols/StyleReaders.h"
#include "engine/symbols/SymbolAnimatorSet.h"

#include <boost/optional.hpp>

namespace tme {

// The symbol of "house" elements: building footprints drawn as 3-D blocks that grow out of the
// ground. Keeps four premultiplied colours (0 contour, 1 walls, 2 roof, 3 roof contour; a custom
// colour replaces the roof and recolours the rest around it) and, per animation type, a growth
// animator (HouseGrowupAnimator) and a colour fade. Immutable once built, apart from the
// animator set's cache and the display mode of its growth animators.
// The constructor throws MapSymbol::WrongValueFormatException for an absent or malformed roof,
// sides or contour colour, a malformed roof contour colour, "2d_3d_switch_time" or (printer
// only) "transparency_scale", and for the animation errors.
class AreaWithHeightSymbol : public tmrender::IAreaSymbol
{
public:
    static constexpr std::uint32_t roof_color_index = 2;

    AreaWithHeightSymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations,
                         tmrender::DeviceType device);

    // A material node (0x101) with its own copy of the colours, recoloured around the roof with
    // a custom colour; no flat-object flag, no linker.
    tmrender::SceneNodePtr createSceneNode(const tmrender::CustomColor& customColor) override;
    boost::shared_ptr<tmrender::ISkinAnimator> getSkinAnimator(tmrender::AnimationType type,
                                                               const tmrender::CustomColor& customColor) override;
    boost::shared_ptr<tmrender::IMorphAnimator> getMorphAnimator(tmrender::AnimationType type) override;
    bool isHeavy() const override { return true; }
    // Hands the mode to the growth animator of every animation type.
    void setDisplayMode(std::int32_t mode) override;

    tmrender::SColorStream colors;
    SymbolAnimatorSet animators;
    boost::optional<float> transparencyScale; // printer only
    tmrender::DeviceType deviceType;
};

// One "animation" element of a house: the symbol's colours with the element's roof, sides,
// contour and roof contour colours (when given) in their entries, then "type" and the mandatory
// "time".
AnimationDescription readHouseAnimation(const MapSymbol::IO::IStyleLibraryElement& animation,
                                        const tmrender::SColorStream& colors);

} // namespace tme
