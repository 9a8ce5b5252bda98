#include "engine/symbols/EntranceArrowSymbol.h"

#include "engine/animators/EntranceArrowAnimator.h"
#include "engine/io/tmMath.h"
#include "engine/scene/ICoordSystem.h"
#include "engine/scene/ViewGeometry.h"
#include "engine/style/TypedValues.h"
#include "engine/symbols/StyleReaders.h"
#include "engine/symbols/SymbolColors.h"
#include "engine/symbols/SymbolMakers.h"
#include "engine/symbols/SymbolVocabulary.h"

#include <boost/make_shared.hpp>

namespace tme {

namespace {

// The unsigned value of a scale-stepping attribute; 0 when absent, which keeps the default.
std::uint32_t entrance_arrow_scale_value(const MapSymbol::IO::IStyleLibraryElement& element, const std::string& name)
{
    const std::string text = element.attribute(name);
    return text.empty() ? 0u : MapSymbol::parse_color_value(text);
}

} // namespace

EntranceArrowAnimationDescription readEntranceArrowAnimation(const MapSymbol::IO::IStyleLibraryElement& animation,
                                                             const tmrender::SColorStream& symbolColors)
{
    EntranceArrowAnimationDescription description;
    std::vector<std::uint32_t> start = colorValues(symbolColors);
    start.resize(2, 0u);
    if (!animation.attribute(common_color_attr).empty())
        start[0] = readPremultipliedColor(animation, common_color_attr).value;
    if (!animation.attribute(lww_border_color_attr_name).empty())
        start[1] = readPremultipliedColor(animation, lww_border_color_attr_name).value;
    description.colors.reset(new tmrender::SColorStream(start));

    const std::string type = animation.attribute(common_type_attr);
    if (!type.empty())
        description.type = parseAnimationType(type);
    const std::string amplitude = animation.attribute(ea_tip_movement_amplitude_cm_attr_name);
    if (!amplitude.empty())
        description.tipMovementAmplitude = MapSymbol::parse_float_value(amplitude);
    const std::string movementTime = animation.attribute(ea_tip_movement_time_attr_name);
    if (!movementTime.empty())
        description.tipMovementTime = MapSymbol::parse_color_value(movementTime);
    const std::string delay = animation.attribute(ea_tip_movement_initial_delay_attr_name);
    if (!delay.empty())
        description.tipMovementInitialDelay = MapSymbol::parse_color_value(delay);
    description.time = MapSymbol::parse_color_value(animation.attribute(common_time_attr));
    return description;
}

EntranceArrowSymbol::EntranceArrowSymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations,
                                         tmrender::ICoordSystem* coordSystem, tmrender::DeviceType device)
    : LineSymbol(element, animations, device)
{
    setColorValues(colors, {readPremultipliedColor(*element, common_color_attr).value,
                            readPremultipliedColor(*element, lww_border_color_attr_name).value});

    const float toScene = coordSystem ? coordSystem->getUnit().inverse : 1.0f;
    EntranceArrowParameters parameters;
    parameters.width = static_cast<float>(MapSymbol::parse_color_value(element->attribute(ea_width_attr_name))) * toScene;
    parameters.borderWidth =
        static_cast<float>(MapSymbol::parse_color_value(element->attribute(ea_border_width_attr_name))) * toScene;
    parameters.tipHeightMultiplier = MapSymbol::parse_float_value(element->attribute(ea_tip_height_multiplier_attr_name));
    parameters.wingWidthMultiplier = MapSymbol::parse_float_value(element->attribute(ea_wing_width_multiplier_attr_name));
    parameters.wingHeightMultiplier =
        MapSymbol::parse_float_value(element->attribute(ea_wing_height_multiplier_attr_name));

    float scaleStep = 1.1f;
    if (const std::uint32_t step = entrance_arrow_scale_value(*element, pbl_scale_step_attr_name))
        scaleStep = 1.0f + static_cast<float>(step) * 0.01f;
    float minimumScale = 1.0f;
    if (const std::uint32_t minimum = entrance_arrow_scale_value(*element, pbl_min_scale_attr_name))
        minimumScale = static_cast<float>(minimum);
    float maximumScale = tmmath::hardfloat::real32_t::Max;
    if (const std::uint32_t maximum = entrance_arrow_scale_value(*element, pbl_max_scale_attr_name))
        maximumScale = static_cast<float>(maximum);

    animators.setDefaultMorphAnimator(
        boost::make_shared<EntranceArrowAnimator>(parameters, scaleStep, minimumScale, maximumScale));

    for (const MapSymbol::IO::ElementPtr& animation : animationElements(*element, animations)) {
        const EntranceArrowAnimationDescription description = readEntranceArrowAnimation(*animation, colors);

        AppearAnimatorSetup appear;
        appear.duration = description.time;
        appear.from = description.colors;
        appear.to.reset(copyColorStream(colors));
        const auto skin = symbolMakers()->makeAppearAnimator(appear);

        EntranceArrowParameters moving = parameters;
        moving.tipMovementAmplitude = description.tipMovementAmplitude.value_or(0.0f) * toScene;
        moving.tipMovementTime = description.tipMovementTime.value_or(0u);
        moving.tipMovementInitialDelay = description.tipMovementInitialDelay.value_or(0u);
        const auto morph = boost::make_shared<EntranceArrowAnimator>(moving, scaleStep, minimumScale, maximumScale);
        if (description.type) {
            animators.setSkinAnimator(*description.type, skin);
            animators.setMorphAnimator(*description.type, morph);
        } else {
            animators.setDefaultSkinAnimator(skin);
            animators.setDefaultMorphAnimator(morph);
        }
    }
}

tmrender::SceneNodePtr EntranceArrowSymbol::createSceneNode(const tmrender::CustomColor& customColor)
{
    return symbolMakers()->makeMaterialNode(lineNodeSetup(customColor));
}

} // namespace tme
