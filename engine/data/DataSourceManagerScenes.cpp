// The data source manager's scene building: maps, city projects and sublayer parts.
#include "engine/data/DataSourceManagerImpl.h"

#include "engine/construction/CSceneRoot.h"
#include "engine/data/CityProject.h"
#include "engine/data/InvisibleSublayerRTree.h"
#include "engine/data/Map.h"
#include "engine/data/PartMappingSections.h"
#include "engine/data/ReferencesSection.h"
#include "engine/data/SectionProvider.h"
#include "engine/data/StaticSublayer.h"
#include "engine/data/StaticSublayerImpl.h"
#include "engine/data/SublayerGroupSwitcher.h"
#include "engine/data/TreeSection.h"
#include "engine/data/ViewSettings.h"
#include "engine/io/IReadFile.h"
#include "engine/style/CSymbolContainer.h"

#include <boost/bind/bind.hpp>
#include <boost/make_shared.hpp>

#include <limits>
#include <stdexcept>

namespace tme {
namespace tmrender {

using boost::placeholders::_1;
using boost::placeholders::_2;

namespace {

// The manager's transforms between map data and the scene: both the identity.
const float scene_identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// The identify tree of sublayer i: only sublayers of layers with originals can be identified.
boost::shared_ptr<InvisibleSublayerRTree> identify_tree(const DataProviderInfo& city, std::uint32_t i)
{
    const SectionProvider& sections = *city.section_provider;
    const ReferencesSection& references = *sections.getReferencesSection();
    const auto& record = references.sublayerAt(i);
    if (record.layer >= references.layerCount() || !references.layerAt(record.layer).with_original)
        return {};
    const std::int32_t identifyClass = identify_class_of(record.type);
    const auto trees = sections.getTreeSection();
    if (i >= trees->sublayer_count())
        return {};
    return boost::make_shared<InvisibleSublayerRTree>(i, identifyClass, city.read_file.get(),
                                                      sections.getGeometrySection(), trees->get_root(i), record.type);
}

// The whole of a read file: its size, then that many bytes and a terminating zero. Throws when
// the file does not give them all.
std::vector<unsigned char> read_whole(tml::IReadFile& stream, const std::string& operation)
{
    const std::int32_t size = stream.getSize();
    if (size < 0 || size == std::numeric_limits<std::int32_t>::max())
        throw std::runtime_error(operation + ": the stream has no valid size");
    std::vector<unsigned char> buffer(static_cast<std::size_t>(size) + 1, 0);
    if (size > 0 && stream.read(buffer.data(), size) != size)
        throw std::runtime_error(operation + ": the stream ends before its size");
    return buffer;
}

} // namespace

void DataSourceManager::Impl::build_scene(std::uint32_t sceneId, const UnknownSymbolHandler& handler)
{
    DataConsumerInfo& record = *scenes.at(sceneId);
    remove_registrations(0, sceneId, false);
    const ViewSettingsSection& section = *record.view_settings_section;
    const auto map = boost::make_shared<Map>(
        record.camera, &record.indoor_switcher, section.get_phases_2d(), section.get_phase_3d(),
        section.get_phases_screen(), cities.begin()->second->scene_root_handle,
        boost::bind(&DataSourceManager::on_loading_mode_change, &owner, sceneId, _1));
    record.map = map;
    maps[sceneId] = map;
    prepare_loading(sceneId);
    for (const auto& entry : cities)
        attach_city(entry.first, sceneId);
    report_unknown_symbols(record, handler);
    std::vector<SublayerId> drawable;
    for (const auto& flag : scene_states.at(sceneId).drawable)
        if (flag.second)
            drawable.push_back(flag.first);
    record.indoor_switcher.set_active_sublayers(drawable);
}

void DataSourceManager::Impl::prepare_loading(std::uint32_t sceneId)
{
    DataConsumerInfo& record = *scenes.at(sceneId);
    record.sublayer_trees.clear();
    record.view_settings.clear();
    for (const auto& entry : cities) {
        SceneCityTrees& trees = record.sublayer_trees[entry.first];
        const auto references = entry.second->section_provider->getReferencesSection();
        record.view_settings[entry.first] =
            boost::make_shared<ViewSettings>(record.view_settings_section, references);
        for (std::uint32_t i = 0; i < references->sublayerCount(); ++i) {
            const auto tree = this->trees.find(SublayerId(entry.first, i));
            trees.loading_trees.push_back(tree == this->trees.end() ? nullptr : tree->second);
            trees.identify_trees.push_back(identify_tree(*entry.second, i));
        }
    }
    rebuild_state(sceneId);
    register_with_loader(sceneId);
}

void DataSourceManager::Impl::report_unknown_symbols(const DataConsumerInfo& record,
                                                     const UnknownSymbolHandler& handler) const
{
    if (!handler || !record.view_settings_section)
        return;
    // The drawing versions name the symbols the scene draws with, one per level of detail.
    std::vector<UnknownSymbolRef> unknown;
    for (const auto& version : record.view_settings_section->get_drawing_versions())
        for (const DrawingVersionLod& lod : version.second.lods)
            if (!record.style || !record.style->get_symbol(lod.style))
                unknown.push_back({version.first, lod.style});
    if (!unknown.empty())
        handler(unknown);
}

void DataSourceManager::Impl::attach_city(std::uint32_t cityId, std::uint32_t sceneId)
{
    DataConsumerInfo& record = *scenes.at(sceneId);
    const auto settings = record.view_settings[cityId];
    const auto references = cities.at(cityId)->section_provider->getReferencesSection();
    std::vector<boost::shared_ptr<SublayerGroupSwitcher>> switchers(references->sublayerCount());
    if (settings) {
        for (const auto& generalization : settings->get_generalizations()) {
            if (generalization.groups.empty())
                continue;
            std::vector<float> firstMins, lastMaxes;
            for (std::uint32_t member : generalization.groups.front())
                firstMins.push_back(settings->get_sublayer_min_visible_scale(member, record.device_type));
            for (std::uint32_t member : generalization.groups.back())
                lastMaxes.push_back(settings->get_sublayer_max_visible_scale(member, record.device_type));
            const auto switcher = boost::make_shared<SublayerGroupSwitcher>(
                generalization.groups, generalization.min_visible_scales, firstMins, lastMaxes);
            for (const auto& level : generalization.groups)
                for (std::uint32_t member : level)
                    if (member < switchers.size())
                        switchers[member] = switcher;
        }
    }
    const ViewSettingsSection& section = *record.view_settings_section;
    const auto city = boost::make_shared<City>(
        cityId, record.map->getCamera(), scene_identity, scene_identity, section.get_phases_2d(),
        section.get_phase_3d(), section.get_phases_screen(),
        boost::bind(&DataSourceManager::on_camera_change, &owner, cityId, sceneId, _1, _2, record.device_type),
        boost::bind(&DataSourceManager::perform_synchronized_loading, &owner, sceneId));
    city_projects.push_back({cityId, sceneId, city});
    record.map->addProject(city, nullptr);
    const SceneCityTrees& trees = record.sublayer_trees[cityId];
    for (std::uint32_t i = 0; i < trees.loading_trees.size(); ++i)
        if (trees.loading_trees[i])
            make_part(cityId, sceneId, i, switchers);
}

void DataSourceManager::Impl::make_part(std::uint32_t cityId, std::uint32_t sceneId, std::uint32_t i,
                                        const std::vector<boost::shared_ptr<SublayerGroupSwitcher>>& switchers)
{
    DataConsumerInfo& record = *scenes.at(sceneId);
    const SectionProvider& sections = *cities.at(cityId)->section_provider;
    const auto references = sections.getReferencesSection();
    const auto settings = record.view_settings[cityId];
    const auto originals = sections.getOriginalToPartSection();
    const auto& sublayer = references->sublayerAt(i);
    const SceneCityTrees& trees = record.sublayer_trees[cityId];
    const DeviceType device = record.device_type;

    Sublayer::Inputs in;
    in.layerId = i;
    in.layerIndex = sublayer.layer;
    in.name = sublayer.name;
    in.hasModels = sublayer.layer < references->layerCount() && references->layerAt(sublayer.layer).with_original;
    if (originals)
        in.objectFilter = originals->original_id_range(i);
    in.device = device;
    in.reuseConstructionNodes = sceneId == main_scene;
    if (settings)
        if (const auto group = settings->get_sublayer_drawing_version_group(i))
            in.drawingVersions = *group;
    in.geometrySource = trees.loading_trees[i];
    in.invisibleTree = trees.identify_trees[i];
    const auto& invisible = scene_states.at(sceneId).invisible;
    const auto flag = invisible.find(SublayerId(cityId, i));
    in.invisible = flag != invisible.end() && flag->second;
    in.style = record.style;
    in.objectModelTable = record.object_model_table;
    in.minVisibleScale = settings ? settings->get_sublayer_min_visible_scale(i, device) : 0;
    in.maxVisibleScale = settings ? settings->get_sublayer_max_visible_scale(i, device) : 0;
    in.groupSwitcher = i < switchers.size() ? switchers[i] : nullptr;
    in.groupEnabledCallback = boost::bind(&DataSourceManager::on_sublayer_group_enabled, &owner, cityId, sceneId, i, _1);
    if (settings)
        in.visibility = [settings, i, device](float scale) -> std::uint32_t {
            return settings->get_sublayer_visibility(scale, scale, i, device) ? 1 : 0;
        };
    else
        in.visibility = [](float) -> std::uint32_t { return 0; };

    const auto part = boost::make_shared<Sublayer>(in);
    owner.get_city(cityId, sceneId)->addProjectPart(part, nullptr);
    parts.push_back({cityId, sceneId, sublayer.layer, i, part});
    record.indoor_switcher.add_sublayer(cityId, part);
}

void DataSourceManager::set_view_settings(std::uint32_t scene, const boost::shared_ptr<ViewSettings>& settings,
                                          const UnknownSymbolHandler& handler)
{
    DataConsumerInfo& record = impl_->scene(scene, "set_view_settings");
    if (!settings || !settings->get_section())
        throw std::invalid_argument("set_view_settings: no view settings");
    if (!record.camera)
        throw std::runtime_error("set_view_settings: scene has no camera");
    record.view_settings_section = settings->get_section();
    impl_->build_scene(scene, handler);
}

void DataSourceManager::rebuild_scene(std::uint32_t scene, const UnknownSymbolHandler& handler)
{
    const DataConsumerInfo& record = impl_->scene(scene, "rebuild_scene");
    if (!record.view_settings_section)
        throw std::runtime_error("rebuild_scene: scene has no view settings");
    if (!record.camera)
        throw std::runtime_error("rebuild_scene: scene has no camera");
    impl_->build_scene(scene, handler);
}

void DataSourceManager::set_style(std::uint32_t scene, const boost::shared_ptr<ISymbolContainer>& style,
                                  std::int32_t mode, const UnknownSymbolHandler& handler)
{
    DataConsumerInfo& record = impl_->scene(scene, "set_style");
    record.style = style;
    for (const PartRegistration& part : impl_->parts)
        if (part.scene == scene)
            part.part->impl().setStyle(style, mode != 0);
    const auto state = impl_->scene_states.find(scene);
    if (state != impl_->scene_states.end())
        impl_->compute_flags(record, state->second);
    impl_->request(impl_->loading_pass());
    impl_->report_unknown_symbols(record, handler);
}

boost::shared_ptr<ViewSettings> DataSourceManager::create_view_settings(tml::IReadFile* stream) const
{
    if (impl_->cities.empty())
        throw std::runtime_error("create_view_settings: data source is not found");
    const DataProviderInfo& first = *impl_->cities.begin()->second;
    const auto references = first.section_provider->getReferencesSection();
    boost::shared_ptr<ViewSettingsSection> section;
    if (first.scene_root_handle && first.scene_root_handle->viewSettingsSource() == 1) {
        section = first.section_provider->getViewSettingsSection();
        if (!section)
            throw std::runtime_error("create_view_settings: the city has no view settings");
    } else {
        if (!stream)
            throw std::invalid_argument("create_view_settings: no stream");
        section = boost::make_shared<ViewSettingsSection>(read_whole(*stream, "create_view_settings"));
    }
    return boost::make_shared<ViewSettings>(section, references);
}

void DataSourceManager::create_scene_with_view_settings(std::uint32_t scene, tml::IReadFile* stream)
{
    if (impl_->cities.empty())
        throw std::runtime_error("create_scene_with_view_settings: data source is not found");
    if (scene == 0 || impl_->scenes.count(scene))
        throw std::invalid_argument("create_scene_with_view_settings: the scene id is taken or 0");
    if (!stream)
        throw std::invalid_argument("create_scene_with_view_settings: no stream");
    auto info = boost::make_shared<DataConsumerInfo>();
    info->device_type = screen;
    info->is_main = true;
    info->view_settings_section =
        boost::make_shared<ViewSettingsSection>(read_whole(*stream, "create_scene_with_view_settings"));
    impl_->scenes.emplace(scene, info);
    impl_->prepare_loading(scene);
}

} // namespace tmrender
} // namespace tme
