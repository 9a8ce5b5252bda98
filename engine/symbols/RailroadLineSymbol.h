#pragma once

#include "engine/symbols/GeneratedLineSymbol.h"

namespace tme {

// "railroad_line": a railway in three colours ("black_color", "white_color", "border_color",
// all required) with a width on the map ("width_map_cm": MissedMandatoryAttributeException when
// absent), drawn by one railroad line animator shared by all its nodes. Other failures throw
// MapSymbol::WrongValueFormatException. Immutable once built.
class RailroadLineSymbol : public GeneratedLineSymbol
{
public:
    RailroadLineSymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations,
                       tmrender::ICoordSystem* coordSystem, tmrender::DeviceType device);
};

} // namespace tme
