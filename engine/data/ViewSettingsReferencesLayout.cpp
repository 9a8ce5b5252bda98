// The view settings as the references text of format major version 1 spreads them over its
// "common" and "project" elements.
#include "engine/data/ViewSettingsSection.h"

#include "engine/data/XmlText.h"
#include "engine/style/MapVersion.h"

#include <tinyxml2.h>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace tme {
namespace tmrender {

using tinyxml2::XMLElement;

namespace {

using xml_text::each;

const XMLElement* required_child(const XMLElement* parent, const char* name)
{
    return xml_text::required_child(parent, name, "References");
}

// The four drawing version attributes of an "output_type", with the entry member each fills.
const struct
{
    const char* attribute;
    boost::optional<DrawingVersion> DrawingVersionGroup::Entry::*member;
} kOutputVersions[] = {
    {"drawing_version_group", &DrawingVersionGroup::Entry::drawing_version},
    {"selection_drawing_version_group", &DrawingVersionGroup::Entry::selection_drawing_version},
    {"model_drawing_version_group", &DrawingVersionGroup::Entry::model_drawing_version},
    {"selection_model_drawing_version_group", &DrawingVersionGroup::Entry::selection_model_drawing_version},
};

// Every "sublayer_group" of every "layer", in document order, with its layer.
template <typename Visit>
void each_sublayer_group(const XMLElement* layers, Visit visit)
{
    each(layers, "layer", [&](const XMLElement* layer) {
        each(required_child(layer, "sublayer_groups"), "sublayer_group",
             [&](const XMLElement* sublayerGroup) { visit(layer, sublayerGroup); });
    });
}

} // namespace

ViewSettingsSection::ViewSettingsSection(const std::vector<unsigned char>& text,
                                         const MapDataVersion::IMapVersion& version)
{
    if (version.format_major() != 1)
        return;
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    xml_text::parse(document, text);
    const XMLElement* root = document.FirstChildElement("references");
    if (!root)
        throw std::runtime_error("No root element is found in references section");
    const XMLElement* common = required_child(root, "common");
    const XMLElement* project = required_child(root, "project");
    readPhases(common);
    float lastMinScale = 0;
    each(required_child(project, "drawing_version_groups"), "drawing_version_group", [&](const XMLElement* element) {
        DrawingVersion version = readLods(element, "drawing_version", lastMinScale);
        drawing_versions_.emplace(version.name, std::move(version));
    });
    const XMLElement* layers = required_child(project, "layers");
    readHeavyDrawing(layers);
    readGroupsBySublayerGroup(layers);
    readIdentification(project);
    readSublayersByLayer(layers);
    readLayerGeneralizations(project);
}

DrawingVersion& ViewSettingsSection::drawingVersionCreating(const std::wstring& name)
{
    return drawing_versions_[name];
}

void ViewSettingsSection::readHeavyDrawing(const XMLElement* layers)
{
    each_sublayer_group(layers, [&](const XMLElement* layer, const XMLElement* sublayerGroup) {
        const bool heavy = xml_text::flag(layer, "heavy_drawing");
        each(sublayerGroup, "output_type", [&](const XMLElement* output) {
            for (const auto& version : kOutputVersions) {
                if (!output->Attribute(version.attribute))
                    continue;
                for (DrawingVersionLod& lod : drawingVersionCreating(xml_text::optional_name(output, version.attribute)).lods)
                    lod.heavy_drawing = heavy;
            }
        });
    });
}

void ViewSettingsSection::readGroupsBySublayerGroup(const XMLElement* layers)
{
    each_sublayer_group(layers, [&](const XMLElement*, const XMLElement* sublayerGroup) {
        auto group = boost::make_shared<DrawingVersionGroup>();
        group->name = std::to_wstring(drawing_version_groups_.size());
        each(sublayerGroup, "output_type", [&](const XMLElement* output) {
            const char* word = output->Attribute("device_type");
            if (!word)
                throw std::runtime_error("Element \"output_type\" has no \"device_type\" attribute");
            const DeviceType device = std::strcmp(word, "screen") == 0 ? screen : printer;
            DrawingVersionGroup::Entry entry;
            for (const auto& version : kOutputVersions) {
                if (!output->Attribute(version.attribute))
                    continue;
                entry.*version.member = drawingVersionCreating(xml_text::optional_name(output, version.attribute));
            }
            if (device == screen && output->Attribute("drawing_version_group")) {
                const std::wstring name = xml_text::optional_name(output, "drawing_version_group");
                if (!find_drawing_version_group(name))
                    group->name = L"dvg:" + name;
            }
            group->entries.emplace(device, std::move(entry));
        });
        drawing_version_groups_.push_back(group);
    });
}

void ViewSettingsSection::readIdentification(const XMLElement* project)
{
    each(required_child(project, "drawing_version_groups"), "drawing_version_group", [&](const XMLElement* element) {
        const std::wstring name = xml_text::required_name(element, "name");
        if (!xml_text::flag(element, "identifiable", true))
            return;
        const DrawingVersion& version = drawingVersionCreating(name);
        float minScale = std::numeric_limits<float>::infinity();
        for (const DrawingVersionLod& lod : version.lods)
            minScale = std::min(minScale, lod.min_visible_scale);
        float maxScale = version.max_visible_scale;
        xml_text::read_float(element, "min_identify_scale", minScale);
        xml_text::read_float(element, "max_identify_scale", maxScale);
        for (const auto& group : drawing_version_groups_) {
            for (auto& entry : group->entries) {
                for (const auto& member : kOutputVersions) {
                    const boost::optional<DrawingVersion>& candidate = entry.second.*member.member;
                    if (candidate && candidate->name == name) {
                        entry.second.identify = std::make_pair(minScale, maxScale);
                        break;
                    }
                }
            }
        }
    });
}

void ViewSettingsSection::readSublayersByLayer(const XMLElement* layers)
{
    each_sublayer_group(layers, [&](const XMLElement* layer, const XMLElement*) {
        const std::size_t n = sublayer_descriptions_.size();
        SublayerDescription description;
        description.layer_name = xml_text::required_name(layer, "name");
        description.sublayer_name = std::to_wstring(n);
        description.group = drawing_version_groups_.at(n);
        description.heavy_loading = xml_text::flag(layer, "heavy_loading");
        sublayer_descriptions_.push_back(std::move(description));
    });
}

void ViewSettingsSection::readLayerGeneralizations(const XMLElement* project)
{
    float lastMinScale = 0;
    each(project->FirstChildElement("layer_generalizations"), "layer_generalization", [&](const XMLElement* element) {
        SublayerGeneralization generalization;
        each(element, "layer_group", [&](const XMLElement* groupElement) {
            std::vector<SublayerName> group;
            each(groupElement, "layer", [&](const XMLElement* layer) {
                const std::wstring name = xml_text::required_name(layer, "name");
                for (const SublayerDescription& description : sublayer_descriptions_)
                    if (description.layer_name == name)
                        group.push_back({description.layer_name, description.sublayer_name});
            });
            xml_text::read_float(groupElement, "min_visible_scale", lastMinScale);
            if (!generalization.groups.empty())
                generalization.min_visible_scales.push_back(lastMinScale);
            generalization.groups.push_back(std::move(group));
        });
        generalizations_.push_back(std::move(generalization));
    });
}

} // namespace tmrender
} // namespace tme
