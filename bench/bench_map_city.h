#pragma once
// The large demo city opened for the map object benchmarks: a data-file component over it (one
// query cache for the one thread), the real map object factory and geocoder, and the map's layers as
// Boost.Geometry R-trees of the tables' map objects (buildings on their footprints, every other
// layer's objects on points drawn from the map object id). Single-threaded.
#include "tests/core/datafiles/FakeCity.h"

#include "cartography/geocoder/Geocoder.h"
#include "cartography/objects/CartoObjectFactory.h"
#include "core/common/IE3DLayers.h"
#include "core/datafiles/QueryCache.h"
#include "data/container/vort_data_file.h"
#include "data/langservice/LangServiceOpFactory.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/QZComponentBase.h"
#include "system/registry/Resolve.h"
#include "tools/demo_city/city_layout.h"
#include "tools/demo_city/city_plan.h"

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/make_shared.hpp>

#include <cstdio>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace bench_map_city {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

class Carrier : public Cartography::CarrierBaseOfE3DObjectOfLayer
{
public:
    Carrier(int layer, int key, System::SpatialRect rect) : layer_(layer), key_(key), rect_(rect) {}
    System::SpatialRect GetRect() const override { return rect_; }
    // The distance to the rectangle (0 inside it).
    std::int32_t GetDistance(const System::SpatialPoint& p) const override
    {
        const double dx = std::max({double(rect_.minX) - p.x, 0.0, double(p.x) - rect_.maxX});
        const double dy = std::max({double(rect_.minY) - p.y, 0.0, double(p.y) - rect_.maxY});
        return std::int32_t(std::sqrt(dx * dx + dy * dy) + 0.5);
    }
    int GetLayer() const override { return layer_; }
    int GetObjectKey() const override { return key_; }

private:
    int layer_, key_;
    System::SpatialRect rect_;
};

// The map's layers: handle = position in `codes` + 1. Records the window queries it answers when
// `record` is set.
class RtreeLayers : public System::QZComponentBase,
                    public Cartography::IE3DLayersResolver,
                    public Cartography::E3DObjectsManager
{
public:
    typedef bg::model::point<std::int32_t, 2, bg::cs::cartesian> Point;
    typedef bg::model::box<Point> Box;
    typedef std::pair<Box, Cartography::CarrierBaseOfE3DObjectOfLayerPtr> Value;
    typedef bgi::rtree<Value, bgi::quadratic<16>> Tree;
    struct Query
    {
        int layer;
        System::SpatialRect rect;
    };

    RtreeLayers() : QZComponentBase("BenchMapLayers") {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Cartography::IE3DLayersResolver>(this);
        System::ComponentPrivate::RegisterInterface<Cartography::E3DObjectsManager>(this);
    }
    std::uint32_t GetBuildingLayerId() override { return std::uint32_t(GetLayerHandle(L"UMLRHOUS")); }
    int GetLayerHandle(const std::wstring& code) override
    {
        const auto found = handles_.find(code);
        return found == handles_.end() ? 0 : found->second;
    }
    std::wstring GetLayerCode(int handle) override
    {
        return handle >= 1 && std::size_t(handle) <= codes_.size() ? codes_[std::size_t(handle) - 1] : std::wstring();
    }
    // The layer's objects in the rectangle: the bare window query.
    QList<Cartography::CarrierBaseOfE3DObjectOfLayerPtr> Window(int layer, const System::SpatialRect& rect) const
    {
        QList<Cartography::CarrierBaseOfE3DObjectOfLayerPtr> found;
        const auto tree = trees_.find(layer);
        if (tree == trees_.end())
            return found;
        const Box box(Point(rect.minX, rect.minY), Point(rect.maxX, rect.maxY));
        for (auto it = tree->second.qbegin(bgi::intersects(box)); it != tree->second.qend(); ++it)
            found.append(it->second);
        return found;
    }
    QList<Cartography::CarrierBaseOfE3DObjectOfLayerPtr> FindLayerObjects(int layer, std::int32_t left, std::int32_t top,
                                                                          std::int32_t right, std::int32_t bottom) override
    {
        const System::SpatialRect rect{left, top, right, bottom};
        if (record)
            recorded.push_back({layer, rect});
        return Window(layer, rect);
    }
    Cartography::CarrierBaseOfE3DObjectOfLayerPtr FindLayerObject(int layer, int key) override
    {
        const auto objects = keys_.find(layer);
        if (objects == keys_.end())
            return {};
        const auto found = objects->second.find(key);
        return found == objects->second.end() ? nullptr : found->second;
    }

    void Add(const std::wstring& code, int key, const System::SpatialRect& rect)
    {
        int& handle = handles_[code];
        if (handle == 0) {
            codes_.push_back(code);
            handle = int(codes_.size());
        }
        const auto carrier = boost::make_shared<Carrier>(handle, key, rect);
        values_[handle].emplace_back(Box(Point(rect.minX, rect.minY), Point(rect.maxX, rect.maxY)), carrier);
        keys_[handle][key] = carrier;
    }
    // Builds the trees (packed) from everything added.
    void Build()
    {
        for (auto& layer : values_)
            trees_.emplace(layer.first, Tree(layer.second.begin(), layer.second.end()));
        values_.clear();
    }
    std::size_t LayerCount() const { return codes_.size(); }

    bool record = false;
    std::vector<Query> recorded;

private:
    std::vector<std::wstring> codes_;
    std::map<std::wstring, int> handles_;
    std::map<int, std::vector<Value>> values_;
    std::map<int, Tree> trees_;
    std::map<int, std::map<int, Cartography::CarrierBaseOfE3DObjectOfLayerPtr>> keys_;
};

