#include "engine/data/ViewSettings.h"

#include "engine/data/ReferencesSection.h"

namespace tme {
namespace tmrender {

ViewSettings::ViewSettings(const boost::shared_ptr<ViewSettingsSection>& section,
                           const boost::shared_ptr<ReferencesSection>& references)
    : section_(section), references_(references), present_sublayers_(references->sublayerCount())
{
    for (const SublayerDescription& description : section_->get_sublayer_descriptions()) {
        const auto index = resolve(description.layer_name, description.sublayer_name);
        if (index)
            present_sublayers_[*index] =
                PresentSublayerDescription{description.group, description.loading_priority, description.heavy_loading};
    }
    for (const SublayerGeneralization& source : section_->get_sublayer_generalizations()) {
        Generalization generalization;
        for (const auto& group : source.groups) {
            std::vector<std::uint32_t> indexes;
            for (const SublayerName& name : group)
                if (const auto index = resolve(name.layer_name, name.sublayer_name))
                    indexes.push_back(*index);
            generalization.groups.push_back(std::move(indexes));
        }
        generalization.min_visible_scales = source.min_visible_scales;
        generalizations_.push_back(std::move(generalization));
    }
    for (std::uint32_t i = 0; i < present_sublayers_.size(); ++i) {
        if (!present_sublayers_[i])
            continue;
        for (const auto& entry : present_sublayers_[i]->group->entries) {
            SublayerVisibility range;
            const auto& version = entry.second.drawing_version;
            if (version) {
                // A drawing version without lods has no lower bound.
                range.min_visible_scale = version->lods.empty() ? 0 : version->lods.front().min_visible_scale;
                range.max_visible_scale = version->max_visible_scale;
            }
            visibility_[i][entry.first] = range;
        }
    }
}

boost::optional<std::uint32_t> ViewSettings::resolve(const std::wstring& layer, const std::wstring& sublayer) const
{
    const auto layerIndex = references_->findLayer(layer);
    if (!layerIndex)
        return boost::none;
    return references_->findSublayer(*layerIndex, sublayer);
}

boost::shared_ptr<DrawingVersionGroup> ViewSettings::get_drawing_version_group(const std::wstring& name) const
{
    return section_->find_drawing_version_group(name);
}

const ViewSettings::PresentSublayerDescription* ViewSettings::present(std::uint32_t sublayer) const
{
    if (sublayer >= present_sublayers_.size() || !present_sublayers_[sublayer])
        return nullptr;
    return &*present_sublayers_[sublayer];
}

boost::shared_ptr<DrawingVersionGroup> ViewSettings::get_sublayer_drawing_version_group(std::uint32_t sublayer) const
{
    const PresentSublayerDescription* slot = present(sublayer);
    return slot ? slot->group : boost::shared_ptr<DrawingVersionGroup>();
}

std::int32_t ViewSettings::get_sublayer_loading_priority(std::uint32_t sublayer) const
{
    const PresentSublayerDescription* slot = present(sublayer);
    return slot ? slot->loading_priority : 0;
}

bool ViewSettings::is_sublayer_heavy_loading(std::uint32_t sublayer) const
{
    const PresentSublayerDescription* slot = present(sublayer);
    return slot && slot->heavy_loading;
}

void ViewSettings::add_drawing_version_group(const DrawingVersionGroup& group)
{
    section_->add_drawing_version_group(group);
}

boost::optional<float> ViewSettings::get_3d_max_visible_scale(DeviceType device) const
{
    return section_->get_3d_max_visible_scale(device);
}

bool ViewSettings::get_sublayer_visibility(float lo, float hi, unsigned int sublayer, DeviceType device) const
{
    const auto entry = visibility_.find(sublayer);
    if (entry == visibility_.end())
        return false;
    const auto range = entry->second.find(device);
    if (range == entry->second.end())
        return true;
    const float min = range->second.min_visible_scale;
    const float max = range->second.max_visible_scale;
    if (max != 0 && !(lo <= max))
        return false;
    if (min != 0)
        return hi >= min;
    return true;
}

float ViewSettings::get_sublayer_min_visible_scale(std::uint32_t sublayer, DeviceType device) const
{
    const auto entry = visibility_.find(sublayer);
    if (entry == visibility_.end())
        return 0;
    const auto range = entry->second.find(device);
    return range == entry->second.end() ? 0 : range->second.min_visible_scale;
}

float ViewSettings::get_sublayer_max_visible_scale(std::uint32_t sublayer, DeviceType device) const
{
    const auto entry = visibility_.find(sublayer);
    if (entry == visibility_.end())
        return -1;
    const auto range = entry->second.find(device);
    return range == entry->second.end() ? -1 : range->second.max_visible_scale;
}

} // namespace tmrender
} // namespace tme
