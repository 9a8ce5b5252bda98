#include "engine/symbols/LineSymbol.h"

#include "engine/style/TypedValues.h"
#include "engine/symbols/StyleReaders.h"
#include "engine/symbols/SymbolVocabulary.h"

#include <boost/make_shared.hpp>
#include <boost/optional.hpp>

#include <memory>
#include <mutex>
#include <unordered_map>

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
    // Read into a new array first: a failure leaves the colours as they were.
    std::unique_ptr<std::uint32_t[]> values(colorNames.empty() ? nullptr : new std::uint32_t[colorNames.size()]);
    for (std::size_t i = 0; i < colorNames.size(); ++i)
        values[i] = readPremultipliedColor(element, colorNames[i]).value;
    delete[] colors.data;
    colors.data = values.release();
    colors.count = static_cast<std::uint32_t>(colorNames.size());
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

// The appearance animators of a symbol, one per entry.
using AppearAnimators = std::vector<boost::shared_ptr<tmrender::ISkinAnimator>>;
using AppearAnimatorsPtr = boost::shared_ptr<const AppearAnimators>;

// A colour list as a key: its bytes (a few colours fit in a string without allocating).
std::string appearColourKey(const tmrender::SColorStream& colors)
{
    return colors.data ? std::string(reinterpret_cast<const char*>(colors.data), colors.count * sizeof(std::uint32_t))
                       : std::string();
}

// The entries of one "animation" list. A named group's list serves many symbols, most of them
// of few colour lists: the animators made for one colour list are kept, and every symbol of
// those colours shares them, as the nodes of one symbol do.
class AppearAnimationEntries
{
public:
    std::vector<AppearAnimationEntry> entries;

    // The animators for a symbol of `colors` (with `colorCount` names); kept for the next
    // symbol of the same colours when `keep`.
    AppearAnimatorsPtr animators(const tmrender::SColorStream& colors, std::size_t colorCount, bool keep) const
    {
        if (!keep)
            return make(colors, colorCount);
        std::string key = appearColourKey(colors);
        const std::lock_guard<std::mutex> hold(lock_);
        const auto known = kept_.find(key);
        if (known != kept_.end())
            return known->second;
        return kept_.emplace(std::move(key), make(colors, colorCount)).first->second;
    }

private:
    AppearAnimatorsPtr make(const tmrender::SColorStream& colors, std::size_t colorCount) const
    {
        auto animators = boost::make_shared<AppearAnimators>();
        AppearAnimators& made = *animators;
        made.reserve(entries.size());
        const tmrender::StreamRef<tmrender::SColorStream> to(copyColorStream(colors));
        for (const AppearAnimationEntry& entry : entries) {
            AppearAnimatorSetup setup;
            setup.duration = entry.time;
            // One colour per name: the entry's own, else the symbol's, else none (0).
            auto* from = new tmrender::SColorStream();
            setup.from.reset(from);
            if (colorCount != 0) {
                from->data = new std::uint32_t[colorCount];
                from->count = static_cast<std::uint32_t>(colorCount);
            }
            for (std::size_t i = 0; i < colorCount; ++i) {
                if (entry.colors[i])
                    from->data[i] = *entry.colors[i];
                else
                    from->data[i] = colors.data && i < colors.count ? colors.data[i] : 0u;
            }
            setup.to = to;
            made.push_back(symbolMakers()->makeAppearAnimator(setup));
        }
        return animators;
    }

    mutable std::mutex lock_;
    mutable std::unordered_map<std::string, AppearAnimatorsPtr> kept_; // guarded by lock_
};

// Tells the entries read for appearance animations apart from other readings kept by a group.
const char kAppearAnimationEntries = 0;

boost::shared_ptr<const AppearAnimationEntries> readAppearAnimationEntries(
    const std::vector<MapSymbol::IO::ElementPtr>& animations, const std::vector<std::string>& colorNames)
{
    auto read = boost::make_shared<AppearAnimationEntries>();
    std::vector<AppearAnimationEntry>& entries = read->entries;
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
    return read;
}

// The entries of a symbol's animations: a named group's are read once and shared by every symbol
// that refers to it (`shared` true).
boost::shared_ptr<const AppearAnimationEntries> appearAnimationEntries(const MapSymbol::IO::IStyleLibraryElement& element,
                                                                       const DynamicsTable* animations,
                                                                       const std::vector<std::string>& colorNames,
                                                                       bool& shared)
{
    bool referenced = false;
    const AttributesDeepDerivedStyleLibraryElement* group =
        referencedGroup(element, animation_ref_attr, animations, referenced);
    shared = referenced;
    if (!referenced)
        return readAppearAnimationEntries(childrenTagged(element, common_animation_tag), colorNames);
    if (!group)
        return nullptr;
    return boost::static_pointer_cast<const AppearAnimationEntries>(
        group->derived(&kAppearAnimationEntries, colorNames, [&] {
            return readAppearAnimationEntries(group->childrenNamed(common_animation_tag), colorNames);
        }));
}

} // namespace

void readAppearAnimations(const MapSymbol::IO::IStyleLibraryElement& element, const DynamicsTable* animations,
                          const std::vector<std::string>& colorNames, const tmrender::SColorStream& colors,
                          SymbolAnimatorSet& animators)
{
    bool shared = false;
    const auto entries = appearAnimationEntries(element, animations, colorNames, shared);
    if (!entries || entries->entries.empty())
        return;
    const AppearAnimatorsPtr made = entries->animators(colors, colorNames.size(), shared);
    for (std::size_t e = 0; e < entries->entries.size(); ++e) {
        const AppearAnimationEntry& entry = entries->entries[e];
        const auto& animator = (*made)[e];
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
