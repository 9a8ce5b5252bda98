#pragma once

#include "engine/symbols/GeneratedLineSymbol.h"

namespace tme {

// "foot_line": a footpath drawn as curved arrows with gaps by one FootLineAnimator shared by all
// its nodes. Reads the "line" kind's attributes, then "peak_offset", "width_map_cm",
// "arrow_width_map_cm", "arrow_length_map_cm", "start_gap_screen_lmu", "end_gap_screen_lmu",
// "min_length_screen_lmu" and "reference_scale", all required: an absent or malformed one
// throws MapSymbol::WrongValueFormatException. The three widths are scaled so that the animator
// draws them at their given size at the reference scale (0 when that scale is 0). Immutable
// once built.
class FootLineSymbol : public GeneratedLineSymbol
{
public:
    FootLineSymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations,
                   tmrender::ICoordSystem* coordSystem, tmrender::DeviceType device);
};

} // namespace tme
