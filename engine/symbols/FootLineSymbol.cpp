#include "engine/symbols/FootLineSymbol.h"

#include "engine/animators/FootLineAnimator.h"
#include "engine/style/TypedValues.h"
#include "engine/symbols/SymbolVocabulary.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace tme {

FootLineSymbol::FootLineSymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations,
                               tmrender::ICoordSystem* coordSystem, tmrender::DeviceType device)
    : GeneratedLineSymbol(element, animations, device)
{
    const MapSymbol::IO::IStyleLibraryElement& e = *element;
    const float peakOffset = static_cast<float>(MapSymbol::parse_int_value(e.attribute(fl_peak_offset_attr))) / 100.0f;
    const float footWidth = toSceneUnits(coordSystem, readUnsignedLength(e, common_width_on_map_attr) / 100.0f);
    const float arrowWidth = toSceneUnits(coordSystem, readUnsignedLength(e, fl_arrow_width_on_map_attr) / 100.0f);
    const float arrowLength = toSceneUnits(coordSystem, readUnsignedLength(e, fl_arrow_length_on_map_attr) / 100.0f);
    const float startGap = toSceneUnits(coordSystem, readUnsignedLength(e, fl_start_gap_on_screen_attr) / 10000.0f);
    const float endGap = toSceneUnits(coordSystem, readUnsignedLength(e, fl_end_gap_on_screen_attr) / 10000.0f);
    const float minLength = toSceneUnits(coordSystem, readUnsignedLength(e, fl_min_length_on_screen_attr) / 10000.0f);
    const float root = std::sqrt(readUnsignedLength(e, common_reference_scale_attr));
    const auto atReference = [root](float length) { return root != 0.0f ? length / root : 0.0f; };
    animators.setDefaultMorphAnimator(
        boost::make_shared<FootLineAnimator>(peakOffset, atReference(footWidth), atReference(arrowWidth),
                                             atReference(arrowLength), startGap, endGap, minLength));
}

} // namespace tme
