#pragma once

#include "engine/symbols/GeneratedLineSymbol.h"

namespace tme {

// "one_way_line": arrows repeated along one-way streets, laid out by one OneWayAnimator shared
// by all its nodes. Reads the colour list "color", "border_color", the animations, then
// "width_screen_lmu", "arrow_step_lmu", "arrow_width_lmu" and "arrow_length_lmu"
// (MissedMandatoryAttributeException for the first absent one), "arrow_delta_cm",
// "arrow_start_cm" and "scale_step" (required: absent fails like malformed), and the optional
// "min_scale" and "max_scale". Malformed values throw MapSymbol::WrongValueFormatException.
// Immutable once built.
class OneWaySymbol : public GeneratedLineSymbol
{
public:
    OneWaySymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations,
                 tmrender::ICoordSystem* coordSystem, tmrender::DeviceType device);
};

} // namespace tme
