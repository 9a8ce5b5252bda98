#pragma once

// The data source manager's records, shared by its source files.
#include "engine/data/DataSourceManager.h"

#include "engine/data/IndoorSwitcher.h"
#include "engine/data/LoadingPass.h"
#include "engine/data/Trapezium.h"

#include <boost/optional.hpp>

#include <list>
#include <map>
#include <memory>
#include <vector>

namespace tme {
namespace tmrender {

class City;
class InvisibleSublayerRTree;
class Map;
class PlanManager;
class Sublayer;
class SublayerGroupSwitcher;
class ViewSettings;

using ReadFileRef = std::shared_ptr<tml::IReadFile>;

// One opened city.
struct DataProviderInfo
{
    ReadFileRef read_file;
    ReadFileRef own_read_file;
    boost::shared_ptr<ISceneRootHandle> scene_root_handle;
    boost::shared_ptr<SectionProvider> section_provider;
};

// A scene's trees of one city, per sublayer index; an identify tree is empty for a sublayer that
// cannot be identified.
struct SceneCityTrees
{
    std::vector<boost::shared_ptr<SublayerSharedRTree>> loading_trees;
    std::vector<boost::shared_ptr<InvisibleSublayerRTree>> identify_trees;
};

// One registered scene.
struct DataConsumerInfo
{
    CView* camera = nullptr;
    boost::shared_ptr<Map> map;
    boost::shared_ptr<ISymbolContainer> style;
    const ObjectModelTable* object_model_table = nullptr;
    DeviceType device_type = screen;
    bool is_main = false;
    boost::shared_ptr<ViewSettingsSection> view_settings_section;
    std::map<std::uint32_t, boost::shared_ptr<ViewSettings>> view_settings;
    std::map<std::uint32_t, SceneCityTrees> sublayer_trees;
    IndoorSwitcher indoor_switcher;
};

struct PartRegistration
{
    std::uint32_t city;
    std::uint32_t scene;
    std::uint32_t layer;
    std::uint32_t sublayer;
    boost::shared_ptr<Sublayer> part;
};

struct CityRegistration
{
    std::uint32_t city;
    std::uint32_t scene;
    boost::shared_ptr<City> project;
};

// What the loading pass knows of a scene.
struct SceneLoadingState
{
    bool camera_known = false;
    bool labeling_loading_mode = false;
    bool loading_mode = false;
    bool plan_absent = true;
    ViewTrapezium view{};
    float scale = 0;
    DeviceType device_type = screen;
    std::map<SublayerId, bool> group_enabled;
    std::map<SublayerId, bool> drawable;
    std::map<SublayerId, bool> invisible;
    boost::optional<ViewCentre> previous_centre;
    boost::optional<PlanID> requested_plan;
};

struct DataSourceManager::Impl
{
    std::map<std::uint32_t, boost::shared_ptr<DataProviderInfo>> cities;
    std::map<tml::IReadFile*, std::uint32_t> city_ids; // read file → its city id, while registered
    std::uint32_t last_city_id = 0;
    std::map<std::uint32_t, boost::shared_ptr<DataConsumerInfo>> scenes;
    std::map<const CView*, std::uint32_t> scene_ids; // camera → its scene id, while registered
    std::uint32_t last_scene_id = 0;
    std::uint32_t main_scene = 0;
    std::list<PartRegistration> parts;
    std::list<CityRegistration> city_projects;
    std::map<std::uint32_t, boost::shared_ptr<Map>> maps;
    boost::shared_ptr<GeometryLoader> loader;
    std::map<std::uint32_t, SceneLoadingState> scene_states;
    LoadingParamsPtr loading_params;
    std::map<std::uint32_t, DataSourceBounds> bounds;
    std::map<SublayerId, boost::shared_ptr<SublayerSharedRTree>> trees;
    boost::shared_ptr<PlanManager> plan_manager;

    explicit Impl(DataSourceManager& owner) : owner(owner) {}

    DataSourceManager& owner;

    // Lookups that throw "<operation>: scene is not registered" / "<operation>: data source is
    // not found".
    DataConsumerInfo& scene(std::uint32_t id, const char* operation) const;
    DataProviderInfo& city(std::uint32_t id, const char* operation) const;

    void make_trees(std::uint32_t id, const SectionProvider& provider);
    void remove_registrations(std::uint32_t city, std::uint32_t scene, bool byCity);
    void remove_scene(std::uint32_t id);
    void unload_city(std::uint32_t id);
    void choose_main_scene();

    // Loading (the pass and its state).
    LoadingParamsPtr loading_pass();
    void request(const LoadingParamsPtr& params);
    void rebuild_state(std::uint32_t scene);
    void compute_flags(const DataConsumerInfo& record, SceneLoadingState& state) const;
    void register_with_loader(std::uint32_t scene);

    // Building.
    void build_scene(std::uint32_t scene, const UnknownSymbolHandler& handler);
    // The scene's view settings and trees per city, its loading state and its registration with
    // the loader, from its view settings section.
    void prepare_loading(std::uint32_t scene);
    void attach_city(std::uint32_t city, std::uint32_t scene);
    void make_part(std::uint32_t city, std::uint32_t scene, std::uint32_t sublayer,
                   const std::vector<boost::shared_ptr<SublayerGroupSwitcher>>& switchers);
    void report_unknown_symbols(const DataConsumerInfo& record, const UnknownSymbolHandler& handler) const;
};

} // namespace tmrender
} // namespace tme
