#include "engine/symbols/LineWithAutogenSymbol.h"

#include "engine/animators/LineGeneralizationAnimator.h"
#include "engine/style/TypedValues.h"
#include "engine/symbols/GeneratedLineSymbol.h"
#include "engine/symbols/SymbolVocabulary.h"

#include <boost/make_shared.hpp>

namespace tme {

LineWithAutogenSymbol::LineWithAutogenSymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations,
                                             tmrender::ICoordSystem* coordSystem, tmrender::DeviceType device)
    : LineSymbol(element, animations, device)
{
    const float deviation = readUnsignedLength(*element, gen_line_max_dispersion_attr);
    const float referenceScale = readUnsignedLength(*element, gen_line_dispersion_reference_scale_attr);
    const float maxDeviation = toSceneUnits(coordSystem, referenceScale * (deviation / 10000.0f));

    float minLongSection = tmmath::hardfloat::real32_t::Zero;
    const std::string section = element->attribute(gen_line_min_long_section_attr);
    if (!section.empty()) {
        const auto centimetres = static_cast<std::int32_t>(MapSymbol::parse_color_value(section));
        minLongSection = toSceneUnits(coordSystem, static_cast<float>(centimetres) / 100.0f);
    }
    animators.setDefaultMorphAnimator(boost::make_shared<LineGeneralizationAnimator>(maxDeviation, minLongSection));
}

tmrender::SceneNodePtr LineWithAutogenSymbol::createSceneNode(const tmrender::CustomColor& customColor)
{
    MaterialNodeSetup setup = lineNodeSetup(customColor);
    setup.lineWidth = width;
    return symbolMakers()->makeMaterialNode(setup);
}

} // namespace tme
