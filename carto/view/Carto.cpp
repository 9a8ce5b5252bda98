#include "carto/view/Carto.h"

#include "carto/view/DrawingVersions.h"
#include "carto/geometry/FixedPoint.h"
#include "carto/layers/DynamicLayerBase.h"
#include "carto/layers/IndoorData.h"
#include "carto/layers/StaticLayerProxy.h"
#include "carto/view/MapCoordinates.h"
#include "carto/layers/Selection.h"
#include "carto/layers/StaticLayerView.h"
#include "carto/view/ViewSettings.h"
#include "carto/view/Viewport.h"

#include "engine/construction/CSceneRoot.h"
#include "engine/data/CityProject.h"
#include "engine/data/DataSourceManager.h"
#include "engine/data/ModelCache.h"
#include "engine/data/PlanManager.h"
#include "engine/data/ViewSettings.h"
#include "engine/io/ISystem.h"
#include "engine/style/MapVersion.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/make_shared.hpp>

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>

namespace Carto {

namespace {

// Tells the engine where a city's view settings come from: the map data of format major
// version 1 carries them in its own block.
class ViewSettingsSource : public tme::tmrender::ISceneRootHandle
{
public:
    explicit ViewSettingsSource(int source) : source_(source) {}
    int viewSettingsSource() const override { return source_; }

private:
    int source_;
};

// The engine's report hook for a handler of report texts; empty for an empty handler, so that
// the engine does not collect.
tme::tmrender::UnknownSymbolHandler unknown_symbols_reporter(const UnknownSymbolsHandler& handler)
{
    if (!handler)
        return {};
    return [handler](const std::vector<tme::tmrender::UnknownSymbolRef>& refs) {
        std::vector<UnknownSymbolName> names;
        for (const auto& ref : refs)
            names.push_back({ref.entry, ref.symbol});
        handler(format_unknown_symbols(names));
    };
}

boost::shared_ptr<tme::tmrender::ViewSettings> engine_settings_of(const Viewport& viewport)
{
    const auto settings = viewport.view_settings();
    const auto own = boost::dynamic_pointer_cast<ViewSettings>(settings);
    const auto engine = own ? boost::dynamic_pointer_cast<tme::tmrender::ViewSettings>(
                                  own->impl()->engine_view_settings())
                            : boost::shared_ptr<tme::tmrender::ViewSettings>();
    if (!engine)
        throw std::invalid_argument("register_viewport: viewport has no engine view settings");
    return engine;
}

} // namespace

std::wstring format_unknown_symbols(const std::vector<UnknownSymbolName>& symbols)
{
    std::wstring text = L"Unknown symbols (draw version, symbol):\n";
    for (const auto& s : symbols)
        text += L"\"" + s.drawing_version + L"\" \"" + s.symbol + L"\"\n";
    return text;
}

class Carto::Impl : public ICartoPrivate, public boost::enable_shared_from_this<Carto::Impl>
{
public:
    Impl(Carto* owner, tme::tml::IReadFile* mapData, const boost::shared_ptr<tme::ISystem>& system,
         const boost::shared_ptr<MapDataVersion::IMapVersion>& version)
        : owner_(owner), system_(system), dataSourceManager_(new tme::tmrender::DataSourceManager()),
          mapVersion_(version)
    {
        static const MapDataVersion::MapVersion defaultVersion;
        const MapDataVersion::IMapVersion& used =
            version ? *version : static_cast<const MapDataVersion::IMapVersion&>(defaultVersion);
        city_ = dataSourceManager_->load_city(
            mapData, boost::make_shared<ViewSettingsSource>(used.format_major() == 1 ? 1 : 0), used);
        dynamicLayers_.reset(new DynamicLayerManager(
            [this](const boost::shared_ptr<IDynamicLayer>& layer) { add_dynamic_layer(layer); },
            [this](const boost::shared_ptr<IDynamicLayer>& layer) { remove_dynamic_layer(layer); }));
    }
    ~Impl() override
    {
        indoorData_.reset();
        mapVersion_.reset();
        dataSourceManager_.reset();
        dynamicLayers_.reset();
    }

    Carto* owner() override { return owner_; }
    const Carto* owner() const override { return owner_; }
    boost::shared_ptr<ICartoPrivate> shared_this() override { return shared_from_this(); }
    boost::shared_ptr<tme::tmrender::IViewSettings> create_view_settings(tme::tml::IReadFile* stream) override
    {
        return dataSourceManager_->create_view_settings(stream);
    }
    std::uint32_t layer_id_of_sublayer(std::uint32_t sublayer) override
    {
        if (sublayer < dataSourceManager_->sublayer_count(city_))
            return dataSourceManager_->get_sublayer_layer(city_, sublayer);
        const auto layer = dynamic_layer_of_sublayer(sublayer);
        return layer ? layer->id() : 0;
    }
    boost::shared_ptr<ILayerProxy> layer_of_sublayer(std::uint32_t sublayer) override
    {
        if (sublayer < dataSourceManager_->sublayer_count(city_))
            return static_layer(dataSourceManager_->get_sublayer_layer(city_, sublayer));
        const auto layer = dynamic_layer_of_sublayer(sublayer);
        return layer ? layer->proxy() : boost::shared_ptr<ILayerProxy>();
    }
    tme::tmrender::DataSourceManager& data_source_manager() override { return *dataSourceManager_; }
    std::uint32_t city() const override { return city_; }

