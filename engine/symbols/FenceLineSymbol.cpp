#include "engine/symbols/FenceLineSymbol.h"

#include "engine/animators/FenceLineAnimator.h"
#include "engine/symbols/SymbolVocabulary.h"

#include <boost/make_shared.hpp>

namespace tme {

FenceLineSymbol::FenceLineSymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations,
                                 tmrender::ICoordSystem* coordSystem, tmrender::DeviceType device)
    : GeneratedLineSymbol(element, animations, device)
{
    const float fenceWidth = readOptionalUnsignedLength(*element, common_width_on_map_attr, 0.0f) / 100.0f;
    const float dash = readMandatoryUnsignedLength(*element, common_fence_dash_length_attr) / 100.0f;
    const bool spaceGiven = !element->attribute(common_fence_space_length_attr).empty();
    const float space = spaceGiven ? readUnsignedLength(*element, common_fence_space_length_attr) / 100.0f : dash;
    animators.setDefaultMorphAnimator(boost::make_shared<FenceLineAnimator>(
        toSceneUnits(coordSystem, fenceWidth), toSceneUnits(coordSystem, dash), toSceneUnits(coordSystem, space)));
}

} // namespace tme
