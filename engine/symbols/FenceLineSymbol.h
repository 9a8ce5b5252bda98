#pragma once

#include "engine/symbols/GeneratedLineSymbol.h"

namespace tme {

// "fence_line": a line drawn as dashes laid along it by one FenceLineAnimator shared by all its
// nodes. Reads the "line" kind's attributes, then "width_map_cm" (absent: 0),
// "dash_length_map_cm" (MissedMandatoryAttributeException when absent) and
// "space_length_map_cm" (absent: the dash length), each centimetres on the map. Malformed
// numbers throw MapSymbol::WrongValueFormatException. Immutable once built.
class FenceLineSymbol : public GeneratedLineSymbol
{
public:
    FenceLineSymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations,
                    tmrender::ICoordSystem* coordSystem, tmrender::DeviceType device);
};

} // namespace tme
