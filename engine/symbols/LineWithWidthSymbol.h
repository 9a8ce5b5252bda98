#pragma once

#include "engine/symbols/GeneratedLineSymbol.h"

namespace tme {

// "wide_line": a line with a width and a border width on the map and an ending shape, drawn by
// a pseudo-bold line animator at a fixed scale (step 0, minimum and maximum 100), shared by all
// its nodes. Reads the colour list "color", "border_color", the animations, then
// "width_map_cm" and "border_width_map_cm" (both required: absent fails like malformed; taken
// as they stand, without a division by 100) and "ending_type". Failures throw
// MapSymbol::WrongValueFormatException. Immutable once built.
class LineWithWidthSymbol : public GeneratedLineSymbol
{
public:
    LineWithWidthSymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations,
                        tmrender::ICoordSystem* coordSystem, tmrender::DeviceType device);
};

} // namespace tme