    tme::tmrender::Map* register_viewport(Viewport& viewport, bool primary,
                                          const UnknownSymbolsHandler& unknownSymbols) override
    {
        IViewportScene& scene = viewport.scene();
        const auto settings = engine_settings_of(viewport);
        const auto view = scene.view();
        const auto device = to_tme_device_type(scene.device_type());
        // Called from the loader thread: it only asks the widget for a repaint.
        const std::uint32_t id = dataSourceManager_->create_scene(
            view.get(), device, primary, scene.symbol_container(), scene.model_cache(),
            [&scene] { scene.request_update(); });
        try {
            dataSourceManager_->set_view_settings(id, settings, unknown_symbols_reporter(unknownSymbols));
            tme::tmrender::Map* map = dataSourceManager_->get_map(id).get();
            scenes_.emplace(&viewport, id);
            const auto plans = dataSourceManager_->get_plan_manager();
            if (plans) {
                plans->on_scene_event(id, 0);
                scene.set_plan_manager(id, plans);
            }
            return map;
        } catch (...) {
            scenes_.erase(&viewport);
            dataSourceManager_->remove_scene(id);
            throw;
        }
    }
    tme::tmrender::Map* apply_view_settings(Viewport& viewport, const UnknownSymbolsHandler& unknownSymbols) override
    {
        const std::uint32_t id = registered(viewport, "apply_view_settings");
        dataSourceManager_->set_view_settings(id, engine_settings_of(viewport), unknown_symbols_reporter(unknownSymbols));
        return dataSourceManager_->get_map(id).get();
    }
    tme::tmrender::Map* rebuild_viewport_map(Viewport& viewport, const UnknownSymbolsHandler& unknownSymbols) override
    {
        const std::uint32_t id = registered(viewport, "rebuild_viewport_map");
        dataSourceManager_->rebuild_scene(id, unknown_symbols_reporter(unknownSymbols));
        return dataSourceManager_->get_map(id).get();
    }
    void create_layer_views(Viewport& viewport) override
    {
        const auto city = city_of_viewport(viewport);
        IViewportScene& scene = viewport.scene();
        const std::uint32_t count = dataSourceManager_->layer_count(city_);
        for (std::uint32_t id = 1; id <= count; ++id) {
            std::vector<boost::shared_ptr<tme::tmrender::IProjectPart>> parts;
            for (std::uint32_t sublayer : dataSourceManager_->get_layer_sublayers(city_, id))
                if (const auto part = city ? city->projectPartById(sublayer) : nullptr)
                    parts.push_back(part);
            // A layer without a sublayer in this scene gets no view.
            if (!parts.empty())
                scene.add_layer_view(id, dataSourceManager_->layer_name(city_, id),
                                     boost::make_shared<StaticLayerView>(parts, [&scene] { scene.request_update(); }));
        }
        for (const auto& layer : dynamicLayers_->layers())
            add_view_of(viewport, layer);
        for (ISelection* selection : selections_)
            scene.add_selection(selection);
    }
    void unregister_viewport(Viewport& viewport) override
    {
        const auto found = scenes_.find(&viewport);
        if (found == scenes_.end())
            return;
        const std::uint32_t id = found->second;
        scenes_.erase(found);
        viewport.scene().reset_indoor_controller();
        if (const auto plans = dataSourceManager_->get_plan_manager())
            plans->on_scene_event(id, 1);
        dataSourceManager_->remove_scene(id);
    }
    void apply_symbol_container(Viewport& viewport, int mode, const UnknownSymbolsHandler& unknownSymbols) override
    {
        dataSourceManager_->set_style(registered(viewport, "apply_symbol_container"),
                                      viewport.scene().symbol_container(), mode,
                                      unknown_symbols_reporter(unknownSymbols));
    }
    void set_labeling_loading_mode(Viewport& viewport, bool synchronous) override
    {
        dataSourceManager_->set_labeling_loading_mode(registered(viewport, "set_labeling_loading_mode"), synchronous);
    }
    void apply_model_cache(Viewport& viewport) override
    {
        dataSourceManager_->set_object_model_table(registered(viewport, "apply_model_cache"),
                                                   viewport.scene().model_cache());
    }
    void apply_loading_mode(Viewport& viewport) override
    {
        dataSourceManager_->on_loading_mode_change(registered(viewport, "apply_loading_mode"),
                                                   viewport.loading_mode() == 1);
    }
    boost::shared_ptr<tme::tmrender::IViewSettings> scene_part(const Viewport& viewport) const override
    {
        return dataSourceManager_->get_view_settings(registered(viewport, "scene_part"), city_);
    }
    boost::shared_ptr<tme::tmrender::City> city_of_viewport(const Viewport& viewport) const override
    {
        return dataSourceManager_->get_city(city_, registered(viewport, "city_of_viewport"));
    }
    boost::shared_ptr<ISelection> create_selection(const boost::optional<std::uint32_t>& color)
    {
        const auto selection = boost::make_shared<Selection>(shared_this(), color);
        selections_.push_back(selection.get());
        for (const auto& entry : scenes_)
            entry.first->scene().add_selection(selection.get());
        return selection;
    }
    void unregister_selection(ISelection* selection) override
    {
        const auto found = std::find(selections_.begin(), selections_.end(), selection);
        if (found == selections_.end())
            return;
        for (const auto& entry : scenes_)
            entry.first->scene().remove_selection(selection);
        selections_.erase(found);
    }
    std::uint32_t scene_of(const Viewport& viewport) const override
    {
        const auto found = scenes_.find(const_cast<Viewport*>(&viewport));
        return found == scenes_.end() ? 0 : found->second;
    }

