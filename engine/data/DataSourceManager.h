#pragma once

#include "engine/data/DataSourceBounds.h"
#include "engine/data/GeometryLoader.h"
#include "engine/data/LoadingTypes.h"
#include "engine/data/MapDataFwd.h"
#include "engine/data/PlanID.h"
#include "engine/data/ViewSettingsSection.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace tme {
namespace tmrender {

class InplaceGeometryObjectLoader;
class IPlanManager;
class ISymbolContainer;
class SublayerSharedRTree;

using IndoorPlans = std::unordered_map<BasePlanID, std::set<std::int32_t>, BasePlanIDHash>;

// The registry of the map engine's data side: the opened cities with one loading tree per
// sublayer, the geometry loader and the plan manager. A city's id is a small number handed out
// per read file (0 is never one); the same read file gives the same id while it is registered.
// Used on the map view's thread only; no lock of its own.
class DataSourceManager
{
public:
    explicit DataSourceManager(GeometryLoader::Clock clock = monotonic_now);
    // Unloads every city, removes every scene, then stops the loader thread.
    ~DataSourceManager();
    DataSourceManager(const DataSourceManager&) = delete;
    DataSourceManager& operator=(const DataSourceManager&) = delete;

    // Registers the city's map data block (the file stands at the block's first byte) and makes
    // its loading trees; a file already registered keeps its records and id. Throws what reading
    // the block throws; nothing is registered then.
    std::uint32_t add_city(tml::IReadFile* file, const boost::shared_ptr<void>& sceneRootHandle,
                           const MapDataVersion::IMapVersion& version);
    // Throws std::runtime_error "unload_city: data source is not found" for an unknown id.
    void unload_city(std::uint32_t city);

    // Registers the scene of a camera and returns its id (the same camera keeps its id while
    // registered). The first scene asking to be main becomes it. Throws std::runtime_error "At
    // least one city should be loaded prior scene creation" without a city, std::invalid_argument
    // for a null camera or an empty handler; nothing is registered then.
    std::uint32_t create_scene(const void* camera, DeviceType device, bool isMain,
                               const boost::shared_ptr<ISymbolContainer>& style, const GeometryLoader::Handler& loaded);
    // Throws std::runtime_error "remove_scene: scene is not registered" for an unknown id. A main
    // scene hands the role to the lowest remaining id that asked for it.
    void remove_scene(std::uint32_t scene);
    // The main scene's id; 0 when there is none.
    std::uint32_t main_scene() const;

    DataSourceBounds get_bounds() const;
    // The floors of every building of the city's indoor section; empty for an unknown city or
    // one without indoor data.
    IndoorPlans get_indoor_plans(std::uint32_t city) const;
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

private:
    // The city's sections; throws "<query>: data source is not found" for an unknown city.
    boost::shared_ptr<SectionProvider> city_sections(std::uint32_t city, const char* query) const;
    // The manager's own duplicate of the city's file; null for an unknown city.
    tml::IReadFile* own_read_file(std::uint32_t city) const;

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace tmrender
} // namespace tme
