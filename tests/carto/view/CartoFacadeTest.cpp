#include "carto/view/Carto.h"

#include "carto/geometry/ComplexGeometry.h"
#include "carto/layers/DynamicLayerBase.h"
#include "carto/layers/IndoorData.h"
#include "carto/layers/StaticLayerProxy.h"
#include "carto/view/ViewSettings.h"

#include "CityBlockFixture.h"
#include "tests/carto/support/FakeDynamicLayer.h"
#include "ObjectBlockFixture.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using map_data_test::MemoryFile;
using map_data_test::ObjectBlock;
using map_data_test::Version;

using CartoTest::FakeDynamicLayer;

struct FacadeFixture : ::testing::Test
{
    MemoryFile block{ObjectBlock::make()};
    boost::shared_ptr<MapDataVersion::IMapVersion> version = boost::make_shared<Version>(2);
    Carto::Carto carto{block.file, boost::shared_ptr<tme::ISystem>(), version};

    std::vector<std::uint32_t> ids(const std::vector<boost::shared_ptr<Carto::ILayerProxy>>& proxies)
    {
        std::vector<std::uint32_t> result;
        for (const auto& p : proxies)
            result.push_back(p->id());
        return result;
    }
};

TEST_F(FacadeFixture, StaticLayersThenDynamicOnes)
{
    auto first = FakeDynamicLayer::make(L"marks"), second = FakeDynamicLayer::make(L"marks");
    carto.dynamic_layer_manager()->add_layer(first, nullptr);
    carto.dynamic_layer_manager()->add_layer(second, nullptr);
    EXPECT_GE(first->id(), 1000u);
    EXPECT_EQ(second->id(), first->id() + 1);
    EXPECT_EQ(ids(carto.layers()),
              (std::vector<std::uint32_t>{1, 2, 3, 4, 5, first->id(), second->id()}));

    const auto labels = boost::dynamic_pointer_cast<Carto::StaticLayerProxy>(carto.layer_by_id(2));
    ASSERT_TRUE(labels);
    EXPECT_EQ(labels->name(), L"labels");
    EXPECT_EQ(labels->object_count(), 1u);
    // Ids 0 and one past the static layers search the dynamic layers only.
    EXPECT_FALSE(carto.layer_by_id(0));
    EXPECT_FALSE(carto.layer_by_id(6));
    EXPECT_EQ(carto.layer_by_id(second->id())->id(), second->id());
    // A static layer of the name wins; among dynamic ones the first in the list.
    EXPECT_EQ(carto.layer_by_name(L"places")->id(), 1u);
    EXPECT_EQ(carto.layer_by_name(L"marks")->id(), first->id());
    EXPECT_FALSE(carto.layer_by_name(L"Marks"));
    const Carto::ICarto& readOnly = carto;
    EXPECT_EQ(readOnly.layer_by_id(3)->id(), 3u);
    EXPECT_EQ(readOnly.layers().size(), 7u);

    carto.dynamic_layer_manager()->remove_layer(first);
    carto.dynamic_layer_manager()->remove_layer(first); // gone already: nothing
    EXPECT_EQ(carto.layer_by_name(L"marks")->id(), second->id());
}

TEST_F(FacadeFixture, SublayersToLayers)
{
    auto marks = FakeDynamicLayer::make(L"marks");
    carto.dynamic_layer_manager()->add_layer(marks, nullptr);
    Carto::ICartoPrivate& impl = *carto.impl();
    EXPECT_EQ(impl.layer_id_of_sublayer(0), 1u);
    EXPECT_EQ(impl.layer_id_of_sublayer(1), 1u);
    EXPECT_EQ(impl.layer_id_of_sublayer(4), 4u);
    EXPECT_EQ(impl.layer_id_of_sublayer(5), 0u); // the sublayer count itself: no layer
    EXPECT_EQ(impl.layer_id_of_sublayer(marks->id()), marks->id());
    EXPECT_EQ(impl.layer_of_sublayer(3)->id(), 3u);
    EXPECT_EQ(impl.layer_of_sublayer(marks->id()), marks->proxy());
    EXPECT_FALSE(impl.layer_of_sublayer(999));
    EXPECT_EQ(impl.owner(), &carto);
    EXPECT_TRUE(impl.shared_this());
}

