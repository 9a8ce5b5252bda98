#pragma once

#include "engine/data/ViewSettingsSection.h"

#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <vector>

namespace tme {
namespace tmrender {

class ReferencesSection;

class IViewSettings
{
public:
    virtual ~IViewSettings() = default;
    virtual boost::shared_ptr<DrawingVersionGroup> get_drawing_version_group(const std::wstring& name) const = 0;
    virtual boost::shared_ptr<DrawingVersionGroup> get_sublayer_drawing_version_group(std::uint32_t sublayer) const = 0;
    virtual void add_drawing_version_group(const DrawingVersionGroup& group) = 0;
    virtual boost::optional<float> get_3d_max_visible_scale(DeviceType device) const = 0;
};

// The view settings of one map data block resolved to sublayer indexes: visibility by scale
// and device, drawing version groups, loading priorities and generalizations. Names are
// matched once, at construction; a sublayer index that is not present (or out of range) gets
// the answers of a sublayer the settings do not describe. No lock of its own.
class ViewSettings : public IViewSettings
{
public:
    struct PresentSublayerDescription
    {
        boost::shared_ptr<DrawingVersionGroup> group;
        std::int32_t loading_priority = 0;
        bool heavy_loading = false;
    };
    struct SublayerVisibility
    {
        float min_visible_scale = 0;
        float max_visible_scale = 0;
    };
    struct Generalization
    {
        std::vector<std::vector<std::uint32_t>> groups;
        std::vector<float> min_visible_scales;
    };

    ViewSettings(const boost::shared_ptr<ViewSettingsSection>& section,
                 const boost::shared_ptr<ReferencesSection>& references);

    boost::shared_ptr<DrawingVersionGroup> get_drawing_version_group(const std::wstring& name) const override;
    boost::shared_ptr<DrawingVersionGroup> get_sublayer_drawing_version_group(std::uint32_t sublayer) const override;
    void add_drawing_version_group(const DrawingVersionGroup& group) override;
    boost::optional<float> get_3d_max_visible_scale(DeviceType device) const override;

    // Whether the sublayer is shown anywhere between the scales lo and hi (bounds of 0 open).
    bool get_sublayer_visibility(float lo, float hi, unsigned int sublayer, DeviceType device) const;
    float get_sublayer_min_visible_scale(std::uint32_t sublayer, DeviceType device) const;
    float get_sublayer_max_visible_scale(std::uint32_t sublayer, DeviceType device) const;
    const std::vector<Generalization>& get_generalizations() const { return generalizations_; }
    const boost::shared_ptr<ViewSettingsSection>& get_section() const { return section_; }
    const boost::shared_ptr<ReferencesSection>& get_references() const { return references_; }
    // 0 and false for a sublayer that is not present.
    std::int32_t get_sublayer_loading_priority(std::uint32_t sublayer) const;
    bool is_sublayer_heavy_loading(std::uint32_t sublayer) const;

private:
    const PresentSublayerDescription* present(std::uint32_t sublayer) const;
    boost::optional<std::uint32_t> resolve(const std::wstring& layer, const std::wstring& sublayer) const;

    boost::shared_ptr<ViewSettingsSection> section_;
    boost::shared_ptr<ReferencesSection> references_;
    std::vector<boost::optional<PresentSublayerDescription>> present_sublayers_;
    std::vector<Generalization> generalizations_;
    std::map<std::uint32_t, std::map<DeviceType, SublayerVisibility>> visibility_;
};

} // namespace tmrender
} // namespace tme
