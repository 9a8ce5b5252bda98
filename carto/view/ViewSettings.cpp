#include "carto/view/ViewSettings.h"

#include "carto/view/BuiltinDrawingVersions.h"
#include "carto/view/Carto.h"

#include "engine/data/ViewSettings.h"
#include "engine/data/ViewSettingsSection.h"
#include "engine/data/XmlText.h"

#include <tinyxml2.h>

#include <map>
#include <stdexcept>

namespace Carto {

namespace {

namespace tr = tme::tmrender;
namespace xml = tme::tmrender::xml_text;
using tinyxml2::XMLElement;

DrawingVersion to_carto_drawing_version(const tr::DrawingVersion& version)
{
    DrawingVersion result;
    result.max_visible_scale = version.max_visible_scale;
    for (const tr::DrawingVersionLod& lod : version.lods)
        result.lods.push_back({lod.phase, lod.style, lod.min_visible_scale, lod.heavy_drawing});
    return result;
}

tr::DrawingVersion to_tme_drawing_version(const DrawingVersion& version)
{
    tr::DrawingVersion result;
    result.max_visible_scale = version.max_visible_scale;
    for (const DrawingVersion::Lod& lod : version.lods)
        result.lods.push_back({lod.phase, lod.style, lod.min_visible_scale, lod.heavy_drawing});
    return result;
}

template <typename To, typename From, typename Convert>
boost::optional<To> convert_optional(const boost::optional<From>& from, Convert convert)
{
    return from ? boost::optional<To>(convert(*from)) : boost::none;
}

// The versions of a built-in text by name; a name that comes twice keeps its first version.
std::map<std::wstring, tr::DrawingVersion> read_drawing_versions(const XMLElement* root)
{
    std::map<std::wstring, tr::DrawingVersion> versions;
    xml::each(root->FirstChildElement("drawing_versions"), "drawing_version", [&](const XMLElement* element) {
        tr::DrawingVersion version;
        version.name = xml::required_name(element, "name");
        xml::read_float(element, "max_visible_scale", version.max_visible_scale);
        xml::each(element, "lod", [&](const XMLElement* lodElement) {
            tr::DrawingVersionLod lod;
            lod.phase = xml::required_name(lodElement, "phase");
            lod.style = xml::required_name(lodElement, "style");
            xml::read_float(lodElement, "min_visible_scale", lod.min_visible_scale);
            version.lods.push_back(lod);
        });
        versions.emplace(version.name, version);
    });
    return versions;
}

boost::optional<tr::DrawingVersion> named_version(const std::map<std::wstring, tr::DrawingVersion>& versions,
                                                  const XMLElement* entry, const char* attribute)
{
    const char* name = entry->Attribute(attribute);
    if (!name)
        return boost::none;
    const auto found = versions.find(xml::wide(name));
    if (found == versions.end())
        return boost::none;
    return found->second;
}

} // namespace

tme::tmrender::DeviceType to_tme_device_type(std::int32_t device)
{
    return device == Printer ? tr::printer : tr::screen;
}

DeviceType to_carto_device_type(tme::tmrender::DeviceType device)
{
    return device == tr::printer ? Printer : Screen;
}

tr::DrawingVersionGroup parse_drawing_version_group(const std::string& text)
{
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS)
        throw std::runtime_error("View settings text is not XML");
    const XMLElement* root = document.FirstChildElement("view_settings");
    if (!root)
        throw std::runtime_error("View settings text has no \"view_settings\" element");
    const auto versions = read_drawing_versions(root);
    const XMLElement* groupElement =
        xml::required_child(xml::required_child(root, "drawing_version_groups", "View settings"),
                            "drawing_version_group", "View settings");
    tr::DrawingVersionGroup group;
    group.name = xml::required_name(groupElement, "name");
    xml::each(groupElement, "entry", [&](const XMLElement* entryElement) {
        const char* device = entryElement->Attribute("device_type");
        if (!device)
            throw std::runtime_error("Element \"entry\" has no \"device_type\" attribute");
        tr::DrawingVersionGroup::Entry entry;
        if (xml::flag(entryElement, "identifiable")) {
            std::pair<float, float> scales(0.0f, 0.0f);
            xml::read_float(entryElement, "min_identify_scale", scales.first);
            xml::read_float(entryElement, "max_identify_scale", scales.second);
            entry.identify = scales;
        }
        entry.drawing_version = named_version(versions, entryElement, "drawing_version");
        entry.selection_drawing_version = named_version(versions, entryElement, "selection_drawing_version");
        group.entries.emplace(std::string(device) == "screen" ? tr::screen : tr::printer, entry);
    });
    return group;
}

