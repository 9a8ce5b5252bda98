#pragma once

#include "engine/symbols/GeneratedLineSymbol.h"

namespace tme {

// "pseudo_bold_line" and "pseudo_bold_line_real_time": a line with a screen width, an optional
// border and an ending, made bolder in steps as the map scale grows by one pseudo-bold line
// animator shared by all its nodes. Colours: "color" (required) and "border_color" (absent:
// "color"), then the animations; then "width_screen_lmu" (required: absent fails like malformed),
// the optional "border_width_screen_lmu", "ending_type", "scale_step" (absent: step 1.1),
// "min_scale" and "max_scale". Failures throw MapSymbol::WrongValueFormatException. Heavy as the
// factory says (the "_real_time" kind is not). Immutable once built.
class PseudoBoldLineSymbol : public GeneratedLineSymbol
{
public:
    PseudoBoldLineSymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations,
                         tmrender::ICoordSystem* coordSystem, bool heavy, tmrender::DeviceType device);
};

} // namespace tme