    Box<int> bounds() const
    {
        const tme::tmrender::DataSourceBounds b = dataSourceManager_->get_bounds();
        // No data: the empty box, not the round trip of the empty union's extremes.
        if (b.max_x < b.min_x || b.max_y < b.min_y || b.max_level < b.min_level)
            return Box<int>{1, 1, 1, 0, 0, 0};
        auto round_trip = [](std::int32_t v) { return tmmath::to_fixedpoint(tmmath::from_fixedpoint(v)); };
        return {round_trip(b.min_x), round_trip(b.min_y), round_trip(b.min_level),
                round_trip(b.max_x), round_trip(b.max_y), round_trip(b.max_level)};
    }

    boost::shared_ptr<ILayerProxy> layer_by_id(std::uint32_t id)
    {
        if (id >= 1 && id <= dataSourceManager_->layer_count(city_))
            return static_layer(id);
        for (const auto& layer : dynamicLayers_->layers())
            if (layer->id() == id)
                return layer->proxy();
        return {};
    }
    boost::shared_ptr<ILayerProxy> layer_by_name(const std::wstring& name)
    {
        const std::uint32_t id = dataSourceManager_->layer_id_by_name(city_, name);
        if (id != 0)
            return layer_by_id(id);
        for (const auto& layer : dynamicLayers_->layers())
            if (layer->name() == name)
                return layer->proxy();
        return {};
    }
    std::vector<boost::shared_ptr<ILayerProxy>> layers()
    {
        std::vector<boost::shared_ptr<ILayerProxy>> result;
        const std::uint32_t count = dataSourceManager_->layer_count(city_);
        for (std::uint32_t id = 1; id <= count; ++id)
            result.push_back(static_layer(id));
        for (const auto& layer : dynamicLayers_->layers())
            result.push_back(layer->proxy());
        return result;
    }

    // The buildings with plans on some level, with their levels and shapes, made once; a building
    // whose layer the map does not have gets no shape.
    boost::shared_ptr<const IndoorData> indoor_data()
    {
        if (indoorData_)
            return indoorData_;
        IndoorLevelMap levels;
        for (const auto& plan : dataSourceManager_->get_indoor_plans(city_))
            if (!plan.second.empty())
                levels.emplace(plan.first, std::vector<std::int32_t>(plan.second.begin(), plan.second.end()));
        std::vector<ComplexId> buildings;
        GeometryList geometries;
        for (const auto& plan : levels) {
            buildings.push_back(ComplexId{plan.first.layer, plan.first.object});
            const boost::shared_ptr<ILayerProxy> layer = static_layer(plan.first.layer);
            geometries.push_back(layer ? layer->geometry({plan.first.object}) : GeometryPtr());
        }
        indoorData_ = boost::make_shared<const IndoorData>(std::move(levels), std::move(buildings), std::move(geometries));
        return indoorData_;
    }
    void refresh_data()
    {
        for (const auto& entry : scenes_)
            entry.first->scene().release_render_buffers();
        dataSourceManager_->refresh();
    }

