#pragma once

#include "engine/scene/SColorStream.h"
#include "engine/style/StyleTables.h"
#include "engine/symbols/ISymbol.h"
#include "engine/symbols/SymbolAnimatorSet.h"

namespace tme {

// "traffic_line": a two-coloured line ("color", "border_color") with arrows, animated by one
// traffic line animator that is both its default morph and its default skin animator. Lengths
// are centimetres on the map: "width_map_cm", "arrow_step_cm", "arrow_width_cm" and
// "arrow_length_cm" are required (MissedMandatoryAttributeException, in that order),
// "arrow_delta_cm" optional. Its "animation" entries give the starting colours and name the
// "traffic_morph_data" and "traffic_skin_data" elements to animate with, resolved through the
// symbol resolver: an unknown name throws the resolver's exception, an element of another kind
// is ignored. Malformed values throw MapSymbol::WrongValueFormatException. Immutable once built.
class TrafficLineSymbol : public tmrender::ILineSymbol
{
public:
    TrafficLineSymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations,
                      SymbolResolver& resolver, tmrender::ICoordSystem* coordSystem);

    // A material node (0x101) with its own copy of the colours (tinted with a custom colour);
    // no width, no flag, no linker.
    tmrender::SceneNodePtr createSceneNode(const tmrender::CustomColor& customColor) override;
    boost::shared_ptr<tmrender::ISkinAnimator> getSkinAnimator(tmrender::AnimationType type,
                                                               const tmrender::CustomColor& customColor) override;
    boost::shared_ptr<tmrender::IMorphAnimator> getMorphAnimator(tmrender::AnimationType type) override;
    bool isHeavy() const override { return true; }

    SymbolAnimatorSet animators;
    tmrender::SColorStream colors;
};

} // namespace tme
