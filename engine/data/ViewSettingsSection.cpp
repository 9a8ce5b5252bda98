#include "engine/data/ViewSettingsSection.h"

#include "engine/data/XmlText.h"

#include <tinyxml2.h>

#include <boost/make_shared.hpp>

#include <cstring>
#include <limits>
#include <stdexcept>

namespace tme {
namespace tmrender {

using tinyxml2::XMLElement;

namespace {

using xml_text::each;

const XMLElement* required(const XMLElement* parent, const char* name)
{
    return xml_text::required_child(parent, name, "View settings");
}

DeviceType device_type(const XMLElement* element)
{
    const char* word = element->Attribute("device_type");
    if (!word)
        throw std::runtime_error("Element \"" + std::string(element->Name()) + "\" has no \"device_type\" attribute");
    return std::strcmp(word, "screen") == 0 ? screen : printer;
}

std::vector<std::wstring> phase_names(const XMLElement* group)
{
    std::vector<std::wstring> names;
    each(group, "phase", [&](const XMLElement* phase) { names.push_back(xml_text::required_name(phase, "name")); });
    return names;
}

} // namespace

ViewSettingsSection::ViewSettingsSection(const std::vector<unsigned char>& text)
{
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    xml_text::parse(document, text);
    const XMLElement* root = document.FirstChildElement("view_settings");
    if (!root)
        throw std::runtime_error("No root element is found in view_settings section");
    readPhases(root);
    readDrawingVersions(required(root, "drawing_versions"));
    readGroups(required(root, "drawing_version_groups"));
    readSublayers(required(root, "sublayers"));
    readGeneralizations(root->FirstChildElement("sublayer_generalizations"));
}

void ViewSettingsSection::readPhases(const XMLElement* container)
{
    const XMLElement* phases = required(container, "drawing_phases");
    phases_2d_ = phase_names(required(phases, "phase_group_2d"));
    const std::vector<std::wstring> phases3d = phase_names(required(phases, "phase_group_3d"));
    if (phases3d.empty())
        throw std::runtime_error("View settings element \"phase_group_3d\" has no phase");
    phase_3d_ = phases3d.front();
    phases_screen_ = phase_names(required(phases, "phase_group_screen"));
}

DrawingVersion ViewSettingsSection::readLods(const XMLElement* element, const char* lodName, float& lastMinScale)
{
    DrawingVersion version;
    version.name = xml_text::required_name(element, "name");
    xml_text::read_float(element, "max_visible_scale", version.max_visible_scale);
    each(element, lodName, [&](const XMLElement* lodElement) {
        DrawingVersionLod lod;
        lod.phase = xml_text::required_name(lodElement, "phase");
        lod.style = xml_text::required_name(lodElement, "style");
        // A lod without a scale repeats the last one read (0 before the first).
        xml_text::read_float(lodElement, "min_visible_scale", lastMinScale);
        lod.min_visible_scale = lastMinScale;
        lod.heavy_drawing = xml_text::flag(lodElement, "heavy_drawing");
        version.lods.push_back(std::move(lod));
    });
    return version;
}

void ViewSettingsSection::readDrawingVersions(const XMLElement* container)
{
    float lastMinScale = 0;
    each(container, "drawing_version", [&](const XMLElement* element) {
        DrawingVersion version = readLods(element, "lod", lastMinScale);
        drawing_versions_.emplace(version.name, std::move(version));
    });
}

void ViewSettingsSection::readGroups(const XMLElement* container)
{
    static const struct
    {
        const char* attribute;
        boost::optional<DrawingVersion> DrawingVersionGroup::Entry::*member;
    } kVersions[] = {{"drawing_version", &DrawingVersionGroup::Entry::drawing_version},
                     {"selection_drawing_version", &DrawingVersionGroup::Entry::selection_drawing_version},
                     {"model_drawing_version", &DrawingVersionGroup::Entry::model_drawing_version},
                     {"selection_model_drawing_version", &DrawingVersionGroup::Entry::selection_model_drawing_version}};
    each(container, "drawing_version_group", [&](const XMLElement* element) {
        auto group = boost::make_shared<DrawingVersionGroup>();
        group->name = xml_text::required_name(element, "name");
        each(element, "entry", [&](const XMLElement* entryElement) {
            const DeviceType device = device_type(entryElement);
            DrawingVersionGroup::Entry entry;
            if (xml_text::flag(entryElement, "identifiable")) {
                float minScale = 0, maxScale = 0;
                xml_text::read_float(entryElement, "min_identify_scale", minScale);
                xml_text::read_float(entryElement, "max_identify_scale", maxScale);
                entry.identify = std::make_pair(minScale, maxScale);
            }
            for (const auto& version : kVersions) {
                if (!entryElement->Attribute(version.attribute))
                    continue;
                const auto it = drawing_versions_.find(xml_text::optional_name(entryElement, version.attribute));
                if (it != drawing_versions_.end())
                    entry.*version.member = it->second;
            }
            group->entries.emplace(device, std::move(entry));
        });
        drawing_version_groups_.push_back(group);
    });
}

void ViewSettingsSection::readSublayers(const XMLElement* container)
{
    each(container, "sublayer", [&](const XMLElement* element) {
        const auto group = find_drawing_version_group(xml_text::required_name(element, "drawing_version_group"));
        if (!group)
            return;
        SublayerDescription description;
        description.layer_name = xml_text::required_name(element, "layer_name");
        description.sublayer_name = xml_text::required_name(element, "sublayer_name");
        description.group = group;
        int priority = 0;
        xml_text::read_int(element, "loading_priority", priority);
        description.loading_priority = priority;
        description.heavy_loading = xml_text::flag(element, "heavy_loading");
        sublayer_descriptions_.push_back(std::move(description));
    });
}

void ViewSettingsSection::readGeneralizations(const XMLElement* container)
{
    float lastMinScale = 0;
    each(container, "sublayer_generalization", [&](const XMLElement* element) {
        SublayerGeneralization generalization;
        each(element, "sublayer_group", [&](const XMLElement* groupElement) {
            std::vector<SublayerName> group;
            each(groupElement, "sublayer", [&](const XMLElement* sublayer) {
                group.push_back({xml_text::required_name(sublayer, "layer_name"),
                                 xml_text::required_name(sublayer, "sublayer_name")});
            });
            xml_text::read_float(groupElement, "min_visible_scale", lastMinScale);
            if (!generalization.groups.empty())
                generalization.min_visible_scales.push_back(lastMinScale);
            generalization.groups.push_back(std::move(group));
        });
        generalizations_.push_back(std::move(generalization));
    });
}

boost::shared_ptr<DrawingVersionGroup> ViewSettingsSection::find_drawing_version_group(const std::wstring& name) const
{
    for (const auto& group : drawing_version_groups_)
        if (group->name == name)
            return group;
    return boost::shared_ptr<DrawingVersionGroup>();
}

void ViewSettingsSection::add_drawing_version_group(const DrawingVersionGroup& group)
{
    bool matched = false;
    for (const auto& existing : drawing_version_groups_) {
        if (existing->name != group.name)
            continue;
        matched = true;
        if (existing.get() != &group)
            existing->entries = group.entries;
    }
    if (!matched)
        drawing_version_groups_.push_back(boost::make_shared<DrawingVersionGroup>(group));
}

boost::optional<float> ViewSettingsSection::get_3d_max_visible_scale(DeviceType device) const
{
    boost::optional<float> result;
    for (const auto& group : drawing_version_groups_) {
        const auto entry = group->entries.find(device);
        if (entry == group->entries.end() || !entry->second.drawing_version || entry->second.drawing_version->lods.empty())
            continue;
        const DrawingVersion& version = *entry->second.drawing_version;
        boost::optional<float> contribution;
        float limit = version.max_visible_scale;
        for (auto lod = version.lods.rbegin(); lod != version.lods.rend(); ++lod) {
            if (lod->phase == phase_3d_) {
                contribution = limit;
                break;
            }
            limit = lod->min_visible_scale;
        }
        if (!contribution)
            continue;
        if (!result)
            result = contribution;
        else if (*result > 0)
            result = *contribution == 0 ? 0.0f : std::max(*result, *contribution);
    }
    return result;
}

} // namespace tmrender
} // namespace tme
