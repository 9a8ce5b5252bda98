#include "ObjectBlockFixture.h"

#include "engine/construction/SceneConstruction.h"
#include "engine/data/DataSourceManager.h"
#include "engine/data/InplaceGeometryObjectLoader.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace map_data_test;
using namespace tme::tmrender;

namespace {

struct ManagerFixture
{
    ManagerFixture() : file(ObjectBlock::make()), version(2) { city = manager.add_city(file.file, nullptr, version); }
    MemoryFile file;
    Version version;
    DataSourceManager manager;
    std::uint32_t city = 0;
};

void expect_failure(const std::function<void()>& call, const std::string& text)
{
    try {
        call();
        ADD_FAILURE() << "no failure, expected " << text;
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(error.what(), text);
    }
}

} // namespace

TEST(DataSourceManagerLayerQueries, LayersAndSublayersOfACity)
{
    ManagerFixture f;
    DataSourceManager& m = f.manager;
    EXPECT_EQ(m.layer_count(f.city), 5u);
    EXPECT_EQ(m.sublayer_count(f.city), 5u);
    EXPECT_EQ(m.layer_name(f.city, 2), L"labels");
    EXPECT_EQ(m.layer_id_by_name(f.city, L"places"), 1u); // the first of two
    EXPECT_EQ(m.layer_id_by_name(f.city, L"place"), 0u);
    EXPECT_EQ(m.layer_id_by_name(f.city, L"placess"), 0u);
    EXPECT_EQ(m.get_sublayer_layer(f.city, 0), 1u);
    EXPECT_EQ(m.get_sublayer_layer(f.city, 1), 1u);
    EXPECT_EQ(m.get_sublayer_layer(f.city, 4), 4u);
    EXPECT_EQ(m.get_layer_sublayers(f.city, 1), (std::vector<std::uint32_t>{0, 1}));
    EXPECT_EQ(m.get_layer_sublayers(f.city, 3), (std::vector<std::uint32_t>{3}));
    EXPECT_TRUE(m.get_layer_sublayers(f.city, 5).empty());
}

TEST(DataSourceManagerLayerQueries, ObjectCountsCountSplitObjectsOnce)
{
    ManagerFixture f;
    const struct
    {
        std::uint32_t layer, objects;
    } cases[] = {
        {1, 6}, // eight parts of six originals
        {3, 2},
        {4, 2}, // without originals: the tree's count
        {5, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(f.manager.layer_object_count(f.city, c.layer), c.objects) << c.layer;
}

TEST(DataSourceManagerLayerQueries, UnknownCitiesAndBadIdsAreRefused)
{
    ManagerFixture f;
    DataSourceManager& m = f.manager;
    const std::uint32_t unknown = f.city + 1;
    const struct
    {
        std::function<void()> call;
        std::string text;
    } cases[] = {
        {[&] { m.layer_count(unknown); }, "layer_count: data source is not found"},
        {[&] { m.layer_name(unknown, 1); }, "layer_name: data source is not found"},
        {[&] { m.layer_id_by_name(unknown, L"places"); }, "layer_id_by_name: data source is not found"},
        {[&] { m.sublayer_count(unknown); }, "sublayer_count: data source is not found"},
        {[&] { m.get_sublayer_layer(unknown, 0); }, "get_sublayer_layer: data source is not found"},
        {[&] { m.get_layer_sublayers(unknown, 1); }, "get_layer_sublayers: data source is not found"},
        {[&] { m.layer_object_count(unknown, 1); }, "layer_object_count: data source is not found"},
        {[&] { m.get_inplace_geometry_loader(unknown); }, "get_inplace_geometry_loader: data source is not found"},
        // Layer id 0 before anything else, even for an unknown city.
        {[&] { m.layer_name(unknown, 0); }, "Invalid layer ID"},
        {[&] { m.get_layer_sublayers(f.city, 0); }, "Invalid layer ID"},
        {[&] { m.layer_object_count(f.city, 0); }, "Invalid layer ID"},
        {[&] { m.layer_name(f.city, 6); }, "Invalid layer ID"},
        {[&] { m.get_layer_sublayers(f.city, 6); }, "Invalid layer ID"},
        {[&] { m.layer_object_count(f.city, 0xFFFFFFFFu); }, "Invalid layer ID"},
        {[&] { m.get_sublayer_layer(f.city, 5); }, "Invalid sublayer index"},
    };
    for (const auto& c : cases)
        expect_failure(c.call, c.text);
}

TEST(DataSourceManagerLayerQueries, EveryInplaceLoaderIsNewAndOutlivesItsCity)
{
    ManagerFixture f;
    const auto first = f.manager.get_inplace_geometry_loader(f.city);
    const auto second = f.manager.get_inplace_geometry_loader(f.city);
    ASSERT_TRUE(first);
    EXPECT_NE(first, second);
    f.manager.unload_city(f.city);
    const auto got = first->load_object_geometry(1, 3);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(static_cast<const RasterConstructionData&>(*got[1]).items.at(0).identifier, 3u);
}
