// The data source manager's loading pass: what every scene needs of every sublayer.
#include "engine/data/DataSourceManagerImpl.h"

#include "engine/data/IndoorMappingSection.h"
#include "engine/data/Map.h"
#include "engine/data/PlanManager.h"
#include "engine/data/ReferencesSection.h"
#include "engine/data/SectionProvider.h"
#include "engine/data/SublayerRTree.h"
#include "engine/data/ViewSettings.h"
#include "engine/style/CSymbolContainer.h"
#include "engine/symbols/SymbolKinds.h"

#include <boost/make_shared.hpp>

#include <set>
#include <stdexcept>

namespace tme {
namespace tmrender {

namespace {

bool is_label_type(std::uint32_t type)
{
    return type == text || type == poi || type == poi_with_text;
}

bool flag_of(const std::map<SublayerId, bool>& flags, const SublayerId& key)
{
    const auto found = flags.find(key);
    return found != flags.end() && found->second;
}

// Whether the scene wants the sublayer at the scale: near for loading, the wider scale range
// for keeping.
bool sublayer_wanted(const SceneLoadingState& state, const SublayerId& key, const ViewSettings& settings, bool near)
{
    const float s = state.scale;
    const bool visible = near ? settings.get_sublayer_visibility(s, s, key.sublayer, state.device_type)
                              : settings.get_sublayer_visibility(s * 0.5f, s * 2.0f, key.sublayer, state.device_type);
    const bool heldBack = state.loading_mode && near && settings.is_sublayer_heavy_loading(key.sublayer);
    return !heldBack && visible && flag_of(state.group_enabled, key) && flag_of(state.drawable, key) &&
           !flag_of(state.invisible, key);
}

bool is_indoor(const IndoorMappingSection* indoor, std::uint32_t sublayer)
{
    return indoor && (indoor->is_ordinal_sublayer(sublayer) || indoor->is_plan_sublayer(sublayer));
}

// Whether every symbol the drawing version names is missing from the style or invisible.
bool drawing_is_invisible(const ISymbolContainer* style, const DrawingVersionGroup::Entry& entry)
{
    if (!style)
        return false;
    if (!entry.drawing_version)
        return true;
    for (const DrawingVersionLod& lod : entry.drawing_version->lods) {
        const auto symbol = style->get_symbol(lod.style);
        if (symbol && !dynamic_cast<const InvisibleSymbol*>(symbol.get()))
            return false;
    }
    return true;
}

} // namespace

void DataSourceManager::Impl::request(const LoadingParamsPtr& params)
{
    loader->set_loading_params(params);
}

LoadingParamsPtr DataSourceManager::Impl::loading_pass()
{
    auto table = boost::make_shared<LoadingParams>();
    std::map<std::uint32_t, std::vector<bool>> ordinalBits;
    for (auto& entry : scene_states) {
        const std::uint32_t sceneId = entry.first;
        SceneLoadingState& state = entry.second;
        if (!state.camera_known)
            continue;
        const auto record = scenes.find(sceneId);
        for (const auto& flag : state.drawable) {
            const SublayerId& key = flag.first;
            const auto cityRecord = cities.find(key.data_source);
            if (cityRecord == cities.end())
                continue;
            const SectionProvider& sections = *cityRecord->second->section_provider;
            LoadingParamItem& item = (*table)[key][sceneId];
            item = LoadingParamItem();
            const auto references = sections.getReferencesSection();
            if (state.labeling_loading_mode && key.sublayer < references->sublayerCount() &&
                !is_label_type(references->sublayerType(key.sublayer)))
                continue;
            const ViewSettings* viewSettings = nullptr;
            if (record != scenes.end()) {
                const auto settings = record->second->view_settings.find(key.data_source);
                if (settings != record->second->view_settings.end())
                    viewSettings = settings->second.get();
            }
            if (!viewSettings)
                continue;
            item.load = sublayer_wanted(state, key, *viewSettings, true);
            item.keep = sublayer_wanted(state, key, *viewSettings, false);
            fill_item_rects(state.view, state.loading_mode, state.previous_centre, item);
            const auto indoor = sections.getIndoorSection();
            if (is_indoor(indoor.get(), key.sublayer) && state.requested_plan) {
                item.has_plan = true;
                item.plan = *state.requested_plan;
            }
            if (!indoor || !item.load)
                continue;
            if (const auto ordinal = indoor->get_sublayer_kind(key.sublayer)) {
                std::vector<bool>& bits = ordinalBits[key.data_source];
                if (bits.empty())
                    bits.assign(indoor->kind_count(), false);
                if (*ordinal < bits.size())
                    bits[*ordinal] = true;
            }
        }
        state.previous_centre = state.loading_mode ? boost::make_optional(view_centre(state.view)) : boost::none;
    }

    // Indoor post-pass: within a scene, once one indoor sublayer of a kind (master or detail) is
    // loaded, every indoor sublayer of that kind whose ordinal is in use is loaded and kept.
    struct Category
    {
        std::set<std::uint32_t> scenes;
        std::map<std::uint32_t, std::vector<LoadingParamItem*>> pending;
    };
    Category master, detail;
    for (auto& sublayer : *table) {
        const SublayerId& key = sublayer.first;
        const auto bits = ordinalBits.find(key.data_source);
        if (bits == ordinalBits.end())
            continue;
        const auto indoor = cities.at(key.data_source)->section_provider->getIndoorSection();
        const auto ordinal = indoor->get_sublayer_kind(key.sublayer);
        if (!ordinal || *ordinal >= bits->second.size() || !bits->second[*ordinal])
            continue;
        Category& category = indoor->is_plan_sublayer(key.sublayer) ? master : detail;
        for (auto& item : sublayer.second) {
            const std::uint32_t sceneId = item.first;
            if (item.second.load) {
                if (category.scenes.insert(sceneId).second) {
                    for (LoadingParamItem* pending : category.pending[sceneId])
                        pending->load = pending->keep = true;
                    category.pending[sceneId].clear();
                }
            } else if (category.scenes.count(sceneId)) {
                item.second.load = item.second.keep = true;
            } else {
                category.pending[sceneId].push_back(&item.second);
            }
        }
    }
    for (const auto& entry : scene_states) {
        if (!entry.second.camera_known)
            continue;
        const auto record = scenes.find(entry.first);
        if (record == scenes.end())
            continue;
        if (entry.second.plan_absent)
            record->second->indoor_switcher.disable_plan_modes();
        else
            record->second->indoor_switcher.set_plan_modes(master.scenes.count(entry.first) != 0,
                                                           detail.scenes.count(entry.first) != 0);
    }
    loading_params = table;
    return table;
}

void DataSourceManager::Impl::compute_flags(const DataConsumerInfo& record, SceneLoadingState& state) const
{
    for (auto& flag : state.drawable) {
        const SublayerId& key = flag.first;
        bool drawable = false, invisible = false;
        const auto settings = record.view_settings.find(key.data_source);
        const auto group = settings == record.view_settings.end() || !settings->second
                               ? boost::shared_ptr<DrawingVersionGroup>()
                               : settings->second->get_sublayer_drawing_version_group(key.sublayer);
        if (group) {
            const auto entry = group->entries.find(state.device_type);
            if (entry != group->entries.end() &&
                (entry->second.drawing_version || entry->second.model_drawing_version)) {
                drawable = true;
                invisible = drawing_is_invisible(record.style.get(), entry->second);
            }
        }
        flag.second = drawable;
        state.invisible[key] = invisible;
    }
}

void DataSourceManager::Impl::rebuild_state(std::uint32_t sceneId)
{
    const DataConsumerInfo& record = *scenes.at(sceneId);
    SceneLoadingState state;
    state.device_type = record.device_type;
    for (const auto& city : record.sublayer_trees)
        for (std::uint32_t i = 0; i < city.second.loading_trees.size(); ++i)
            if (city.second.loading_trees[i]) {
                const SublayerId key(city.first, i);
                state.group_enabled[key] = true;
                state.drawable[key] = false;
                state.invisible[key] = false;
            }
    compute_flags(record, state);
    const auto previous = scene_states.find(sceneId);
    if (previous != scene_states.end()) {
        state.camera_known = previous->second.camera_known;
        state.view = previous->second.view;
        state.scale = previous->second.scale;
    }
    scene_states[sceneId] = state;
}

void DataSourceManager::Impl::register_with_loader(std::uint32_t sceneId)
{
    DataConsumerInfo& record = *scenes.at(sceneId);
    for (const auto& entry : cities) {
        const std::uint32_t cityId = entry.first;
        const SectionProvider& sections = *entry.second->section_provider;
        const auto references = sections.getReferencesSection();
        const SceneCityTrees& trees = record.sublayer_trees[cityId];
        const auto settings = record.view_settings[cityId];
        std::list<LoadingSublayerRecord> sublayers;
        for (std::uint32_t i = 0; i < trees.loading_trees.size(); ++i) {
            const auto& tree = trees.loading_trees[i];
            if (!tree)
                continue;
            const std::int32_t priority = settings ? settings->get_sublayer_loading_priority(i) : 0;
            sublayers.emplace_back(tree->sublayer_id(), tree, static_cast<std::uint32_t>(priority));
        }
        std::vector<std::uint32_t> types;
        for (std::uint32_t i = 0; i < references->sublayerCount(); ++i)
            types.push_back(references->sublayerType(i));
        const LoadingParamsPtr params = loading_pass();
        loader->add_data_source(cityId, sceneId, entry.second->read_file.get(), sections.getGeometrySection(),
                                sections.getIndoorSection(), types, sublayers, params);
    }
}

void DataSourceManager::on_camera_change(std::uint32_t, std::uint32_t scene, const tmmath::trapezium<tmmath::hardfloat::real32_t>& view, float scale,
                                         DeviceType)
{
    const auto state = impl_->scene_states.find(scene);
    if (state == impl_->scene_states.end())
        throw std::runtime_error("on_camera_change: scene is not registered");
    state->second.view = view;
    state->second.scale = scale;
    state->second.camera_known = true;
    impl_->request(impl_->loading_pass());
}

void DataSourceManager::on_loading_mode_change(std::uint32_t scene, bool loading)
{
    const auto state = impl_->scene_states.find(scene);
    if (state == impl_->scene_states.end() || !state->second.camera_known)
        throw std::runtime_error("on_loading_mode_change: scene is not registered");
    state->second.loading_mode = loading;
    impl_->request(impl_->loading_pass());
}

void DataSourceManager::on_sublayer_group_enabled(std::uint32_t city, std::uint32_t scene, std::uint32_t sublayer,
                                                  bool enabled)
{
    const auto state = impl_->scene_states.find(scene);
    if (state == impl_->scene_states.end() || !state->second.camera_known)
        throw std::runtime_error("on_sublayer_group_enabled: scene is not registered");
    const auto flag = state->second.group_enabled.find(SublayerId(city, sublayer));
    if (flag == state->second.group_enabled.end())
        throw std::runtime_error("on_sublayer_group_enabled: city is not loaded");
    flag->second = enabled;
    impl_->request(impl_->loading_pass());
}

void DataSourceManager::on_plan_changed(std::uint32_t scene)
{
    const auto state = impl_->scene_states.find(scene);
    if (state == impl_->scene_states.end())
        throw std::runtime_error("on_plan_changed: scene is not registered");
    const boost::optional<PlanID> plan = impl_->plan_manager->get_plan(scene);
    impl_->scenes.at(scene)->indoor_switcher.set_requested_plan(plan);
    const bool absent = impl_->plan_manager->is_scene_absent(scene);
    SceneLoadingState& s = state->second;
    if (plan == s.requested_plan && absent == s.plan_absent)
        return;
    s.requested_plan = plan;
    s.plan_absent = absent;
    impl_->request(impl_->loading_pass());
}

void DataSourceManager::set_labeling_loading_mode(std::uint32_t scene, bool labeling)
{
    const auto state = impl_->scene_states.find(scene);
    if (state == impl_->scene_states.end())
        throw std::runtime_error("set_labeling_loading_mode: scene is not registered");
    state->second.labeling_loading_mode = labeling;
}

void DataSourceManager::perform_synchronized_loading(std::uint32_t scene)
{
    impl_->scene(scene, "perform_synchronized_loading");
    impl_->loader->perform_synchronized_loading(scene);
}

void DataSourceManager::refresh()
{
    for (auto& entry : impl_->scene_states) {
        const auto record = impl_->scenes.find(entry.first);
        if (record != impl_->scenes.end())
            impl_->compute_flags(*record->second, entry.second);
    }
    impl_->request(impl_->loading_pass());
    for (const auto& map : impl_->maps)
        if (map.second)
            map.second->refreshProjects();
}

void DataSourceManager::purge_out_of_view()
{
    const LoadingParamsPtr pass = impl_->loading_pass();
    auto table = boost::make_shared<LoadingParams>(*pass);
    for (auto& sublayer : *table)
        for (auto& item : sublayer.second) {
            item.second.keep_rect = item.second.view_rect;
            item.second.keep = item.second.load;
        }
    impl_->loading_params = table;
    impl_->request(table);
    for (const auto& map : impl_->maps)
        map.second->purgeOutOfViewNodes();
}

LoadingParamsPtr DataSourceManager::loading_params() const
{
    return impl_->loading_params;
}

} // namespace tmrender
} // namespace tme