DrawingVersionGroup to_carto_drawing_version_group(const tr::DrawingVersionGroup& group)
{
    DrawingVersionGroup result;
    for (const auto& device : group.entries) {
        const tr::DrawingVersionGroup::Entry& from = device.second;
        DrawingVersionEntry entry;
        entry.drawing_version = convert_optional<DrawingVersion>(from.drawing_version, to_carto_drawing_version);
        entry.selection_drawing_version =
            convert_optional<DrawingVersion>(from.selection_drawing_version, to_carto_drawing_version);
        entry.model_drawing_version = convert_optional<DrawingVersion>(from.model_drawing_version, to_carto_drawing_version);
        entry.selection_model_drawing_version =
            convert_optional<DrawingVersion>(from.selection_model_drawing_version, to_carto_drawing_version);
        if (from.identify)
            entry.identify_scales = ScaleRange{from.identify->first, from.identify->second};
        result.emplace(to_carto_device_type(device.first), entry);
    }
    return result;
}

tr::DrawingVersionGroup to_tme_drawing_version_group(const std::wstring& name, const DrawingVersionGroup& group)
{
    tr::DrawingVersionGroup result;
    result.name = name;
    for (const auto& device : group) {
        const DrawingVersionEntry& from = device.second;
        tr::DrawingVersionGroup::Entry entry;
        entry.drawing_version = convert_optional<tr::DrawingVersion>(from.drawing_version, to_tme_drawing_version);
        entry.selection_drawing_version =
            convert_optional<tr::DrawingVersion>(from.selection_drawing_version, to_tme_drawing_version);
        entry.model_drawing_version = convert_optional<tr::DrawingVersion>(from.model_drawing_version, to_tme_drawing_version);
        entry.selection_model_drawing_version =
            convert_optional<tr::DrawingVersion>(from.selection_model_drawing_version, to_tme_drawing_version);
        if (from.identify_scales)
            entry.identify = std::make_pair(from.identify_scales->min, from.identify_scales->max);
        result.entries.emplace(to_tme_device_type(device.first), entry);
    }
    return result;
}

class ViewSettings::Impl : public IViewSettingsPrivate
{
public:
    void set_engine_view_settings(const boost::shared_ptr<tr::IViewSettings>& settings) override { engine_ = settings; }
    boost::shared_ptr<tr::IViewSettings> engine_view_settings() const override { return engine_; }

    boost::optional<DrawingVersionGroup> get_drawing_version_group(const std::wstring& name) const
    {
        if (!engine_)
            return boost::none;
        const boost::shared_ptr<tr::DrawingVersionGroup> group = engine_->get_drawing_version_group(name);
        if (!group)
            return boost::none;
        return to_carto_drawing_version_group(*group);
    }
    void set_drawing_version_group(const std::wstring& name, const DrawingVersionGroup& group)
    {
        if (engine_)
            engine_->add_drawing_version_group(to_tme_drawing_version_group(name, group));
    }
    // Parses and adds each group the engine's settings do not have yet.
    void add_builtin_groups(const std::vector<BuiltinDrawingVersionGroup>& groups)
    {
        if (!engine_)
            return;
        for (const BuiltinDrawingVersionGroup& builtin : groups)
            if (!engine_->get_drawing_version_group(xml::wide(builtin.name.c_str())))
                engine_->add_drawing_version_group(parse_drawing_version_group(builtin.text));
    }

private:
    boost::shared_ptr<tr::IViewSettings> engine_; // may be empty
};

ViewSettings::ViewSettings(ICarto& carto, tme::tml::IReadFile* file)
    : ViewSettings(carto.impl()->create_view_settings(file))
{
}

ViewSettings::ViewSettings(const boost::shared_ptr<tr::IViewSettings>& engine)
    : impl_(new Impl)
{
    impl_->set_engine_view_settings(engine);
    impl_->add_builtin_groups(builtin_printable_groups());
    impl_->add_builtin_groups(builtin_selectable_groups());
}

ViewSettings::~ViewSettings() = default;

boost::optional<DrawingVersionGroup> ViewSettings::get_drawing_version_group(const std::wstring& name) const
{
    return impl_->get_drawing_version_group(name);
}

void ViewSettings::set_drawing_version_group(const std::wstring& name, const DrawingVersionGroup& group)
{
    impl_->set_drawing_version_group(name, group);
}

IViewSettingsPrivate* ViewSettings::impl()
{
    return impl_.get();
}

} // namespace Carto
