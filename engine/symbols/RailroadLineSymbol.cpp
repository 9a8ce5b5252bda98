#include "engine/symbols/RailroadLineSymbol.h"

#include "engine/symbols/SymbolVocabulary.h"

namespace tme {

RailroadLineSymbol::RailroadLineSymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations,
                                       tmrender::ICoordSystem* coordSystem, tmrender::DeviceType device)
    : GeneratedLineSymbol(
          element, animations,
          {common_railroad_color_attr, common_railroad_inner_color_attr, common_railroad_border_color_attr}, device)
{
    const float railWidth = readMandatoryUnsignedLength(*element, common_width_on_map_attr) / 100.0f;
    animators.setDefaultMorphAnimator(symbolMakers()->makeRailroadLineAnimator(toSceneUnits(coordSystem, railWidth)));
}

} // namespace tme
