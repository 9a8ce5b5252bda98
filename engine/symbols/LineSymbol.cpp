#include "engine/symbols/LineSymbol.h"

#include "engine/style/TypedValues.h"
#include "engine/symbols/StyleReaders.h"
#include "engine/symbols/SymbolVocabulary.h"

namespace tme {

LineSymbol::LineSymbol(tmrender::DeviceType device) : deviceType(device) {}

LineSymbol::LineSymbol(const tmrender::SColorStream& colours, tmrender::DeviceType device) : deviceType(device)
{
    setColorValues(colors, colorValues(colours));
}

LineSymbol::LineSymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations,
                       const std::vector<std::string>& colorNames, tmrender::DeviceType device)
    : deviceType(device)
{
    readColors(*element, colorNames);
    readAnimations(*element, animations, colorNames);
}

LineSymbol::LineSymbol(const MapSymbol::IO::ElementPtr& element, const DynamicsTable* animations,
                       tmrender::DeviceType device)
    : deviceType(device)
{
    const std::string widthText = element->attribute(common_width_on_screen_attr);
    if (!widthText.empty())
        width = static_cast<float>(static_cast<std::int32_t>(MapSymbol::parse_color_value(widthText))) / 10.0f;
    const std::vector<std::string> colorNames{common_color_attr};
    readColors(*element, colorNames);
    readAnimations(*element, animations, colorNames);
}

void LineSymbol::readColors(const MapSymbol::IO::IStyleLibraryElement& element,
                            const std::vector<std::string>& colorNames)
{
    std::vector<std::uint32_t> values;
    values.reserve(colorNames.size());
    for (const std::string& name : colorNames)
        values.push_back(readPremultipliedColor(element, name).value);
    setColorValues(colors, values);
}

void readAppearAnimations(const MapSymbol::IO::IStyleLibraryElement& element, const DynamicsTable* animations,
                          const std::vector<std::string>& colorNames, const tmrender::SColorStream& colors,
                          SymbolAnimatorSet& animators)
{
    const std::vector<std::uint32_t> own = colorValues(colors);
    for (const MapSymbol::IO::ElementPtr& animation : animationElements(element, animations)) {
        std::vector<std::uint32_t> start(colorNames.size(), 0);
        for (std::size_t i = 0; i < colorNames.size(); ++i) {
            if (!animation->attribute(colorNames[i]).empty())
                start[i] = readPremultipliedColor(*animation, colorNames[i]).value;
            else if (i < own.size())
                start[i] = own[i];
        }
        AnimationDescription description;
        description.colors.reset(new tmrender::SColorStream(start));
        readAnimationTypeAndTime(*animation, description);

        AppearAnimatorSetup setup;
        setup.duration = description.time;
        setup.from = description.colors;
        setup.to.reset(copyColorStream(colors));
        const auto animator = symbolMakers()->makeAppearAnimator(setup);
        if (description.type)
            animators.setSkinAnimator(*description.type, animator);
        else
            animators.setDefaultSkinAnimator(animator);
    }
}

void LineSymbol::readAnimations(const MapSymbol::IO::IStyleLibraryElement& element, const DynamicsTable* animations,
                                const std::vector<std::string>& colorNames)
{
    readAppearAnimations(element, animations, colorNames, colors, animators);
}

MaterialNodeSetup coloredNodeSetup(const tmrender::SColorStream& colors, const tmrender::CustomColor& customColor,
                                   std::uint32_t flags)
{
    MaterialNodeSetup setup;
    setup.materialCode = 0x101;
    setup.colors = customColorStream(colors, customColor);
    setup.flags = flags;
    return setup;
}

MaterialNodeSetup LineSymbol::lineNodeSetup(const tmrender::CustomColor& customColor) const
{
    return coloredNodeSetup(colors, customColor, 0x100);
}

tmrender::SceneNodePtr LineSymbol::createSceneNode(const tmrender::CustomColor& customColor)
{
    MaterialNodeSetup setup = lineNodeSetup(customColor);
    setup.lineWidth = width;
    setup.trianglesMergeLinker = deviceType == tmrender::printer;
    return symbolMakers()->makeMaterialNode(setup);
}

boost::shared_ptr<tmrender::ISkinAnimator> LineSymbol::getSkinAnimator(tmrender::AnimationType type,
                                                                       const tmrender::CustomColor& customColor)
{
    return animators.getSkinAnimator(type, customColor);
}

boost::shared_ptr<tmrender::IMorphAnimator> LineSymbol::getMorphAnimator(tmrender::AnimationType type)
{
    return animators.getMorphAnimator(type);
}

} // namespace tme
