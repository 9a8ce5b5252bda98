#include "E3DFixture.h"

#include "cartography/e3d/E3DCarriers.h"

#include "carto/geometry/GeometryFactories.h"
#include "carto/layers/DynamicObjects.h"
#include "carto/layers/StyleDynamicLayer.h"

#include <boost/make_shared.hpp>

namespace {

using Cartography::CarrierOfE3DDynamicObject;
using Cartography::CarrierOfE3DGeometry;
using Cartography::CarrierOfE3DObjectProxy;
using Cartography::CarrierOfE3DStyleDynamicLayer;
using System::SpatialPoint;
using System::SpatialRect;

constexpr std::int32_t kMax = 2147483647;

class CarriersTest : public E3DTest::E3DTestBase
{
};

TEST_F(CarriersTest, CarrierKeepsItsObjectUntilItGoes)
{
    boost::weak_ptr<const Carto::IGeometry> watch;
    {
        auto carrier = boost::make_shared<CarrierOfE3DGeometry>(Carto::create_point_geometry({10, 20, 0}));
        watch = carrier->GetGeometry();
        // Nobody but the storage owns the geometry now.
        EXPECT_FALSE(watch.expired());
        EXPECT_EQ(storage_->Count(), 1);
        EXPECT_EQ(carrier->GetRect(), (SpatialRect{10, 20, 10, 20}));
        EXPECT_EQ(carrier->GetCenter(), (SpatialPoint{10, 20, 0}));
    }
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(storage_->Count(), 0);
}

TEST_F(CarriersTest, CityCloseLeavesCarriersAnsweringUnknown)
{
    CarrierOfE3DGeometry geometry(Carto::create_polyline_geometry({{0, 0}, {10, 0}}));
    CarrierOfE3DDynamicObject dynamic(Carto::create_dynamic_object(7, Carto::create_point_geometry({1, 1, 0})));
    const auto selection = manager_->CreateSelection(boost::none);
    ASSERT_TRUE(selection);
    CarrierOfE3DStyleDynamicLayer layer(
        3.0f, boost::make_shared<Carto::StyleDynamicLayer>(L"marks", 0, L"marks_style", false));
    EXPECT_EQ(dynamic.GetObjectKey(), 7);
    EXPECT_TRUE(dynamic.IsValid());
    EXPECT_NE(layer.GetLayerId(), 0u);

    storage_->OnDataFileAboutToClose();
    EXPECT_EQ(storage_->Count(), 0);

    EXPECT_FALSE(geometry.IsValid());
    EXPECT_EQ(geometry.GetRect(), (SpatialRect{kMax, kMax, kMax, kMax}));
    EXPECT_EQ(geometry.GetCenter(), (SpatialPoint{kMax, kMax, 0}));
    EXPECT_EQ(geometry.GetNearestPoint({3, 4, 0}), (SpatialPoint{kMax, kMax, 0}));
    EXPECT_EQ(geometry.GetDistance({3, 4, 0}), System::ISpatialObject::distance_unknow);
    EXPECT_FALSE(dynamic.IsValid());
    EXPECT_EQ(dynamic.GetLayer(), 0);
    EXPECT_EQ(dynamic.GetObjectKey(), 0);
    EXPECT_EQ(dynamic.GetRect(), (SpatialRect{kMax, kMax, kMax, kMax}));
    EXPECT_TRUE(selection->IsEmpty());
    EXPECT_TRUE(selection->GetObjects().isEmpty());
    EXPECT_EQ(layer.GetLayerId(), 0u);
    layer.Show();
    layer.RemoveObject(7);
    EXPECT_TRUE(data_->carto->dynamic_layer_manager()->layers().empty());
}

TEST_F(CarriersTest, TwoCarriersShareOneEntry)
{
    Carto::GeometryPtr point = Carto::create_point_geometry({1, 2, 0});
    boost::weak_ptr<const Carto::IGeometry> watch = point;
    auto first = boost::make_shared<CarrierOfE3DGeometry>(point);
    auto second = boost::make_shared<CarrierOfE3DGeometry>(point);
    EXPECT_EQ(storage_->Count(), 1);
    first.reset();
    EXPECT_EQ(storage_->Count(), 0);
    EXPECT_TRUE(second->IsValid());  // the test still owns it
    // Once the last outside owner lets go, the other carrier's weak handle does not keep it.
    point.reset();
    EXPECT_TRUE(watch.expired());
    EXPECT_FALSE(second->IsValid());
}

TEST_F(CarriersTest, WithoutStorageACarrierHoldsWeaklyOnly)
{
    holders_.erase(holders_.begin() + 1);  // the storage
    ASSERT_FALSE(Resolve<Cartography::E3DObjectsStorage>());
    CarrierOfE3DGeometry carrier(Carto::create_point_geometry({1, 2, 0}));
    EXPECT_FALSE(carrier.IsValid());
}

TEST_F(CarriersTest, DistanceRoundsHalfAwayFromZero)
{
    const struct
    {
        SpatialPoint from;
        std::int32_t distance;
    } cases[] = {
        {{0, 0, 0}, 0},  // squared 0
        {{1, 1, 0}, 1},  // squared 2: 1.41
        {{2, 2, 0}, 3},  // squared 8: 2.83
        {{2, 1, 0}, 2},  // squared 5: 2.24
        {{3, 2, 0}, 4},  // squared 13: 3.61
        {{-3, 4, 0}, 5}, // squared 25
    };
    CarrierOfE3DGeometry carrier(Carto::create_point_geometry({0, 0, 0}));
    for (const auto& c : cases)
        EXPECT_EQ(carrier.GetDistance(c.from), c.distance) << c.from.x << "," << c.from.y;
    // The nearest point of a line, with the third coordinate dropped.
    CarrierOfE3DGeometry line(Carto::create_polyline_geometry({{0, 0}, {10, 0}}));
    EXPECT_EQ(line.GetNearestPoint({4, 5, 9}), (SpatialPoint{4, 0, 0}));
    EXPECT_EQ(line.GetDistance({4, 5, 9}), 5);
}

TEST_F(CarriersTest, StaticObjectCarrierAnswersItsIdsAndShape)
{
    const auto road = manager_->GetStaticObject(3, 1);
    ASSERT_TRUE(road);
    EXPECT_TRUE(road->IsValid());
    EXPECT_EQ(road->GetLayer(), 3);
    EXPECT_EQ(road->GetObjectKey(), 1);
    const SpatialRect rect = road->GetRect();
    EXPECT_LT(rect.minX, rect.maxX);
    EXPECT_EQ(road->GetDistance(road->GetCenter()), 0);
}

TEST_F(CarriersTest, StyleLayerCarrierShowsAndFillsItsLayer)
{
    const auto layer = manager_->CreateStyleDynamicLayer("marks", "marks_style", 4.5f, false);
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->GetPriority(), 4.5f);
    const auto circle = manager_->CreateCircle(5, {100, 100}, 10);
    layer->AddObject(circle);
    EXPECT_EQ(circle->GetLayer(), int(layer->GetLayerId()));
    EXPECT_TRUE(circle->IsValid());

    layer->Show();
    EXPECT_TRUE(data_->carto->layer_by_id(layer->GetLayerId()));
    layer->Hide();
    EXPECT_FALSE(data_->carto->layer_by_id(layer->GetLayerId()));

    layer->RemoveObject(5);
    EXPECT_EQ(circle->GetLayer(), 0);
}

} // namespace
