#include "engine/data/DataSourceManagerImpl.h"

#include "engine/construction/CSceneRoot.h"
#include "engine/construction/RTreeNode.h"
#include "engine/data/CityProject.h"
#include "engine/data/IndoorMappingSection.h"
#include "engine/data/Map.h"
#include "engine/data/PlanManager.h"
#include "engine/data/ReferencesSection.h"
#include "engine/data/SectionProvider.h"
#include "engine/data/StaticSublayer.h"
#include "engine/data/StaticSublayerImpl.h"
#include "engine/data/SublayerRTree.h"
#include "engine/data/SublayerRTreeWithPlans.h"
#include "engine/data/TreeSection.h"
#include "engine/data/ViewSettings.h"
#include "engine/io/IReadFile.h"

#include <boost/bind/bind.hpp>
#include <boost/make_shared.hpp>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace tme {
namespace tmrender {

using boost::placeholders::_1;

namespace {

ReadFileRef holdFile(tml::IReadFile* file)
{
    return ReadFileRef(file, [](tml::IReadFile* f) {
        if (f)
            f->releaseReference();
    });
}

DataSourceBounds bounds_of(const SectionProvider& provider)
{
    DataSourceBounds b;
    const auto trees = provider.getTreeSection();
    for (std::uint32_t i = 0; i < trees->sublayer_count(); ++i)
        if (const auto root = trees->get_root(i))
            b.add_root(*root);
    return b;
}

// The smallest number above `last` that is not 0 and not a key of `used`.
template <typename Map>
std::uint32_t next_id(std::uint32_t& last, const Map& used)
{
    do
        ++last;
    while (last == 0 || used.count(last));
    return last;
}

} // namespace

DataConsumerInfo& DataSourceManager::Impl::scene(std::uint32_t id, const char* operation) const
{
    const auto found = scenes.find(id);
    if (found == scenes.end())
        throw std::runtime_error(std::string(operation) + ": scene is not registered");
    return *found->second;
}

DataProviderInfo& DataSourceManager::Impl::city(std::uint32_t id, const char* operation) const
{
    const auto found = cities.find(id);
    if (found == cities.end())
        throw std::runtime_error(std::string(operation) + ": data source is not found");
    return *found->second;
}

void DataSourceManager::Impl::make_trees(std::uint32_t id, const SectionProvider& provider)
{
    const auto trees_section = provider.getTreeSection();
    const auto indoor = provider.getIndoorSection();
    PlanFunction planOf;
    if (indoor)
        planOf = boost::bind(&IndoorMappingSection::get_plan_id, indoor.get(), _1);
    for (std::uint32_t i = 0; i < trees_section->sublayer_count(); ++i) {
        const SublayerId key(id, i);
        std::int32_t kind = 0;
        if (indoor && indoor->is_plan_sublayer(i))
            kind = 1;
        if (indoor && indoor->is_ordinal_sublayer(i))
            kind = 2;
        boost::shared_ptr<SublayerSharedRTree> tree;
        if (kind)
            tree = boost::make_shared<SublayerSharedRTreeWithPlans>(key, kind, trees_section->get_root(i), planOf,
                                                                    indoor->get_load_progress(),
                                                                    &indoor->get_plan_extents());
        else
            tree = boost::make_shared<SublayerSharedRTreeWithOrdinals>(key, trees_section->get_root(i));
        trees.emplace(key, tree);
    }
}

// Removes the sublayer parts, then the city projects, of one scene (byCity false) or of one city
// in every scene (byCity true).
void DataSourceManager::Impl::remove_registrations(std::uint32_t cityId, std::uint32_t sceneId, bool byCity)
{
    const auto matches = [&](std::uint32_t c, std::uint32_t s) { return byCity ? c == cityId : s == sceneId; };
    for (auto it = parts.begin(); it != parts.end();) {
        if (!matches(it->city, it->scene)) {
            ++it;
            continue;
        }
        owner.get_city(it->city, it->scene)->removeProjectPart(it->part);
        it = parts.erase(it);
    }
    if (byCity)
        trees.erase(trees.lower_bound(SublayerId(cityId, 0)), trees.upper_bound(SublayerId(cityId, ~0u)));
    for (auto it = city_projects.begin(); it != city_projects.end();) {
        if (!matches(it->city, it->scene)) {
            ++it;
            continue;
        }
        const auto record = scenes.find(it->scene);
        if (record == scenes.end())
            throw std::runtime_error("erase_registered_cities: scene is not registered for a city");
        if (record->second->map)
            record->second->map->removeProject(it->project);
        it = city_projects.erase(it);
    }
}

void DataSourceManager::Impl::choose_main_scene()
{
    main_scene = 0;
    for (const auto& entry : scenes)
        if (entry.second->is_main) {
            main_scene = entry.first;
            break;
        }
    for (const PartRegistration& part : parts)
        if (part.scene == main_scene && main_scene != 0)
            part.part->impl().setReuseConstructionNodes();
}

DataSourceManager::DataSourceManager(GeometryLoader::Clock clock, GeometryLoader::NodeReader reader)
    : impl_(new Impl(*this))
{
    impl_->loading_params = boost::make_shared<LoadingParams>();
    impl_->loader = boost::make_shared<GeometryLoader>(std::move(clock), std::move(reader));
    impl_->plan_manager =
        boost::make_shared<PlanManager>(boost::bind(&DataSourceManager::on_plan_changed, this, _1));
}

DataSourceManager::~DataSourceManager()
{
    while (!impl_->cities.empty())
        impl_->unload_city(impl_->cities.begin()->first);
    while (!impl_->scenes.empty())
        impl_->remove_scene(impl_->scenes.begin()->first);
    impl_->loader.reset();
}

std::uint32_t DataSourceManager::add_city(tml::IReadFile* file, const boost::shared_ptr<ISceneRootHandle>& handle,
                                          const MapDataVersion::IMapVersion& version)
{
    if (!file)
        throw std::invalid_argument("add_city: no read file");
    const auto known = impl_->city_ids.find(file);
    if (known != impl_->city_ids.end())
        return known->second;

    auto info = boost::make_shared<DataProviderInfo>();
    file->addReference();
    info->read_file = holdFile(file);
    info->own_read_file = holdFile(file->duplicate());
    info->scene_root_handle = handle;
    info->section_provider = boost::make_shared<SectionProvider>(file, &version);

    const std::uint32_t id = next_id(impl_->last_city_id, impl_->cities);
    impl_->make_trees(id, *info->section_provider);
    impl_->bounds.emplace(id, bounds_of(*info->section_provider));
    impl_->cities.emplace(id, info);
    impl_->city_ids.emplace(file, id);
    return id;
}

std::uint32_t DataSourceManager::load_city(tml::IReadFile* file, const boost::shared_ptr<ISceneRootHandle>& handle,
                                           const MapDataVersion::IMapVersion& version)
{
    const std::uint32_t id = add_city(file, handle, version);
    const SectionProvider& sections = *impl_->cities.at(id)->section_provider;
    for (const auto& scene : impl_->scenes)
        scene.second->indoor_switcher.add_data_source(id, sections);
    // A built scene takes the new city in by being built again.
    for (const auto& scene : impl_->scenes)
        if (scene.second->view_settings_section && scene.second->camera)
            impl_->build_scene(scene.first, UnknownSymbolHandler());
        else if (scene.second->view_settings_section)
            impl_->prepare_loading(scene.first); // a scene without camera has only its trees
    return id;
}

void DataSourceManager::unload_city(std::uint32_t city)
{
    impl_->unload_city(city);
}

void DataSourceManager::Impl::unload_city(std::uint32_t id)
{
    const auto it = cities.find(id);
    if (it == cities.end())
        throw std::runtime_error("unload_city: data source is not found");
    remove_registrations(id, 0, true);
    for (const auto& entry : scenes) {
        DataConsumerInfo& record = *entry.second;
        record.indoor_switcher.remove_data_source(id);
        record.sublayer_trees.erase(id);
        record.view_settings.erase(id);
    }
    const SublayerId from(id, 0), to(id, ~0u);
    for (auto& entry : scene_states)
        for (auto* flags : {&entry.second.group_enabled, &entry.second.drawable, &entry.second.invisible})
            flags->erase(flags->lower_bound(from), flags->upper_bound(to));
    loader->remove_data_source(id, loading_pass());
    city_ids.erase(it->second->read_file.get());
    bounds.erase(id);
    cities.erase(it);
}

std::uint32_t DataSourceManager::create_scene(CView* camera, DeviceType device, bool isMain,
                                              const boost::shared_ptr<ISymbolContainer>& style,
                                              const ObjectModelTable* models, const GeometryLoader::Handler& loaded)
{
    if (impl_->cities.empty())
        throw std::runtime_error("At least one city should be loaded prior scene creation");
    if (!camera || !loaded)
        throw std::invalid_argument("create_scene: a scene needs a camera and a loading-finished handler");
    const auto known = impl_->scene_ids.find(camera);
    if (known != impl_->scene_ids.end())
        return known->second;
    auto info = boost::make_shared<DataConsumerInfo>();
    info->camera = camera;
    info->style = style;
    info->object_model_table = models;
    info->device_type = device;
    info->is_main = isMain;
    for (const auto& city : impl_->cities)
        info->indoor_switcher.add_data_source(city.first, *city.second->section_provider);
    const std::uint32_t id = next_id(impl_->last_scene_id, impl_->scenes);
    impl_->loader->add_loading_finished_handler(id, loaded);
    impl_->scenes.emplace(id, info);
    impl_->scene_ids.emplace(camera, id);
    if (isMain && impl_->main_scene == 0)
        impl_->main_scene = id;
    return id;
}

void DataSourceManager::remove_scene(std::uint32_t scene)
{
    impl_->remove_scene(scene);
}

void DataSourceManager::Impl::remove_scene(std::uint32_t id)
{
    const auto it = scenes.find(id);
    if (it == scenes.end())
        throw std::runtime_error("remove_scene: scene is not registered");
    plan_manager->forget_scene(id);
    scene_states.erase(id);
    const LoadingParamsPtr params = loading_pass();
    loader->remove_loading_finished_handler(id);
    loader->set_loading_params(params);
    remove_registrations(0, id, false);
    const boost::shared_ptr<DataConsumerInfo> record = it->second; // the map goes before its switcher
    maps.erase(id);
    record->map.reset();
    scene_ids.erase(record->camera);
    scenes.erase(it);
    if (main_scene == id)
        choose_main_scene();
}

std::uint32_t DataSourceManager::main_scene() const
{
    return impl_->main_scene;
}

boost::shared_ptr<Map> DataSourceManager::get_map(std::uint32_t scene) const
{
    const auto found = impl_->maps.find(scene);
    if (found == impl_->maps.end())
        throw std::runtime_error("get_map: map is not registered");
    return found->second;
}

boost::shared_ptr<City> DataSourceManager::get_city(std::uint32_t city, std::uint32_t scene) const
{
    for (const CityRegistration& entry : impl_->city_projects)
        if (entry.city == city && entry.scene == scene)
            return entry.project;
    throw std::runtime_error("get_city: city is not found");
}

boost::shared_ptr<ISymbolContainer> DataSourceManager::get_style(std::uint32_t scene) const
{
    return impl_->scene(scene, "get_style").style;
}

boost::shared_ptr<ViewSettings> DataSourceManager::get_view_settings(std::uint32_t scene, std::uint32_t city) const
{
    const DataConsumerInfo& record = impl_->scene(scene, "get_view_settings");
    impl_->city(city, "get_view_settings");
    const auto found = record.view_settings.find(city);
    return found == record.view_settings.end() ? boost::shared_ptr<ViewSettings>() : found->second;
}

std::list<boost::shared_ptr<City>> DataSourceManager::get_scene_cities(std::uint32_t scene) const
{
    std::list<boost::shared_ptr<City>> out;
    for (const CityRegistration& entry : impl_->city_projects)
        if (entry.scene == scene)
            out.push_back(entry.project);
    return out;
}

std::list<boost::shared_ptr<City>> DataSourceManager::get_city_projects(std::uint32_t city) const
{
    std::list<boost::shared_ptr<City>> out;
    for (const CityRegistration& entry : impl_->city_projects)
        if (entry.city == city)
            out.push_back(entry.project);
    return out;
}

std::vector<boost::shared_ptr<SublayerSharedRTree>> DataSourceManager::get_loading_trees() const
{
    std::vector<boost::shared_ptr<SublayerSharedRTree>> out;
    for (const auto& scene : impl_->scenes)
        for (const auto& city : scene.second->sublayer_trees)
            out.insert(out.end(), city.second.loading_trees.begin(), city.second.loading_trees.end());
    return out;
}

void DataSourceManager::set_object_model_table(std::uint32_t scene, const ObjectModelTable* models)
{
    impl_->scene(scene, "set_object_model_table").object_model_table = models;
    for (const PartRegistration& part : impl_->parts)
        if (part.scene == scene)
            part.part->impl().setObjectModelTable(models);
}

void DataSourceManager::set_model_styling_mode(std::uint32_t scene, bool enabled)
{
    impl_->scene(scene, "set_model_styling_mode");
    for (const PartRegistration& part : impl_->parts)
        if (part.scene == scene)
            part.part->impl().setModelStylingMode(enabled);
}

DataSourceBounds DataSourceManager::get_bounds() const
{
    DataSourceBounds all;
    for (const auto& entry : impl_->bounds) {
        const DataSourceBounds& b = entry.second;
        if (b.max_x < b.min_x || b.max_y < b.min_y || b.max_level < b.min_level)
            continue;
        all.min_x = std::min(all.min_x, b.min_x);
        all.min_y = std::min(all.min_y, b.min_y);
        all.min_level = std::min(all.min_level, b.min_level);
        all.max_x = std::max(all.max_x, b.max_x);
        all.max_y = std::max(all.max_y, b.max_y);
        all.max_level = std::max(all.max_level, b.max_level);
    }
    return all;
}

IndoorPlans DataSourceManager::get_indoor_plans(std::uint32_t city) const
{
    IndoorPlans plans;
    const auto it = impl_->cities.find(city);
    if (it == impl_->cities.end())
        return plans;
    const auto indoor = it->second->section_provider->getIndoorSection();
    if (!indoor)
        return plans;
    for (const auto& building : indoor->get_plan_ordinals())
        plans[building.first].insert(building.second.begin(), building.second.end());
    return plans;
}

std::unordered_map<std::uint32_t, std::uint32_t> DataSourceManager::get_indoor_mapping(std::uint32_t city) const
{
    std::unordered_map<std::uint32_t, std::uint32_t> mapping;
    const auto it = impl_->cities.find(city);
    if (it == impl_->cities.end())
        return mapping;
    const auto indoor = it->second->section_provider->getIndoorSection();
    if (!indoor)
        return mapping;
    for (const auto& extent : indoor->get_plan_extents())
        mapping.emplace(extent.plan.layer, extent.plan.object);
    return mapping;
}

boost::shared_ptr<IPlanManager> DataSourceManager::get_plan_manager() const
{
    return impl_->plan_manager;
}

boost::shared_ptr<SublayerSharedRTree> DataSourceManager::get_loading_tree(const SublayerId& id) const
{
    const auto it = impl_->trees.find(id);
    return it == impl_->trees.end() ? boost::shared_ptr<SublayerSharedRTree>() : it->second;
}

boost::shared_ptr<SectionProvider> DataSourceManager::get_section_provider(std::uint32_t city) const
{
    const auto it = impl_->cities.find(city);
    return it == impl_->cities.end() ? boost::shared_ptr<SectionProvider>() : it->second->section_provider;
}

tml::IReadFile* DataSourceManager::own_read_file(std::uint32_t city) const
{
    const auto it = impl_->cities.find(city);
    return it == impl_->cities.end() ? nullptr : it->second->own_read_file.get();
}

} // namespace tmrender
} // namespace tme
