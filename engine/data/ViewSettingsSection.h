#pragma once

#include "engine/data/DeviceType.h"

#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace MapDataVersion {
class IMapVersion;
}

namespace tinyxml2 {
class XMLElement;
}

namespace tme {
namespace tmrender {

struct DrawingVersionLod
{
    std::wstring phase;
    std::wstring style;
    float min_visible_scale = 0;
    bool heavy_drawing = false;
};

struct DrawingVersion
{
    float max_visible_scale = 0;
    std::wstring name;
    std::vector<DrawingVersionLod> lods;
};

// Which drawing versions draw a sublayer on each device type. Held by shared pointer.
struct DrawingVersionGroup
{
    struct Entry
    {
        boost::optional<DrawingVersion> drawing_version;
        boost::optional<DrawingVersion> selection_drawing_version;
        boost::optional<DrawingVersion> model_drawing_version;
        boost::optional<DrawingVersion> selection_model_drawing_version;
        // min and max identify scale; none: not identifiable on the device.
        boost::optional<std::pair<float, float>> identify;
    };
    std::wstring name;
    std::map<DeviceType, Entry> entries;
};

struct SublayerDescription
{
    std::wstring layer_name;
    std::wstring sublayer_name;
    boost::shared_ptr<DrawingVersionGroup> group;
    std::int32_t loading_priority = 0;
    bool heavy_loading = false;
};

struct SublayerName
{
    std::wstring layer_name;
    std::wstring sublayer_name;
};

struct SublayerGeneralization
{
    std::vector<std::vector<SublayerName>> groups;
    std::vector<float> min_visible_scales;
};

// How a map data block's content is drawn: phases, drawing versions and their groups, the
// sublayers' descriptions and the generalization lists. Filled by its constructor; afterwards
// it changes only through add_drawing_version_group. No lock of its own.
class ViewSettingsSection
{
public:
    // The "view_settings" document; `text` ends with a zero byte. Throws std::runtime_error for
    // text that is not zero-terminated or not XML, a missing root or required element, or a
    // missing required attribute.
    explicit ViewSettingsSection(const std::vector<unsigned char>& text);
    // The view settings inside the references text of format major version 1; empty for any
    // other version.
    ViewSettingsSection(const std::vector<unsigned char>& text, const MapDataVersion::IMapVersion& version);

    const std::vector<std::wstring>& get_phases_2d() const { return phases_2d_; }
    const std::wstring& get_phase_3d() const { return phase_3d_; }
    const std::vector<std::wstring>& get_phases_screen() const { return phases_screen_; }
    const std::map<std::wstring, DrawingVersion>& get_drawing_versions() const { return drawing_versions_; }
    const std::vector<SublayerDescription>& get_sublayer_descriptions() const { return sublayer_descriptions_; }
    const std::vector<SublayerGeneralization>& get_sublayer_generalizations() const { return generalizations_; }
    const std::vector<boost::shared_ptr<DrawingVersionGroup>>& get_drawing_version_groups() const
    {
        return drawing_version_groups_;
    }

    // The first group of that name; empty when none has it.
    boost::shared_ptr<DrawingVersionGroup> find_drawing_version_group(const std::wstring& name) const;
    // Gives every group of that name (other than `group` itself) the entries of `group`; when no
    // group has the name, appends a copy of it.
    void add_drawing_version_group(const DrawingVersionGroup& group);
    // The scale up to which some group draws in the 3D phase on the device; 0 for no bound;
    // none when no group draws in it.
    boost::optional<float> get_3d_max_visible_scale(DeviceType device) const;

private:
    void readPhases(const tinyxml2::XMLElement* container);
    void readDrawingVersions(const tinyxml2::XMLElement* container);
    void readGroups(const tinyxml2::XMLElement* container);
    void readSublayers(const tinyxml2::XMLElement* container);
    void readGeneralizations(const tinyxml2::XMLElement* container);
    // The references layout.
    void readHeavyDrawing(const tinyxml2::XMLElement* layers);
    void readGroupsBySublayerGroup(const tinyxml2::XMLElement* layers);
    void readIdentification(const tinyxml2::XMLElement* project);
    void readSublayersByLayer(const tinyxml2::XMLElement* layers);
    void readLayerGeneralizations(const tinyxml2::XMLElement* project);
    DrawingVersion readLods(const tinyxml2::XMLElement* element, const char* lodName, float& lastMinScale);
    DrawingVersion& drawingVersionCreating(const std::wstring& name);

    std::vector<std::wstring> phases_2d_;
    std::wstring phase_3d_;
    std::vector<std::wstring> phases_screen_;
    std::map<std::wstring, DrawingVersion> drawing_versions_;
    std::vector<boost::shared_ptr<DrawingVersionGroup>> drawing_version_groups_;
    std::vector<SublayerDescription> sublayer_descriptions_;
    std::vector<SublayerGeneralization> generalizations_;
};

} // namespace tmrender
} // namespace tme