    DynamicLayerManager* dynamic_layer_manager() { return dynamicLayers_.get(); }
    const IMapCoordinates& map_coordinates() const { return coordinates_; }
    const boost::shared_ptr<MapDataVersion::IMapVersion>& map_version() const { return mapVersion_; }

private:
    boost::shared_ptr<ILayerProxy> static_layer(std::uint32_t id)
    {
        return boost::make_shared<StaticLayerProxy>(shared_this(), id, dataSourceManager_->layer_name(city_, id),
                                                    dataSourceManager_->layer_object_count(city_, id),
                                                    dataSourceManager_->get_inplace_geometry_loader(city_));
    }
    boost::shared_ptr<IDynamicLayer> dynamic_layer_of_sublayer(std::uint32_t sublayer) const
    {
        for (const auto& layer : dynamicLayers_->layers()) {
            const std::vector<std::uint32_t> ids = layer->private_part()->layer_ids();
            if (std::find(ids.begin(), ids.end(), sublayer) != ids.end())
                return layer;
        }
        return {};
    }
    std::uint32_t registered(const Viewport& viewport, const char* operation) const
    {
        const std::uint32_t id = scene_of(viewport);
        if (id == 0)
            throw std::runtime_error(std::string(operation) + ": scene is not registered");
        return id;
    }
    // A layer whose view a viewport refuses (its id or name is taken there) stays without one.
    void add_view_of(Viewport& viewport, const boost::shared_ptr<IDynamicLayer>& layer)
    {
        const auto view = layer->private_part()->add_view(viewport);
        if (view)
            viewport.scene().add_layer_view(layer->id(), layer->name(), view);
    }
    // Every registered viewport shows an added layer and drops a removed one.
    void add_dynamic_layer(const boost::shared_ptr<IDynamicLayer>& layer)
    {
        for (const auto& entry : scenes_)
            add_view_of(*entry.first, layer);
    }
    // Selections let go of the layer's objects before its views go.
    void remove_dynamic_layer(const boost::shared_ptr<IDynamicLayer>& layer)
    {
        for (ISelection* selection : std::vector<ISelection*>(selections_))
            selection->get_private()->on_layer_removed(layer);
        for (const auto& entry : scenes_)
            entry.first->scene().remove_layer_view(layer->id());
    }

    Carto* owner_;
    boost::shared_ptr<tme::ISystem> system_; // the engine's loader runs its own thread
    std::unique_ptr<tme::tmrender::DataSourceManager> dataSourceManager_;
    std::uint32_t city_ = 0;
    MapCoordinates coordinates_;
    boost::shared_ptr<MapDataVersion::IMapVersion> mapVersion_;
    std::unique_ptr<DynamicLayerManager> dynamicLayers_;
    // Registered viewports and their scene ids.
    std::map<Viewport*, std::uint32_t> scenes_;
    // Live selections, in creation order; each removes itself when it goes.
    std::vector<ISelection*> selections_;
    boost::shared_ptr<const IndoorData> indoorData_;
};

Carto::Carto(tme::tml::IReadFile* mapData, const boost::shared_ptr<tme::ISystem>& system,
             const boost::shared_ptr<MapDataVersion::IMapVersion>& version)
    : pimpl_(boost::make_shared<Impl>(this, mapData, system, version))
{
}

Carto::~Carto() = default;

DynamicLayerManager* Carto::dynamic_layer_manager() { return pimpl_->dynamic_layer_manager(); }
boost::shared_ptr<ISelection> Carto::create_selection(const boost::optional<std::uint32_t>& color)
{
    return pimpl_->create_selection(color);
}
Box<int> Carto::bounds() const { return pimpl_->bounds(); }
boost::shared_ptr<ILayerProxy> Carto::layer_by_name(const std::wstring& name) { return pimpl_->layer_by_name(name); }
boost::shared_ptr<const ILayerProxy> Carto::layer_by_name(const std::wstring& name) const
{
    return pimpl_->layer_by_name(name);
}
boost::shared_ptr<ILayerProxy> Carto::layer_by_id(std::uint32_t id) { return pimpl_->layer_by_id(id); }
boost::shared_ptr<const ILayerProxy> Carto::layer_by_id(std::uint32_t id) const { return pimpl_->layer_by_id(id); }
std::vector<boost::shared_ptr<ILayerProxy>> Carto::layers() { return pimpl_->layers(); }
std::vector<boost::shared_ptr<const ILayerProxy>> Carto::layers() const
{
    const auto all = pimpl_->layers();
    return std::vector<boost::shared_ptr<const ILayerProxy>>(all.begin(), all.end());
}
const IMapCoordinates& Carto::map_coordinates() const { return pimpl_->map_coordinates(); }
const boost::shared_ptr<MapDataVersion::IMapVersion>& Carto::map_version() const { return pimpl_->map_version(); }
boost::shared_ptr<const IndoorData> Carto::indoor_data() { return pimpl_->indoor_data(); }
void Carto::refresh_data() { pimpl_->refresh_data(); }
ICartoPrivate* Carto::impl() { return pimpl_.get(); }
const ICartoPrivate* Carto::impl() const { return pimpl_.get(); }

} // namespace Carto
