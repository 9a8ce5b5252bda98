#pragma once

#include "engine/symbols/LineSymbol.h"

namespace tme {

// "gen_line": a plain "line" whose points one LineGeneralizationAnimator, shared by all its
// nodes, thins out. Reads the "line" kind's attributes, then "max_deviation_lmu" and
// "deviation_reference_scale" (both required: absent fails like malformed) and the optional
// "min_long_section_cm"; malformed numbers throw MapSymbol::WrongValueFormatException. Its nodes
// have the line's screen width and no linker. Immutable once built.
class LineWithAutogenSymbol : public LineSymbol
{
public:
    LineWithAutogenSymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations,
                          tmrender::ICoordSystem* coordSystem, tmrender::DeviceType device);

    tmrender::SceneNodePtr createSceneNode(const tmrender::CustomColor& customColor) override;
};

} // namespace tme
