#include "engine/symbols/HouseSymbol.h"

#include "engine/animators/HouseGrowthAnimator.h"
#include "engine/style/TypedValues.h"
#include "engine/symbols/SymbolMakers.h"
#include "engine/symbols/SymbolVocabulary.h"

#include <boost/make_shared.hpp>

namespace tme {

namespace {

// The colours of a house by their attributes, in the order of its colour entries.
const std::string* const house_color_attributes[] = {&house_contour_color_attr_name, &house_sides_color_attr_name,
                                                     &house_roof_color_attr_name, &house_roof_contour_color_attr_name};

tmrender::StreamRef<tmrender::SColorStream> house_color_stream(const std::vector<std::uint32_t>& values)
{
    return tmrender::StreamRef<tmrender::SColorStream>(new tmrender::SColorStream(values));
}

} // namespace

AreaWithHeightSymbol::AreaWithHeightSymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations,
                                           tmrender::DeviceType device)
    : deviceType(device)
{
    const std::uint32_t roof = readPremultipliedColor(*element, house_roof_color_attr_name).value;
    const std::uint32_t sides = readPremultipliedColor(*element, house_sides_color_attr_name).value;
    const std::uint32_t contour = readPremultipliedColor(*element, house_contour_color_attr_name).value;
    std::uint32_t roofContour = contour;
    if (!element->attribute(house_roof_contour_color_attr_name).empty())
        roofContour = readPremultipliedColor(*element, house_roof_contour_color_attr_name).value;
    if (deviceType == tmrender::printer) {
        const std::string threshold = element->attribute(house_transparency_scale_attr_name);
        if (!threshold.empty())
            transparencyScale = static_cast<float>(MapSymbol::parse_color_value(threshold));
    }
    setColorValues(colors, {contour, sides, roof, roofContour});

    std::uint64_t switchTime = g_default_display_mode_switch_time;
    const std::string switchText = element->attribute(common_display_mode_switch_time_attr);
    if (!switchText.empty())
        switchTime = MapSymbol::parse_color_value(switchText);

    const auto makers = symbolMakers();
    AppearAnimatorSetup fade;
    fade.from = house_color_stream(colorValues(colors));
    fade.to = house_color_stream(colorValues(colors));
    fade.scaleThreshold = transparencyScale;
    fade.colorIndex = roof_color_index;
    animators.setDefaultMorphAnimator(boost::make_shared<HouseGrowupAnimator>(0, switchTime));
    animators.setDefaultSkinAnimator(makers->makeAppearAnimator(fade));

    for (const MapSymbol::IO::ElementPtr& animation : animationElements(*element, animations)) {
        const AnimationDescription description = readHouseAnimation(*animation, colors);
        fade.duration = description.time;
        fade.from = description.colors;
        fade.to = house_color_stream(colorValues(colors));
        const auto skin = makers->makeAppearAnimator(fade);
        const auto growth = boost::make_shared<HouseGrowupAnimator>(description.time, switchTime);
        if (description.type) {
            animators.setSkinAnimator(*description.type, skin);
            animators.setMorphAnimator(*description.type, growth);
        } else {
            animators.setDefaultSkinAnimator(skin);
            animators.setDefaultMorphAnimator(growth);
        }
    }
}

AnimationDescription readHouseAnimation(const MapSymbol::IO::IStyleLibraryElement& animation,
                                        const tmrender::SColorStream& colors)
{
    std::vector<std::uint32_t> start = colorValues(colors);
    start.resize(4, 0);
    // Read in the order roof, sides, contour, roof contour.
    for (std::uint32_t index : {2u, 1u, 0u, 3u}) {
        const std::string& name = *house_color_attributes[index];
        if (!animation.attribute(name).empty())
            start[index] = readPremultipliedColor(animation, name).value;
    }
    AnimationDescription description;
    description.colors = house_color_stream(start);
    readAnimationTypeAndTime(animation, description);
    return description;
}

tmrender::SceneNodePtr AreaWithHeightSymbol::createSceneNode(const tmrender::CustomColor& customColor)
{
    MaterialNodeSetup setup;
    setup.colors = customColorStream(colors, roof_color_index, customColor);
    setup.materialCode = 0x101;
    setup.flags = 0;
    return symbolMakers()->makeMaterialNode(setup);
}

boost::shared_ptr<tmrender::ISkinAnimator> AreaWithHeightSymbol::getSkinAnimator(tmrender::AnimationType type,
                                                                                 const tmrender::CustomColor& customColor)
{
    return animators.getSkinAnimator(type, customColor);
}

boost::shared_ptr<tmrender::IMorphAnimator> AreaWithHeightSymbol::getMorphAnimator(tmrender::AnimationType type)
{
    return animators.getMorphAnimator(type);
}

void AreaWithHeightSymbol::setDisplayMode(std::int32_t mode)
{
    for (tmrender::AnimationType type : {tmrender::first_appear, tmrender::switch_up, tmrender::switch_down}) {
        if (auto* growth = dynamic_cast<HouseGrowupAnimator*>(animators.getMorphAnimator(type).get()))
            growth->setDisplayMode(mode);
    }
}

} // namespace tme
