#pragma once

#include "carto/geometry/Types.h"

#include <boost/function.hpp>
#include <boost/noncopyable.hpp>
#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace MapDataVersion {
class IMapVersion;
}

namespace tme {
class ISystem;
namespace tml {
class IReadFile;
}
namespace tmrender {
class City;
class DataSourceManager;
class IViewSettings;
class Map;
} // namespace tmrender
} // namespace tme

namespace Carto {

class Carto;
class DynamicLayerManager;
class ILayerProxy;
class IMapCoordinates;
class ISelection;
struct IndoorData;
class Selection;
class Viewport;

// Symbols that view settings name and the style lacks, as the map view reports them.
struct UnknownSymbolName
{
    std::wstring drawing_version;
    std::wstring symbol;
};
// "Unknown symbols (draw version, symbol):" and one quoted pair per line, every line ending in a
// line feed; nothing is escaped.
std::wstring format_unknown_symbols(const std::vector<UnknownSymbolName>& symbols);

// What viewports, layer proxies and layer views reach of the facade.
class ICartoPrivate
{
public:
    virtual ~ICartoPrivate() = default;
    virtual Carto* owner() = 0;
    virtual const Carto* owner() const = 0;
    // Throws boost::bad_weak_ptr when no shared pointer owns the implementation.
    virtual boost::shared_ptr<ICartoPrivate> shared_this() = 0;
    // The engine's view settings of the city: its own block's, else read from the stream.
    virtual boost::shared_ptr<tme::tmrender::IViewSettings> create_view_settings(tme::tml::IReadFile* stream) = 0;
    // The id of the layer holding the sublayer (static or dynamic); 0 when none does.
    virtual std::uint32_t layer_id_of_sublayer(std::uint32_t sublayer) = 0;
    virtual boost::shared_ptr<ILayerProxy> layer_of_sublayer(std::uint32_t sublayer) = 0;
    virtual tme::tmrender::DataSourceManager& data_source_manager() = 0;
    virtual std::uint32_t city() const = 0;

