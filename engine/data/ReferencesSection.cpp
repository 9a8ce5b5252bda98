#include "engine/data/ReferencesSection.h"

#include "engine/data/XmlText.h"
#include "engine/style/MapVersion.h"

#include <cstring>
#include <stdexcept>

namespace tme {
namespace tmrender {

using tinyxml2::XMLElement;

namespace {

using xml_text::each;

const XMLElement* first(const XMLElement* parent, const char* name)
{
    return parent ? parent->FirstChildElement(name) : nullptr;
}

const char* required_word(const XMLElement* element, const char* attribute)
{
    const char* text = element->Attribute(attribute);
    if (!text)
        throw std::runtime_error(std::string("Element \"") + element->Name() + "\" has no \"" + attribute +
                                 "\" attribute");
    return text;
}

} // namespace

std::uint32_t ReferencesSection::geometryTypeFromName(const char* word)
{
    static const struct
    {
        const char* word;
        std::uint32_t code;
    } types[] = {{"point", point}, {"line", line}, {"line_with_level", line_with_level}, {"area", area},
                 {"area_with_level", area_with_level}, {"area_with_height", area_with_height}, {"text", text},
                 {"poi", poi}, {"poi_with_text", poi_with_text}};
    for (const auto& type : types)
        if (std::strcmp(type.word, word) == 0)
            return type.code;
    throw std::runtime_error("Unknown geometry type");
}

ReferencesSection::ReferencesSection(const std::vector<unsigned char>& bytes, const MapDataVersion::IMapVersion& version)
{
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    xml_text::parse(document, bytes);
    const XMLElement* references = document.FirstChildElement("references");
    if (!references)
        throw std::runtime_error("No root element is found in references section");
    if (version.format_major() == 1)
        readProjectForm(references);
    else
        readPlainForm(references);
}

template <typename Element>
void ReferencesSection::readPlainForm(const Element* references)
{
    each(first(references, "layers"), "layer", [this](const XMLElement* layerElement) {
        LayerInfo layer;
        layer.name = xml_text::required_name(layerElement, "name");
        layer.with_original = xml_text::flag(layerElement, "with_original");
        each(first(layerElement, "sublayers"), "sublayer", [&](const XMLElement* element) {
            SublayerInfo sublayer;
            sublayer.name = xml_text::required_name(element, "name");
            sublayer.type = geometryTypeFromName(required_word(element, "type"));
            sublayer.split = xml_text::flag(element, "split", true);
            addSublayer(layer, std::move(sublayer));
        });
        layers_.push_back(std::move(layer));
    });
}

template <typename Element>
void ReferencesSection::readProjectForm(const Element* references)
{
    each(first(first(references, "project"), "layers"), "layer", [this](const XMLElement* layerElement) {
        LayerInfo layer;
        layer.name = xml_text::required_name(layerElement, "name");
        const std::uint32_t type = geometryTypeFromName(required_word(layerElement, "type"));
        layer.with_original = xml_text::flag(layerElement, "with_original");
        each(first(layerElement, "sublayer_groups"), "sublayer_group", [&](const XMLElement*) {
            SublayerInfo sublayer;
            sublayer.name = std::to_wstring(sublayers_.size());
            sublayer.type = type;
            sublayer.split = true;
            addSublayer(layer, std::move(sublayer));
        });
        layers_.push_back(std::move(layer));
    });
}

void ReferencesSection::addSublayer(LayerInfo& layer, SublayerInfo sublayer)
{
    sublayer.layer = static_cast<std::uint32_t>(layers_.size());
    sublayer.index = static_cast<std::uint32_t>(sublayers_.size());
    noteSplitSublayer(layer, sublayer);
    layer.sublayers.push_back(sublayer);
    sublayers_.push_back(std::move(sublayer));
}

void ReferencesSection::noteSplitSublayer(const LayerInfo& layer, const SublayerInfo& sublayer)
{
    if (layer.with_original && sublayer.split) {
        splitPositions_.push_back(static_cast<std::uint32_t>(splitSublayers_.size()));
        splitSublayers_.push_back(sublayer.index);
    } else {
        splitPositions_.push_back(0xFFFFFFFFu);
    }
}

boost::optional<std::uint32_t> ReferencesSection::findLayer(const std::wstring& name) const
{
    for (std::size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i].name.size() == name.size() && layers_[i].name == name)
            return static_cast<std::uint32_t>(i);
    return boost::none;
}

boost::optional<std::uint32_t> ReferencesSection::findSublayer(std::uint32_t layer, const std::wstring& name) const
{
    for (const SublayerInfo& sublayer : layers_[layer].sublayers)
        if (sublayer.name.size() == name.size() && sublayer.name == name)
            return sublayer.index;
    return boost::none;
}

} // namespace tmrender
} // namespace tme