TEST_F(FacadeFixture, BoundsAndVersion)
{
    // The union of the block's tree roots, (0, 0) to (70, 70).
    const Carto::Box<int> box = carto.bounds();
    EXPECT_FALSE(box.empty());
    EXPECT_EQ(box.x1, 0);
    EXPECT_EQ(box.y1, 0);
    EXPECT_EQ(box.x2, 70);
    EXPECT_EQ(box.y2, 70);
    EXPECT_EQ(carto.map_version(), version);
}

TEST_F(FacadeFixture, ViewSettingsOfTheCityGetTheBuiltinGroups)
{
    const std::string text =
        "<view_settings><drawing_phases><phase_group_2d/><phase_group_3d><phase name=\"3d\"/></phase_group_3d>"
        "<phase_group_screen/></drawing_phases><drawing_versions/><drawing_version_groups/><sublayers/>"
        "</view_settings>";
    MemoryFile stream{map_data_test::bytes(text.begin(), text.end())};
    Carto::ViewSettings settings(carto, stream.file);
    EXPECT_TRUE(settings.get_drawing_version_group(L"dvg:gps_marker"));
    EXPECT_TRUE(settings.impl()->engine_view_settings());
}

TEST(CartoFacadeWithoutData, EmptyMapHasTheEmptyBox)
{
    // A block without layers: the union of no boxes stays empty instead of turning into a box
    // from the extremes' round trip.
    MemoryFile block{map_data_test::md::map_block({}, 2)};
    Carto::Carto carto(block.file, boost::shared_ptr<tme::ISystem>(), boost::make_shared<Version>(2));
    EXPECT_EQ(carto.bounds(), (Carto::Box<int>{1, 1, 1, 0, 0, 0}));
    EXPECT_TRUE(carto.layers().empty());
}

TEST_F(FacadeFixture, ObjectsGeometryOfStaticLayers)
{
    // Two roads: one polyline each, merged into a compound when asked together.
    const auto roads = carto.layer_by_id(3);
    const Carto::GeometryPtr one = roads->geometry({1});
    ASSERT_TRUE(one);
    EXPECT_EQ(one->type(), Carto::GeometryType::Polyline);
    EXPECT_EQ(static_cast<const Carto::PolylineGeometry&>(*one).points.size(), 2u);
    const Carto::GeometryPtr both = roads->geometry({2, 1});
    ASSERT_TRUE(both);
    EXPECT_EQ(both->type(), Carto::GeometryType::Complex);
    EXPECT_EQ(static_cast<const Carto::ComplexGeometry&>(*both).polylines.size(), 2u);
    // Points of the places layer, a text's single placement point; nothing asked, nothing given.
    EXPECT_EQ(carto.layer_by_id(1)->geometry({1})->type(), Carto::GeometryType::Point);
    EXPECT_EQ(carto.layer_by_id(2)->geometry({1})->type(), Carto::GeometryType::Point);
    EXPECT_FALSE(roads->geometry({}));
    EXPECT_FALSE(roads->geometry({0}));
}

TEST_F(FacadeFixture, MapWithoutIndoorSectionHasNoIndoorData)
{
    const auto data = carto.indoor_data();
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->level_map().empty());
    EXPECT_TRUE(data->buildings->empty());
    EXPECT_TRUE(data->geometries.empty());
    carto.refresh_data(); // no viewport, no scene: nothing to do, nothing thrown
}

TEST(CartoFacadeIndoor, BuildingWithItsLevelsOnceWithItsShape)
{
    MemoryFile block{city_block_test::city_block()};
    Carto::Carto carto(block.file, boost::shared_ptr<tme::ISystem>(), boost::make_shared<Version>(2));
    const auto data = carto.indoor_data();
    ASSERT_TRUE(data);
    // The building is house 1 of layer 1, a square area, with a master plan and floors on levels
    // 1, 1 and 2: the master plan gives no level, the repeated one counts once.
    ASSERT_EQ(*data->buildings, (std::vector<Carto::ComplexId>{{1, 1}}));
    EXPECT_EQ(data->levels({1, 1}), (std::vector<std::int32_t>{1, 2}));
    EXPECT_TRUE(data->levels({1, 2}).empty());
    EXPECT_TRUE(data->levels({2, 1}).empty());
    ASSERT_EQ(data->geometries.size(), 1u);
    ASSERT_TRUE(data->geometries[0]);
    EXPECT_EQ(data->geometries[0]->type(), Carto::GeometryType::Polygon);
    // Kept: a later layer does not rebuild it.
    carto.dynamic_layer_manager()->add_layer(FakeDynamicLayer::make(L"marks"), nullptr);
    EXPECT_EQ(carto.indoor_data(), data);
}

} // namespace