    // Viewports as scenes of the data source manager, keyed by the manager's scene ids. Each
    // operation but register_viewport needs a registered viewport (std::runtime_error "scene is
    // not registered" otherwise); engine errors pass unchanged.
    // Creates the viewport's scene, builds its map with the viewport's view settings and gives
    // the viewport its indoor controller. The map stays the manager's. Nothing stays registered
    // when it throws.
    virtual tme::tmrender::Map* register_viewport(Viewport& viewport, bool primary,
                                                  const boost::function<void(const std::wstring&)>& unknownSymbols) = 0;
    // Gives the scene the viewport's present view settings and rebuilds its map.
    virtual tme::tmrender::Map* apply_view_settings(Viewport& viewport,
                                                    const boost::function<void(const std::wstring&)>& unknownSymbols) = 0;
    // Rebuilds the scene's map with the settings it has.
    virtual tme::tmrender::Map* rebuild_viewport_map(Viewport& viewport,
                                                     const boost::function<void(const std::wstring&)>& unknownSymbols) = 0;
    // One view per static layer with sublayers in the viewport's scene, then one per dynamic
    // layer in list order.
    virtual void create_layer_views(Viewport& viewport) = 0;
    // Nothing for a viewport that is not registered.
    virtual void unregister_viewport(Viewport& viewport) = 0;
    virtual void apply_symbol_container(Viewport& viewport, int mode,
                                        const boost::function<void(const std::wstring&)>& unknownSymbols) = 0;
    // Labels of the viewport's scene load synchronously while `synchronous` holds.
    virtual void set_labeling_loading_mode(Viewport& viewport, bool synchronous) = 0;
    // The viewport's 3D model store becomes its scene's, and every city of the scene gets it.
    virtual void apply_model_cache(Viewport& viewport) = 0;
    // The cities of the viewport's scene load (flag) while its loading mode is 1.
    virtual void apply_loading_mode(Viewport& viewport) = 0;
    // The engine view settings of the city within the viewport's scene.
    virtual boost::shared_ptr<tme::tmrender::IViewSettings> scene_part(const Viewport& viewport) const = 0;
    virtual boost::shared_ptr<tme::tmrender::City> city_of_viewport(const Viewport& viewport) const = 0;
    // The manager's id of the viewport's scene; 0 when it is not registered.
    virtual std::uint32_t scene_of(const Viewport& viewport) const = 0;
    // Removes the selection from every viewport; nothing for one that is not registered.
    virtual void unregister_selection(ISelection* selection) = 0;
};

// The facade of one opened city map for application code. Not copyable.
class ICarto : private boost::noncopyable
{
public:
    virtual ~ICarto() = default;
    virtual DynamicLayerManager* dynamic_layer_manager() = 0;
    // A new selection, shown by every viewport of the map, in the colour given (0xAARRGGBB; none:
    // the layers' default selection look).
    virtual boost::shared_ptr<ISelection> create_selection(const boost::optional<std::uint32_t>& color) = 0;
    // The bounds of all map data, fixed-point map units; the empty box {1, 1, 1, 0, 0, 0} when
    // there is none.
    virtual Box<int> bounds() const = 0;
    // Empty when no layer has the name or id; static layers come before dynamic ones.
    virtual boost::shared_ptr<ILayerProxy> layer_by_name(const std::wstring& name) = 0;
    virtual boost::shared_ptr<const ILayerProxy> layer_by_name(const std::wstring& name) const = 0;
    virtual boost::shared_ptr<ILayerProxy> layer_by_id(std::uint32_t id) = 0;
    virtual boost::shared_ptr<const ILayerProxy> layer_by_id(std::uint32_t id) const = 0;
    // Static layers by id, then dynamic layers in list order.
    virtual std::vector<boost::shared_ptr<ILayerProxy>> layers() = 0;
    virtual std::vector<boost::shared_ptr<const ILayerProxy>> layers() const = 0;
    virtual const IMapCoordinates& map_coordinates() const = 0;
    virtual const boost::shared_ptr<MapDataVersion::IMapVersion>& map_version() const = 0;
    // The buildings of the indoor layers with their shapes, made on the first call and kept.
    virtual boost::shared_ptr<const IndoorData> indoor_data() = 0;
    // Every viewport drops its GPU buffers, then the map data's loading state and every scene's
    // projects are brought up to date.
    virtual void refresh_data() = 0;
    virtual ICartoPrivate* impl() = 0;
    virtual const ICartoPrivate* impl() const = 0;
};

// One opened city map: its data source manager, its static and dynamic layers. Engine failures
// pass through as std::runtime_error. GUI thread, once constructed.
class Carto : public ICarto
{
public:
    // `mapData` is the city's map block, standing at its first byte; `version` may be empty.
    // Throws what reading the block throws.
    Carto(tme::tml::IReadFile* mapData, const boost::shared_ptr<tme::ISystem>& system,
          const boost::shared_ptr<MapDataVersion::IMapVersion>& version);
    ~Carto() override;

    DynamicLayerManager* dynamic_layer_manager() override;
    boost::shared_ptr<ISelection> create_selection(const boost::optional<std::uint32_t>& color) override;
    Box<int> bounds() const override;
    boost::shared_ptr<ILayerProxy> layer_by_name(const std::wstring& name) override;
    boost::shared_ptr<const ILayerProxy> layer_by_name(const std::wstring& name) const override;
    boost::shared_ptr<ILayerProxy> layer_by_id(std::uint32_t id) override;
    boost::shared_ptr<const ILayerProxy> layer_by_id(std::uint32_t id) const override;
    std::vector<boost::shared_ptr<ILayerProxy>> layers() override;
    std::vector<boost::shared_ptr<const ILayerProxy>> layers() const override;
    const IMapCoordinates& map_coordinates() const override;
    const boost::shared_ptr<MapDataVersion::IMapVersion>& map_version() const override;
    boost::shared_ptr<const IndoorData> indoor_data() override;
    void refresh_data() override;
    ICartoPrivate* impl() override;
    const ICartoPrivate* impl() const override;

    class Impl;

private:
    boost::shared_ptr<Impl> pimpl_;
};

} // namespace Carto
