#include "engine/symbols/TrafficLineSymbol.h"

#include "engine/style/TypedValues.h"
#include "engine/symbols/GeneratedLineSymbol.h"
#include "engine/symbols/StyleReaders.h"
#include "engine/symbols/SymbolMakers.h"
#include "engine/symbols/SymbolVocabulary.h"
#include "engine/symbols/TrafficLineData.h"

#include <boost/make_shared.hpp>

namespace tme {

namespace {

std::vector<float> traffic_values(const std::string& text)
{
    std::vector<float> values;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = text.find_first_not_of(" \t\n", at);
        if (start == std::string::npos)
            break;
        const std::size_t end = text.find_first_of(" \t\n", start);
        values.push_back(MapSymbol::parse_float_value(text.substr(start, end - start)));
        at = end == std::string::npos ? text.size() : end;
    }
    return values;
}

// The resolved symbol of the reference `attribute` as a `Data`; none when the attribute is empty
// or names an element of another kind.
template <class Data>
boost::shared_ptr<Data> traffic_data(const MapSymbol::IO::IStyleLibraryElement& animation, const std::string& attribute,
                                     SymbolResolver& resolver)
{
    const std::string name = animation.attribute(attribute);
    if (name.empty())
        return {};
    const SymbolPtr symbol = resolver.resolve(name);
    if (!symbol || symbol->getSymbolClass() != tmrender::Invisible)
        return {};
    return boost::dynamic_pointer_cast<Data>(symbol);
}

} // namespace

TrafficData::TrafficData(const MapSymbol::IO::ElementPtr& element)
    : InvisibleSymbol(element), values(boost::make_shared<const std::vector<float>>(traffic_values(element->text())))
{
    time = MapSymbol::parse_color_value(element->attribute(common_time_attr));
    delayCoeff = MapSymbol::parse_color_value(element->attribute(delay_coeff_attr));
}

TrafficMorphData::TrafficMorphData(const MapSymbol::IO::ElementPtr& element) : TrafficData(element)
{
    morphCoeff = MapSymbol::parse_float_value(element->attribute(morph_coeff_attr));
}

TrafficLineSymbol::TrafficLineSymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations,
                                     SymbolResolver& resolver, tmrender::ICoordSystem* coordSystem)
{
    const MapSymbol::IO::IStyleLibraryElement& e = *element;
    auto arrows = boost::make_shared<ArrowLineAttributes>();
    arrows->width = readMandatoryUnsignedLength(e, common_width_on_map_attr) / 100.0f;
    arrows->endingType = readLineEndingType(e, lww_ending_type_attr_name);
    arrows->startingType = readLineEndingType(e, lww_starting_type_attr_name);
    arrows->step = readMandatoryUnsignedLength(e, arrow_step_cm_attr) / 100.0f;
    arrows->arrowWidth = readMandatoryUnsignedLength(e, arrow_width_cm_attr) / 100.0f;
    arrows->length = readMandatoryUnsignedLength(e, arrow_length_cm_attr) / 100.0f;
    arrows->delta = readOptionalUnsignedLength(e, arrow_delta_cm_attr, 0.0f) / 100.0f;

    const std::vector<std::string> colorNames = makeColorAttributeNames();
    std::vector<std::uint32_t> own;
    for (const std::string& name : colorNames)
        own.push_back(readPremultipliedColor(e, name).value);
    setColorValues(colors, own);

    TrafficLineAnimatorSetup setup;
    setup.skinValues = setup.morphValues = boost::make_shared<const std::vector<float>>();
    std::vector<std::uint32_t> start(colorNames.size(), 0);
    for (const MapSymbol::IO::ElementPtr& animation : animationElements(e, animations)) {
        for (std::size_t i = 0; i < colorNames.size(); ++i)
            start[i] = animation->attribute(colorNames[i]).empty()
                           ? own[i]
                           : readPremultipliedColor(*animation, colorNames[i]).value;
        if (const auto morph = traffic_data<TrafficMorphData>(*animation, morph_data_ref_attr, resolver)) {
            setup.morphValues = morph->values;
            setup.morphTime = morph->time;
            setup.morphDelayCoeff = morph->delayCoeff;
            setup.morphCoeff = morph->morphCoeff;
        }
        if (const auto skin = traffic_data<TrafficSkinData>(*animation, skin_data_ref_attr, resolver)) {
            setup.skinValues = skin->values;
            setup.skinTime = skin->time;
            setup.skinDelayCoeff = skin->delayCoeff;
        }
    }

    arrows->width = toSceneUnits(coordSystem, arrows->width);
    arrows->step = toSceneUnits(coordSystem, arrows->step);
    arrows->length = toSceneUnits(coordSystem, arrows->length);
    arrows->arrowWidth = toSceneUnits(coordSystem, arrows->arrowWidth);
    arrows->delta = toSceneUnits(coordSystem, arrows->delta);
    setup.arrows = arrows;
    setup.from.reset(new tmrender::SColorStream(start));
    setup.to.reset(copyColorStream(colors));

    const TrafficLineAnimators animator = symbolMakers()->makeTrafficLineAnimator(setup);
    animators.setDefaultMorphAnimator(animator.morph);
    animators.setDefaultSkinAnimator(animator.skin);
}

tmrender::SceneNodePtr TrafficLineSymbol::createSceneNode(const tmrender::CustomColor& customColor)
{
    return symbolMakers()->makeMaterialNode(coloredNodeSetup(colors, customColor, 0));
}

boost::shared_ptr<tmrender::ISkinAnimator> TrafficLineSymbol::getSkinAnimator(tmrender::AnimationType type,
                                                                              const tmrender::CustomColor& customColor)
{
    return animators.getSkinAnimator(type, customColor);
}

boost::shared_ptr<tmrender::IMorphAnimator> TrafficLineSymbol::getMorphAnimator(tmrender::AnimationType type)
{
    return animators.getMorphAnimator(type);
}

} // namespace tme
