#include "carto/view/Carto.h"

#include "carto/view/FixedPoint.h"
#include "carto/view/Layers.h"
#include "carto/view/MapCoordinates.h"

#include "engine/construction/CSceneRoot.h"
#include "engine/data/DataSourceManager.h"
#include "engine/data/ViewSettings.h"
#include "engine/io/ISystem.h"
#include "engine/style/MapVersion.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/make_shared.hpp>

#include <algorithm>
#include <memory>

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

} // namespace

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
            const std::vector<std::uint32_t> ids = layer->private_impl()->sublayer_ids();
            if (std::find(ids.begin(), ids.end(), sublayer) != ids.end())
                return layer;
        }
        return {};
    }
    // Viewports receive the views of added and removed layers once they register with the
    // facade; until then there is nobody to tell.
    void add_dynamic_layer(const boost::shared_ptr<IDynamicLayer>&) {}
    void remove_dynamic_layer(const boost::shared_ptr<IDynamicLayer>&) {}

    Carto* owner_;
    boost::shared_ptr<tme::ISystem> system_; // the engine's loader runs its own thread
    std::unique_ptr<tme::tmrender::DataSourceManager> dataSourceManager_;
    std::uint32_t city_ = 0;
    MapCoordinates coordinates_;
    boost::shared_ptr<MapDataVersion::IMapVersion> mapVersion_;
    std::unique_ptr<DynamicLayerManager> dynamicLayers_;
};

Carto::Carto(tme::tml::IReadFile* mapData, const boost::shared_ptr<tme::ISystem>& system,
             const boost::shared_ptr<MapDataVersion::IMapVersion>& version)
    : pimpl_(boost::make_shared<Impl>(this, mapData, system, version))
{
}

Carto::~Carto() = default;

DynamicLayerManager* Carto::dynamic_layer_manager() { return pimpl_->dynamic_layer_manager(); }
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
ICartoPrivate* Carto::impl() { return pimpl_.get(); }
const ICartoPrivate* Carto::impl() const { return pimpl_.get(); }

} // namespace Carto
