#include "engine/symbols/LineWithWidthSymbol.h"

#include "engine/symbols/StyleReaders.h"
#include "engine/symbols/SymbolVocabulary.h"

namespace tme {

LineWithWidthSymbol::LineWithWidthSymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations,
                                         tmrender::ICoordSystem* coordSystem, tmrender::DeviceType device)
    : GeneratedLineSymbol(element, animations, makeColorAttributeNames(), device)
{
    const float lineWidth = readUnsignedLength(*element, common_width_on_map_attr);
    const float borderWidth = readUnsignedLength(*element, lww_border_width_attr_name);
    PseudoBoldAnimatorSetup setup;
    setup.endingType = readLineEndingType(*element, lww_ending_type_attr_name);
    setup.width = toSceneUnits(coordSystem, lineWidth);
    setup.borderWidth = toSceneUnits(coordSystem, borderWidth);
    setup.scaleStep = 0.0f;
    setup.minScale = 100.0f;
    setup.maxScale = 100.0f;
    setup.deviceType = device;
    animators.setDefaultMorphAnimator(symbolMakers()->makePseudoBoldLineAnimator(setup));
}

} // namespace tme
