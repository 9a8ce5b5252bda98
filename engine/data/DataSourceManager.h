#pragma once

#include "engine/data/DataSourceBounds.h"
#include "engine/data/GeometryLoader.h"
#include "engine/data/LoadingTypes.h"
#include "engine/data/MapDataFwd.h"
#include "engine/data/PlanID.h"
#include "engine/data/Trapezium.h"
#include "engine/data/ViewSettingsSection.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace tme {
namespace tmrender {

class CHouseBlockProjectionEnumerator;
class CView;
class City;
class IHouseBlockLeafVisitor;
class InplaceGeometryObjectLoader;
class IPlanManager;
class ISceneRootHandle;
class ISymbolContainer;
class Map;
class ObjectModelTable;
class SublayerSharedRTree;
class ViewSettings;

using IndoorPlans = std::unordered_map<BasePlanID, std::set<std::int32_t>, BasePlanIDHash>;

// A symbol that the view settings name and the scene's style does not have: the entry of the
// settings' symbol references and the symbol's name.
struct UnknownSymbolRef
{
    std::wstring entry;
    std::wstring symbol;
    bool operator==(const UnknownSymbolRef& other) const { return entry == other.entry && symbol == other.symbol; }
};
using UnknownSymbolHandler = boost::function<void(const std::vector<UnknownSymbolRef>&)>;

// The registry of the map engine's data side: the opened cities with one loading tree per
// sublayer, the scenes (one per camera) with their maps, city projects and sublayers, the
// geometry loader and the plan manager. A city's id is a small number handed out per read file,
// a scene's per camera (0 is never one); the same file or camera gives the same id while it is
// registered. Every change of a scene's view, modes, groups or plan runs the loading pass, which
// hands the loader a new table of what each scene needs of each sublayer. Used on the map view's
// thread only; no lock of its own. Operations on a scene or city that is not registered throw
// std::runtime_error "<operation>: scene is not registered" or "<operation>: data source is not
// found".
class DataSourceManager
{
public:
    explicit DataSourceManager(GeometryLoader::Clock clock = monotonic_now,
                               GeometryLoader::NodeReader reader = GeometryLoader::NodeReader());
    // Unloads every city, removes every scene, then stops the loader thread.
    ~DataSourceManager();
    DataSourceManager(const DataSourceManager&) = delete;
    DataSourceManager& operator=(const DataSourceManager&) = delete;

    // Registers the city's map data block (the file stands at the block's first byte) and makes
    // its loading trees; a file already registered keeps its records and id. Throws what reading
    // the block throws; nothing is registered then.
    std::uint32_t add_city(tml::IReadFile* file, const boost::shared_ptr<ISceneRootHandle>& sceneRootHandle,
                           const MapDataVersion::IMapVersion& version);
    // add_city, then the city joins every registered scene: its indoor data, and a rebuild of
    // every scene already built.
    std::uint32_t load_city(tml::IReadFile* file, const boost::shared_ptr<ISceneRootHandle>& sceneRootHandle,
                            const MapDataVersion::IMapVersion& version);
    // Removes the city from every scene and from the loader (which it waits for).
    void unload_city(std::uint32_t city);

    // Registers the scene of a camera and returns its id (the same camera keeps its id while
    // registered). The first scene asking to be main becomes it. Throws std::runtime_error "At
    // least one city should be loaded prior scene creation" without a city, std::invalid_argument
    // for a null camera or an empty handler; nothing is registered then. The scene is drawn once
    // built by set_view_settings.
    std::uint32_t create_scene(CView* camera, DeviceType device, bool isMain,
                               const boost::shared_ptr<ISymbolContainer>& style, const ObjectModelTable* models,
                               const GeometryLoader::Handler& loaded);
    // A main scene hands the role to the lowest remaining id that asked for it.
    void remove_scene(std::uint32_t scene);
    // The main scene's id; 0 when there is none.
    std::uint32_t main_scene() const;

    // Builds the scene with the settings' section: its map, one city project per city, one
    // sublayer per sublayer, its loading state and its registration with the loader. An earlier
    // build is thrown away first. The handler hears the symbols the style lacks (only when some).
    void set_view_settings(std::uint32_t scene, const boost::shared_ptr<ViewSettings>& settings,
                           const UnknownSymbolHandler& handler);
    // Builds the scene again from its section; throws "rebuild_scene: scene has no view
    // settings" before the first set_view_settings.
    void rebuild_scene(std::uint32_t scene, const UnknownSymbolHandler& handler);
    // Restyles a scene in place.
    void set_style(std::uint32_t scene, const boost::shared_ptr<ISymbolContainer>& style, std::int32_t mode,
                   const UnknownSymbolHandler& handler);
    // View settings for the first city: its own block's when its handle asks for them, else read
    // from the stream (which must hold a complete "view_settings" document). Throws
    // std::runtime_error for a stream that cannot be read in full.
    boost::shared_ptr<ViewSettings> create_view_settings(tml::IReadFile* stream) const;
    // Registers a scene under the given id with view settings read from the stream, without
    // camera, style, map, city projects or sublayers: its trees, its loading state and its
    // registration with the loader only; remove_scene removes it. Throws std::runtime_error
    // without a city or for a stream that cannot be read in full, std::invalid_argument for a
    // taken or 0 id or no stream, and nothing is registered then; an error while preparing the
    // trees (as in a build) leaves the scene registered.
    void create_scene_with_view_settings(std::uint32_t scene, tml::IReadFile* stream);
    void set_object_model_table(std::uint32_t scene, const ObjectModelTable* models);
    void set_model_styling_mode(std::uint32_t scene, bool enabled);

