#include "engine/symbols/OneWaySymbol.h"

#include "engine/animators/OneWayAnimator.h"
#include "engine/symbols/StyleReaders.h"
#include "engine/symbols/SymbolVocabulary.h"

#include <boost/make_shared.hpp>

namespace tme {

OneWaySymbol::OneWaySymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations,
                           tmrender::ICoordSystem* coordSystem, tmrender::DeviceType device)
    : GeneratedLineSymbol(element, animations, makeColorAttributeNames(), device)
{
    const MapSymbol::IO::IStyleLibraryElement& e = *element;
    const float lineWidth = readMandatoryUnsignedLength(e, common_width_on_screen_attr);
    const float step = readMandatoryUnsignedLength(e, arrow_step_lmu_attr);
    const float arrowWidth = readMandatoryUnsignedLength(e, arrow_width_lmu_attr);
    const float arrowLength = readMandatoryUnsignedLength(e, arrow_length_lmu_attr);
    const float delta = readUnsignedLength(e, arrow_delta_cm_attr) / 100.0f;
    const float start = readUnsignedLength(e, arrow_start_cm_attr) / 100.0f;

    auto attributes = boost::make_shared<OneWayAnimator::ArrowLineAttributes>();
    attributes->scaleStepFactor = readScaleStepFactor(e);
    attributes->minScale = readMinScale(e);
    attributes->maxScale = readMaxScale(e);
    attributes->lineWidth = toSceneUnits(coordSystem, lineWidth);
    attributes->arrowStep = toSceneUnits(coordSystem, step);
    attributes->arrowLength = toSceneUnits(coordSystem, arrowLength);
    attributes->arrowWidth = toSceneUnits(coordSystem, arrowWidth);
    attributes->arrowDelta = toSceneUnits(coordSystem, delta);
    attributes->arrowStart = toSceneUnits(coordSystem, start);
    attributes->deviceType = device;
    animators.setDefaultMorphAnimator(boost::make_shared<OneWayAnimator>(attributes));
}

} // namespace tme
