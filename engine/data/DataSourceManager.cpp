#include "engine/data/DataSourceManager.h"

#include "engine/construction/RTreeNode.h"
#include "engine/data/IndoorMappingSection.h"
#include "engine/data/PlanManager.h"
#include "engine/data/ReferencesSection.h"
#include "engine/data/SectionProvider.h"
#include "engine/data/SublayerRTree.h"
#include "engine/data/SublayerRTreeWithPlans.h"
#include "engine/data/TreeSection.h"
#include "engine/io/IReadFile.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace tme {
namespace tmrender {

namespace {

using ReadFileRef = std::shared_ptr<tml::IReadFile>;

ReadFileRef hold(tml::IReadFile* file)
{
    return ReadFileRef(file, [](tml::IReadFile* f) {
        if (f)
            f->releaseReference();
    });
}

// One opened city.
struct DataProviderInfo
{
    ReadFileRef read_file;
    ReadFileRef own_read_file;
    boost::shared_ptr<void> scene_root_handle;
    boost::shared_ptr<SectionProvider> section_provider;
};

DataSourceBounds bounds_of(const SectionProvider& provider)
{
    DataSourceBounds b;
    const auto trees = provider.getTreeSection();
    for (std::uint32_t i = 0; i < trees->sublayer_count(); ++i)
        if (const auto root = trees->get_root(i))
            b.add_root(*root);
    return b;
}

// One registered scene.
struct DataConsumerInfo
{
    const void* camera = nullptr;
    boost::shared_ptr<ISymbolContainer> style;
    DeviceType device_type = screen;
    bool is_main = false;
};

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

struct DataSourceManager::Impl
{
    std::map<std::uint32_t, boost::shared_ptr<DataProviderInfo>> cities;
    std::map<tml::IReadFile*, std::uint32_t> city_ids; // read file → its city id, while registered
    std::uint32_t last_city_id = 0;
    std::map<std::uint32_t, DataSourceBounds> bounds;
    std::map<SublayerId, boost::shared_ptr<SublayerSharedRTree>> trees;
    LoadingParamsPtr loading_params = boost::make_shared<LoadingParams>();
    boost::shared_ptr<GeometryLoader> loader;
    boost::shared_ptr<PlanManager> plan_manager;

    std::map<std::uint32_t, boost::shared_ptr<DataConsumerInfo>> scenes;
    std::map<const void*, std::uint32_t> scene_ids; // camera → its scene id, while registered
    std::uint32_t last_scene_id = 0;
    std::uint32_t main_scene = 0;
    void make_trees(std::uint32_t id, const SectionProvider& provider);
};

void DataSourceManager::Impl::make_trees(std::uint32_t id, const SectionProvider& provider)
{
    const auto trees_section = provider.getTreeSection();
    const auto indoor = provider.getIndoorSection();
    PlanFunction planOf;
    if (indoor)
        planOf = [indoor](RTreeNode* node) { return indoor->get_plan_id(node); };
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

DataSourceManager::DataSourceManager(GeometryLoader::Clock clock) : impl_(new Impl)
{
    impl_->loader = boost::make_shared<GeometryLoader>(std::move(clock));
    impl_->plan_manager = boost::make_shared<PlanManager>([](std::uint32_t) {});
}

DataSourceManager::~DataSourceManager()
{
    while (!impl_->cities.empty())
        unload_city(impl_->cities.begin()->first);
    while (!impl_->scenes.empty())
        remove_scene(impl_->scenes.begin()->first);
    impl_->loader.reset();
}

std::uint32_t DataSourceManager::add_city(tml::IReadFile* file, const boost::shared_ptr<void>& sceneRootHandle,
                                          const MapDataVersion::IMapVersion& version)
{
    if (!file)
        throw std::invalid_argument("add_city: no read file");
    const auto known = impl_->city_ids.find(file);
    if (known != impl_->city_ids.end())
        return known->second;

    auto info = boost::make_shared<DataProviderInfo>();
    file->addReference();
    info->read_file = hold(file);
    info->own_read_file = hold(file->duplicate());
    info->scene_root_handle = sceneRootHandle;
    info->section_provider = boost::make_shared<SectionProvider>(file, &version);

    const std::uint32_t id = next_id(impl_->last_city_id, impl_->cities);
    impl_->make_trees(id, *info->section_provider);
    impl_->bounds.emplace(id, bounds_of(*info->section_provider));
    impl_->cities.emplace(id, info);
    impl_->city_ids.emplace(file, id);
    return id;
}

void DataSourceManager::unload_city(std::uint32_t city)
{
    const auto it = impl_->cities.find(city);
    if (it == impl_->cities.end())
        throw std::runtime_error("unload_city: data source is not found");
    impl_->trees.erase(impl_->trees.lower_bound(SublayerId(city, 0)), impl_->trees.upper_bound(SublayerId(city, ~0u)));
    impl_->loader->remove_data_source(city, impl_->loading_params);
    impl_->city_ids.erase(it->second->read_file.get());
    impl_->bounds.erase(city);
    impl_->cities.erase(it);
}

std::uint32_t DataSourceManager::create_scene(const void* camera, DeviceType device, bool isMain,
                                              const boost::shared_ptr<ISymbolContainer>& style,
                                              const GeometryLoader::Handler& loaded)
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
    info->device_type = device;
    info->is_main = isMain;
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
    const auto it = impl_->scenes.find(scene);
    if (it == impl_->scenes.end())
        throw std::runtime_error("remove_scene: scene is not registered");
    impl_->plan_manager->forget_scene(scene);
    impl_->loader->remove_loading_finished_handler(scene);
    impl_->loader->set_loading_params(impl_->loading_params);
    impl_->scene_ids.erase(it->second->camera);
    impl_->scenes.erase(it);
    if (impl_->main_scene != scene)
        return;
    impl_->main_scene = 0;
    for (const auto& entry : impl_->scenes)
        if (entry.second->is_main) {
            impl_->main_scene = entry.first;
            break;
        }
}

std::uint32_t DataSourceManager::main_scene() const
{
    return impl_->main_scene;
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
