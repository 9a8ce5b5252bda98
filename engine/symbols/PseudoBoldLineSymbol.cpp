#include "engine/symbols/PseudoBoldLineSymbol.h"

#include "engine/symbols/StyleReaders.h"
#include "engine/symbols/SymbolVocabulary.h"

namespace tme {

PseudoBoldLineSymbol::PseudoBoldLineSymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations,
                                           tmrender::ICoordSystem* coordSystem, bool heavyFlag,
                                           tmrender::DeviceType device)
    : GeneratedLineSymbol(device)
{
    heavy = heavyFlag;
    const MapSymbol::IO::IStyleLibraryElement& e = *element;
    const std::uint32_t color = readPremultipliedColor(e, common_color_attr).value;
    const bool borderGiven = !e.attribute(lww_border_color_attr_name).empty();
    setColorValues(colors, {color, borderGiven ? readPremultipliedColor(e, lww_border_color_attr_name).value : color});
    readAnimations(e, animations, makeColorAttributeNames());

    PseudoBoldAnimatorSetup setup;
    const float lineWidth = readUnsignedLength(e, common_width_on_screen_attr);
    const float borderWidth = readOptionalUnsignedLength(e, pbl_border_width_attr_name, 0.0f);
    setup.endingType = readLineEndingType(e, lww_ending_type_attr_name);
    setup.scaleStep = readOptionalScaleStepFactor(e, 0.0f);
    if (setup.scaleStep == 0.0f)
        setup.scaleStep = 1.1f;
    setup.minScale = readMinScale(e);
    setup.maxScale = readMaxScale(e);
    setup.width = toSceneUnits(coordSystem, lineWidth);
    setup.borderWidth = toSceneUnits(coordSystem, borderWidth);
    setup.deviceType = device;
    animators.setDefaultMorphAnimator(symbolMakers()->makePseudoBoldLineAnimator(setup));
}

} // namespace tme