    boost::shared_ptr<Map> get_map(std::uint32_t scene) const;
    boost::shared_ptr<City> get_city(std::uint32_t city, std::uint32_t scene) const;
    boost::shared_ptr<ISymbolContainer> get_style(std::uint32_t scene) const;
    boost::shared_ptr<ViewSettings> get_view_settings(std::uint32_t scene, std::uint32_t city) const;
    std::list<boost::shared_ptr<City>> get_scene_cities(std::uint32_t scene) const;
    std::list<boost::shared_ptr<City>> get_city_projects(std::uint32_t city) const;
    // Per scene in id order and city in id order, that scene's trees of the city.
    std::vector<boost::shared_ptr<SublayerSharedRTree>> get_loading_trees() const;

    // The loading side (handlers bound into cities, maps, sublayers and the plan manager).
    void on_camera_change(std::uint32_t city, std::uint32_t scene, const tmmath::trapezium<tmmath::hardfloat::real32_t>& view, float scale,
                          DeviceType device);
    void on_loading_mode_change(std::uint32_t scene, bool loading);
    void on_sublayer_group_enabled(std::uint32_t city, std::uint32_t scene, std::uint32_t sublayer, bool enabled);
    void on_plan_changed(std::uint32_t scene);
    // Takes effect at the next pass.
    void set_labeling_loading_mode(std::uint32_t scene, bool labeling);
    void perform_synchronized_loading(std::uint32_t scene);
    // Drops what the views do not show: loaded leaves and built nodes outside them.
    void purge_out_of_view();
    // The table of the last loading pass.
    LoadingParamsPtr loading_params() const;

    DataSourceBounds get_bounds() const;
    // The floors of every building of the city's indoor section; empty for an unknown city or
    // one without indoor data.
    IndoorPlans get_indoor_plans(std::uint32_t city) const;
    // For each layer holding indoor plans, the building object of its first plan (layer ids
    // counted from 1); empty for an unknown city or one without indoor data.
    std::unordered_map<std::uint32_t, std::uint32_t> get_indoor_mapping(std::uint32_t city) const;
    // Recomputes every scene's loading state, asks the loader for a new pass and lets every
    // map's projects take the camera again.
    void refresh();
    boost::shared_ptr<IPlanManager> get_plan_manager() const;
    // The sublayer's loading tree; empty when there is none.
    boost::shared_ptr<SublayerSharedRTree> get_loading_tree(const SublayerId& id) const;
    boost::shared_ptr<SectionProvider> get_section_provider(std::uint32_t city) const;

    // Layer queries. Each throws std::runtime_error with its own name followed by ": data source
    // is not found" for an unknown city; those taking a layer id (counted from 1) throw
    // "Invalid layer ID" for 0 before anything else, and for an id beyond the city's layers.
    std::uint32_t layer_count(std::uint32_t city) const;
    std::wstring layer_name(std::uint32_t city, std::uint32_t layerId) const;
    // The id of the first layer named exactly so; 0 when none is.
    std::uint32_t layer_id_by_name(std::uint32_t city, const std::wstring& name) const;
    std::uint32_t sublayer_count(std::uint32_t city) const;
    // The id of the sublayer's layer; throws "Invalid sublayer index" beyond the sublayers.
    std::uint32_t get_sublayer_layer(std::uint32_t city, std::uint32_t sublayer) const;
    // The layer's sublayer indexes in the order of its entries.
    std::vector<std::uint32_t> get_layer_sublayers(std::uint32_t city, std::uint32_t layerId) const;
    // The layer's objects; an object stored split into parts counts once.
    std::uint32_t layer_object_count(std::uint32_t city, std::uint32_t layerId) const;
    // A new loader over a new duplicate of the city's file, for the map view's thread.
    boost::shared_ptr<InplaceGeometryObjectLoader> get_inplace_geometry_loader(std::uint32_t city) const;
    // A new house-block projection of the object (layer id, object id) of the city as `view`
    // (not owned; must outlive the enumerator) sees it.
    boost::shared_ptr<CHouseBlockProjectionEnumerator>
    create_house_block_projection_enumerator(std::uint32_t city, CView* view, std::uint32_t layerKey,
                                             std::uint32_t objectId) const;
    // A new house-block projection of every object of the city's house sublayers, leaf by leaf,
    // reading original identifiers from a new duplicate of the city's file; `visitor` (not owned)
    // hears of each leaf. Throws std::invalid_argument without a visitor.
    boost::shared_ptr<CHouseBlockProjectionEnumerator>
    create_house_block_projection_enumerator(std::uint32_t city, CView* view, IHouseBlockLeafVisitor* visitor) const;

    struct Impl;

private:
    // The city's sections; throws "<query>: data source is not found" for an unknown city.
    boost::shared_ptr<SectionProvider> city_sections(std::uint32_t city, const char* query) const;
    // The manager's own duplicate of the city's file; null for an unknown city.
    tml::IReadFile* own_read_file(std::uint32_t city) const;

    std::unique_ptr<Impl> impl_;
};

} // namespace tmrender
} // namespace tme
