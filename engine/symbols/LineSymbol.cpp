#include "engine/symbols/LineSymbol.h"

#include "engine/style/TypedValues.h"
#include "engine/symbols/StyleReaders.h"
#include "engine/symbols/SymbolVocabulary.h"

#include <boost/make_shared.hpp>
#include <boost/optional.hpp>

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

namespace {

// What one "animation" entry says for a colour list: its type and time, and each colour it
// gives (the others come from the symbol).
struct AppearAnimationEntry
{
    boost::optional<tmrender::AnimationType> type;
    std::uint32_t time = 0;
    std::vector<boost::optional<std::uint32_t>> colors;
};
using AppearAnimationEntries = std::vector<AppearAnimationEntry>;

// Tells the entries read for appearance animations apart from other readings kept by a group.
const char kAppearAnimationEntries = 0;

AppearAnimationEntries readAppearAnimationEntries(const std::vector<MapSymbol::IO::ElementPtr>& animations,
                                                  const std::vector<std::string>& colorNames)
{
    AppearAnimationEntries entries;
    entries.reserve(animations.size());
    for (const MapSymbol::IO::ElementPtr& animation : animations) {
        AppearAnimationEntry entry;
        entry.colors.resize(colorNames.size());
        for (std::size_t i = 0; i < colorNames.size(); ++i)
            if (!animation->attribute(colorNames[i]).empty())
                entry.colors[i] = readPremultipliedColor(*animation, colorNames[i]).value;
        AnimationDescription description;
        readAnimationTypeAndTime(*animation, description);
        entry.type = description.type;
        entry.time = description.time;
        entries.push_back(std::move(entry));
    }
    return entries;
}

// The entries of a symbol's animations: a named group's are read once and shared by every symbol
// that refers to it.
boost::shared_ptr<const AppearAnimationEntries> appearAnimationEntries(const MapSymbol::IO::IStyleLibraryElement& element,
                                                                       const DynamicsTable* animations,
                                                                       const std::vector<std::string>& colorNames)
{
    bool referenced = false;
    const AttributesDeepDerivedStyleLibraryElement* group =
        referencedGroup(element, animation_ref_attr, animations, referenced);
    if (!referenced)
        return boost::make_shared<const AppearAnimationEntries>(
            readAppearAnimationEntries(childrenTagged(element, common_animation_tag), colorNames));
    if (!group)
        return nullptr;
    return boost::static_pointer_cast<const AppearAnimationEntries>(
        group->derived(&kAppearAnimationEntries, colorNames, [&] {
            return boost::make_shared<const AppearAnimationEntries>(
                readAppearAnimationEntries(group->childrenNamed(common_animation_tag), colorNames));
        }));
}

} // namespace

void readAppearAnimations(const MapSymbol::IO::IStyleLibraryElement& element, const DynamicsTable* animations,
                          const std::vector<std::string>& colorNames, const tmrender::SColorStream& colors,
                          SymbolAnimatorSet& animators)
{
    const auto entries = appearAnimationEntries(element, animations, colorNames);
    if (!entries)
        return;
    for (const AppearAnimationEntry& entry : *entries) {
        AppearAnimatorSetup setup;
        setup.duration = entry.time;
        // One colour per name: the entry's own, else the symbol's, else none (0).
        auto* from = new tmrender::SColorStream();
        setup.from.reset(from);
        if (!colorNames.empty()) {
            from->data = new std::uint32_t[colorNames.size()];
            from->count = static_cast<std::uint32_t>(colorNames.size());
        }
        for (std::size_t i = 0; i < colorNames.size(); ++i) {
            if (entry.colors[i])
                from->data[i] = *entry.colors[i];
            else
                from->data[i] = colors.data && i < colors.count ? colors.data[i] : 0u;
        }
        setup.to.reset(copyColorStream(colors));
        const auto animator = symbolMakers()->makeAppearAnimator(setup);
        if (entry.type)
            animators.setSkinAnimator(*entry.type, animator);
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
