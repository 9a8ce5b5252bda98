#include "engine/symbols/StyleReaders.h"

#include "engine/style/StyleElementDecorators.h"
#include "engine/style/TypedValues.h"
#include "engine/symbols/SymbolVocabulary.h"

namespace tme {

namespace {

void read_margin(const MapSymbol::IO::IStyleLibraryElement& element, const std::string& attribute, float& margin)
{
    const std::string text = element.attribute(attribute);
    if (!text.empty())
        margin = static_cast<float>(MapSymbol::parse_color_value(text)) * 0.01f;
}

void read_max_margin(const MapSymbol::IO::IStyleLibraryElement& element, const std::string& attribute,
                     std::int32_t& margin)
{
    const std::string text = element.attribute(attribute);
    if (!text.empty())
        margin = static_cast<std::int32_t>(MapSymbol::parse_color_value(text));
}

} // namespace

tmrender::AnimationType parseAnimationType(const std::string& text)
{
    if (text == animation_type_first_appear)
        return tmrender::first_appear;
    if (text == animation_type_switch_up)
        return tmrender::switch_up;
    if (text == animation_type_switch_down)
        return tmrender::switch_down;
    throw MapSymbol::WrongValueFormatException("Animation type value format error.");
}

tmrender::SLabelingMarginsLMU readLabelingMargins(const MapSymbol::IO::IStyleLibraryElement& element)
{
    tmrender::SLabelingMarginsLMU margins;
    // Top, bottom, left, right: each margin, then its maximum.
    const std::string* names[4][2] = {
        {&text_labeling_margin_top_attr, &text_labeling_max_margin_top_attr},
        {&text_labeling_margin_bottom_attr, &text_labeling_max_margin_bottom_attr},
        {&text_labeling_margin_left_attr, &text_labeling_max_margin_left_attr},
        {&text_labeling_margin_right_attr, &text_labeling_max_margin_right_attr},
    };
    for (int side = 0; side < 4; ++side) {
        read_margin(element, *names[side][0], margins.relative[side]);
        read_max_margin(element, *names[side][1], margins.absolute[side]);
    }
    return margins;
}

LineEndingType readLineEndingType(const MapSymbol::IO::IStyleLibraryElement& element, const std::string& attribute)
{
    const std::string text = element.attribute(attribute);
    if (text.empty())
        return NotGiven;
    if (text == let_round)
        return Round;
    if (text == let_arrow)
        return Arrow;
    return Flat;
}

const std::vector<std::string>& makeColorAttributeNames()
{
    static const std::vector<std::string> names{common_color_attr, lww_border_color_attr_name};
    return names;
}

tmmath::CPremultipliedColor readPremultipliedColor(const MapSymbol::IO::IStyleLibraryElement& element,
                                                   const std::string& attribute)
{
    return tmmath::premultiplyColor(MapSymbol::parse_color_value(element.attribute(attribute)));
}

const AttributesDeepDerivedStyleLibraryElement* referencedGroup(const MapSymbol::IO::IStyleLibraryElement& element,
                                                                const std::string& referenceAttribute,
                                                                const DynamicsTable* groups, bool& referenced)
{
    const std::string reference = element.attribute(referenceAttribute);
    referenced = !reference.empty();
    if (!referenced || !groups)
        return nullptr;
    const auto group = groups->find(reference);
    return group != groups->end() ? group->second.get() : nullptr;
}

std::vector<MapSymbol::IO::ElementPtr> childrenTagged(const MapSymbol::IO::IStyleLibraryElement& element,
                                                      const std::string& tag)
{
    std::vector<MapSymbol::IO::ElementPtr> result;
    for (const auto cursor = element.children(); cursor && cursor->is_valid(); cursor->next()) {
        const MapSymbol::IO::ElementPtr& child = cursor->current();
        if (child && child->name() == tag)
            result.push_back(child);
    }
    return result;
}

std::vector<MapSymbol::IO::ElementPtr> referencedChildren(const MapSymbol::IO::IStyleLibraryElement& element,
                                                          const std::string& referenceAttribute,
                                                          const DynamicsTable* groups, const std::string& tag)
{
    bool referenced = false;
    const AttributesDeepDerivedStyleLibraryElement* group =
        referencedGroup(element, referenceAttribute, groups, referenced);
    if (!referenced)
        return childrenTagged(element, tag);
    return group ? group->childrenNamed(tag) : std::vector<MapSymbol::IO::ElementPtr>();
}

std::vector<MapSymbol::IO::ElementPtr> animationElements(const MapSymbol::IO::IStyleLibraryElement& element,
                                                         const DynamicsTable* animations)
{
    return referencedChildren(element, animation_ref_attr, animations, common_animation_tag);
}

void readAnimationTypeAndTime(const MapSymbol::IO::IStyleLibraryElement& animation, AnimationDescription& description)
{
    const std::string type = animation.attribute(common_type_attr);
    if (!type.empty())
        description.type = parseAnimationType(type);
    description.time = MapSymbol::parse_color_value(animation.attribute(common_time_attr));
}

} // namespace tme
