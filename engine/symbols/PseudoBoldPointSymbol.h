#pragma once

#include "engine/scene/SColorStream.h"
#include "engine/style/StyleTables.h"
#include "engine/symbols/ISymbol.h"
#include "engine/symbols/SymbolAnimatorSet.h"

namespace tme {

// "pseudo_bold_point" and "pseudo_bold_point_real_time": a point with a border, made bolder in
// steps as the map scale grows by one pseudo-bold point animator shared by all its nodes. Reads
// "color" and "border_color", the animations, "width_screen_lmu", "border_width_screen_lmu" and
// "scale_step" (all required: absent fails like malformed) and the optional "min_scale" and
// "max_scale". Failures throw MapSymbol::WrongValueFormatException. Heavy as the factory says
// (the "_real_time" kind is not). Immutable once built, apart from the animator set's cache.
class PseudoBoldPointSymbol : public tmrender::IPointSymbol
{
public:
    PseudoBoldPointSymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations,
                          tmrender::ICoordSystem* coordSystem, bool heavy);

    // A material node (0x101) over its own copy of the colours (tinted with a custom colour) and
    // the flat-object flag.
    tmrender::SceneNodePtr createSceneNode(const tmrender::CustomColor& customColor) override;
    boost::shared_ptr<tmrender::ISkinAnimator> getSkinAnimator(tmrender::AnimationType type,
                                                               const tmrender::CustomColor& customColor) override;
    boost::shared_ptr<tmrender::IMorphAnimator> getMorphAnimator(tmrender::AnimationType type) override;
    bool isHeavy() const override { return heavy; }

    SymbolAnimatorSet animators;
    tmrender::SColorStream colors;
    bool heavy;
};

} // namespace tme