// The large demo city with its map, factory and geocoder.
struct MapCity
{
    const demo_city::city_plan plan = demo_city::make_plan(1, demo_city::city_size::large);
    const demo_city::city_tables tables = demo_city::generate_tables(plan);
    boost::shared_ptr<VortData::vort_data_file> file;
    std::vector<boost::shared_ptr<System::ComponentHolder>> holders;
    RtreeLayers* layers = new RtreeLayers;
    Cartography::CartoObjectFactory* factory = new Cartography::CartoObjectFactory;
    Cartography::Geocoder* geocoder = new Cartography::Geocoder;

    MapCity()
    {
        datafile_builder::data_file data;
        data.main.add("data", tables.build());
        const datafile_builder::bytes bytes = data.build();
        std::FILE* handle = std::tmpfile();
        if (handle == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), handle) != bytes.size())
            throw std::runtime_error("cannot write the city");
        std::rewind(handle);
        file = boost::make_shared<VortData::vort_data_file>(unicore::data_file(handle, unicore::read_path::mapped), false,
                                                            LangService::LangServiceOpFactory::GetRussianLangServiceOp());
        holders.push_back(System::MakeComponentHolder(new TestSupport::FakeCity(QString(), 0, file)));
        holders.push_back(System::MakeComponentHolder(layers));
        holders.push_back(System::MakeComponentHolder(factory));
        holders.push_back(System::MakeComponentHolder(geocoder));
        Resolve<Cartography::ICartoObjectFactory>();
        Resolve<Cartography::IGeocoder>();
        PlaceObjects();
    }

    // The map object ids of a column of a demo table.
    std::vector<std::uint32_t> MapObjects(const char* table, const char* column) const
    {
        std::vector<std::uint32_t> ids;
        const datafile_builder::table* found = tables.find(table);
        if (found == nullptr)
            return ids;
        for (std::size_t c = 0; c < found->columns().size(); ++c)
            if (found->columns()[c].name == column)
                for (const datafile_builder::cell& cell : found->values(c))
                    if (const std::uint32_t* id = boost::get<std::uint32_t>(&cell))
                        if (*id != 0)
                            ids.push_back(*id);
        return ids;
    }

private:
    // Buildings on their footprints; other objects on a square drawn from their id, of `size`.
    void PlaceObjects()
    {
        for (std::uint32_t building = 1; building <= plan.buildings; ++building) {
            const demo_city::map_rect r = demo_city::building_footprint(plan, building);
            layers->Add(L"UMLRHOUS", int(building), System::SpatialRect{r.min_x, r.min_y, r.max_x, r.max_y});
        }
        const struct
        {
            const wchar_t* code;
            const char* table;
            const char* column;
            std::int32_t size;
        } others[] = {{L"UMLROSTP", "ctr_st_stop", "oid", 0},       {L"UMLRPOIS", "sight", "map_oid", 0},
                      {L"UMLRULIC", "geo_umlrulic", "map_oid", 20000}, {L"UMLRLREG", "larial", "map_oid", 200000},
                      {L"UMLRADM0", "district", "map_oid", 800000},    {L"UMLRDVSN", "division", "map_oid", 800000},
                      {L"UMLRCITY", "geo_umlrcity", "map_oid", 3000000}};
        for (const auto& layer : others)
            for (std::uint32_t id : MapObjects(layer.table, layer.column)) {
                std::mt19937 rng(id * 7919u + std::uint32_t(layer.size));
                const std::int32_t x = std::int32_t(rng() % std::uint32_t(plan.width));
                const std::int32_t y = std::int32_t(rng() % std::uint32_t(plan.height));
                layers->Add(layer.code, int(id), System::SpatialRect{x, y, x + layer.size, y + layer.size});
            }
        layers->Build();
    }
};

} // namespace bench_map_city
