#include "E3DFixture.h"

#include "cartography/e3d/DynamicLayerPrimitives.h"
#include "cartography/e3d/DynamicLayerPriorityManager.h"

#include "carto/layers/LayerProxies.h"

#include <QCoreApplication>

#include <cmath>

namespace {

using Cartography::AnchorPoint;
using Cartography::DynamicLayerBase;
using Cartography::DynamicLayerPrimitives;
using Cartography::E3DObjectId;

class DynamicLayerTest : public E3DTest::E3DTestBase
{
protected:
    void SetUp() override
    {
        E3DTestBase::SetUp();
        holders_.push_back(System::MakeComponentHolder(new Cartography::DynamicLayerPriorityManager));
    }
    // Runs the additions and removals posted to the layer.
    void Settle() { QCoreApplication::sendPostedEvents(&layer_); }
    // Whether the map shows the engine layer.
    bool Attached(unsigned int engineLayer) const { return bool(data_->carto->layer_by_id(engineLayer)); }

    DynamicLayerPrimitives layer_{QStringLiteral("car_route"), true};
};

TEST_F(DynamicLayerTest, StyleGroupsAreNumberedOncePerProcess)
{
    const int first = DynamicLayerBase::StyleIdForDvgName(QStringLiteral("dvg:numbered_a"));
    const int second = DynamicLayerBase::StyleIdForDvgName(QStringLiteral("dvg:numbered_b"));
    EXPECT_GE(first, 1);
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(DynamicLayerBase::StyleIdForDvgName(QStringLiteral("dvg:numbered_a")), first);
    EXPECT_EQ(DynamicLayerBase::DvgNameForStyleId(second), QStringLiteral("dvg:numbered_b"));
    EXPECT_TRUE(DynamicLayerBase::DvgNameForStyleId(1000000).isNull());
    EXPECT_EQ(layer_.MakeE3DLayerName(3), QStringLiteral("car_route:s3"));
}

TEST_F(DynamicLayerTest, ObjectsReachTheirEngineLayerOnTheLayersThread)
{
    const E3DObjectId posted = layer_.AddPoint(7, QStringLiteral("dvg:car_route"), AnchorPoint{10, 20, 0}, boost::none);
    EXPECT_EQ(posted, (E3DObjectId{0, 7}));
    EXPECT_FALSE(layer_.HasObject(7));
    Settle();
    ASSERT_TRUE(layer_.HasObject(7));
    const E3DObjectId key = layer_.GetObjectKey(7);
    EXPECT_NE(key.layerId, 0u);
    EXPECT_EQ(key.objectId, 7u);
    EXPECT_TRUE(layer_.OwnsE3DLayer(key.layerId));
    EXPECT_EQ(layer_.GetE3DLayerIds(), QSet<unsigned int>{key.layerId});

    // A new layer is hidden; showing attaches its engine layers, named after it and the style.
    EXPECT_FALSE(layer_.IsVisible());
    EXPECT_FALSE(Attached(key.layerId));
    layer_.Show();
    ASSERT_TRUE(Attached(key.layerId));
    const int style = DynamicLayerBase::StyleIdForDvgName(QStringLiteral("dvg:car_route"));
    EXPECT_EQ(data_->carto->layer_by_id(key.layerId)->name(),
              QStringLiteral("car_route:s%1").arg(style).toStdWString());
    layer_.Show();
    EXPECT_TRUE(layer_.IsVisible());

    // A new style group while shown gets its engine layer attached at once; one group one layer.
    layer_.AddPolyline(8, QStringLiteral("dvg:car_route_other"), {{0, 0}, {10, 0}});
    layer_.AddCircle(9, QStringLiteral("dvg:car_route"), Carto::Point2d<int>{5, 5}, 3);
    Settle();
    EXPECT_EQ(layer_.GetE3DLayerIds().size(), 2);
    EXPECT_TRUE(Attached(layer_.GetObjectKey(8).layerId));
    EXPECT_EQ(layer_.GetObjectKey(9).layerId, key.layerId);
    EXPECT_EQ(layer_.GetObjectIds(), (QSet<unsigned int>{7, 8, 9}));

    layer_.Hide();
    EXPECT_FALSE(Attached(key.layerId));
    EXPECT_FALSE(Attached(layer_.GetObjectKey(8).layerId));
}

TEST_F(DynamicLayerTest, RepeatedIdsAndRemovals)
{
    layer_.AddPoint(7, QStringLiteral("dvg:car_route"), AnchorPoint{10, 20, 0}, boost::none);
    layer_.AddPoint(7, QStringLiteral("dvg:car_route"), AnchorPoint{30, 40, 0}, boost::none);
    Settle();
    // The second addition under the same id is dropped.
    const auto kept = layer_.FindObject(7);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->GetCarrier()->GetCenter(), (System::SpatialPoint{10, 20, 0}));

    layer_.RemoveObject(99);
    Settle();
    EXPECT_TRUE(layer_.HasObject(7));
    layer_.RemoveObject(7);
    Settle();
    EXPECT_FALSE(layer_.HasObject(7));
    EXPECT_EQ(layer_.GetObjectKey(7), E3DObjectId{});
    EXPECT_EQ(kept->GetLayerId(), 0u);
    EXPECT_EQ(kept->GetCarrier()->GetLayer(), 0);  // taken off its engine layer

    // A removal posted after an addition finds it.
    layer_.AddPoints({{QStringLiteral("dvg:a"), 1, {1, 1}, 0}, {QStringLiteral("dvg:b"), 2, {2, 2}, 0}});
    layer_.RemoveAllObjects();
    Settle();
    EXPECT_TRUE(layer_.GetObjectIds().isEmpty());
}

TEST_F(DynamicLayerTest, CityCloseEmptiesAndHidesTheLayer)
{
    const QList<unsigned int> ids = layer_.AddEntranceArrows(
        {{11, {{0, 0}, {5, 5}}}, {12, {{10, 10}, {15, 15}}}}, QStringLiteral("dvg:entrance_arrow"));
    EXPECT_EQ(ids, (QList<unsigned int>{11, 12}));
    layer_.Show();
    Settle();
    ASSERT_EQ(layer_.GetE3DLayerIds().size(), 1);
    const unsigned int engineLayer = *layer_.GetE3DLayerIds().begin();
    EXPECT_TRUE(Attached(engineLayer));

    layer_.OnDataFileAboutToClose();
    EXPECT_TRUE(layer_.GetObjectIds().isEmpty());
    EXPECT_FALSE(layer_.IsVisible());
    EXPECT_FALSE(Attached(engineLayer));
    EXPECT_EQ(layer_.GetE3DLayerIds(), QSet<unsigned int>{engineLayer});
    layer_.Show();
    EXPECT_TRUE(Attached(engineLayer));
}

TEST_F(DynamicLayerTest, DirectionalPointsTurnByTheAzimuth)
{
    EXPECT_FLOAT_EQ(DynamicLayerPrimitives::DirectionOfAzimuth(0.0f), 6.2831855f);
    EXPECT_NEAR(DynamicLayerPrimitives::DirectionOfAzimuth(90.0f), 4.712389f, 1e-6f);
    // Ids come from one counter of the process, whatever the layer.
    DynamicLayerPrimitives other(QStringLiteral("gps_arrow"), true);
    const auto first = layer_.AddDirectionalPoint(QStringLiteral("dvg:arrow"), System::MapPoint{1, 1, 0}, 45.0f);
    const auto second = other.AddDirectionalPoint(QStringLiteral("dvg:arrow"), System::MapPoint{1, 1, 0}, boost::none);
    EXPECT_GE(first.id, 1u);
    EXPECT_EQ(second.id, first.id + 1);
    Settle();
    QCoreApplication::sendPostedEvents(&other);
    // Each layer makes its own engine layer for the same style group.
    EXPECT_NE(layer_.GetObjectKey(first.id).layerId, other.GetObjectKey(second.id).layerId);
}

TEST_F(DynamicLayerTest, StyleMakersGroupsReachTheMapView)
{
    auto* preferences = new E3DTest::FakePreferences;
    holders_.push_back(System::MakeComponentHolder(preferences));
    layer_.AddPolyline(1, QStringLiteral("dvg:walking_arrow:left"), {{0, 0}, {5, 0}});
    layer_.AddPolyline(2, QStringLiteral("dvg:walking_arrow:left"), {{0, 5}, {5, 5}});
    layer_.AddPolyline(3, QStringLiteral("dvg:car_route"), {{0, 9}, {5, 9}});
    Settle();
    // Once per engine layer, and only for names a style maker builds.
    EXPECT_EQ(preferences->handed, QStringList{QStringLiteral("dvg:walking_arrow:left")});
}

TEST_F(DynamicLayerTest, NothingWithoutTheObjectsManager)
{
    holders_.erase(holders_.begin() + 2);  // the manager
    EXPECT_EQ(layer_.AddPoint(1, QStringLiteral("dvg:a"), AnchorPoint{1, 1, 0}, boost::none), E3DObjectId{});
    EXPECT_TRUE(layer_.AddPoints({{QStringLiteral("dvg:a"), 1, {1, 1}, 0}}).isEmpty());
    EXPECT_TRUE(layer_.AddEntranceArrows({{1, {{0, 0}, {1, 1}}}}, QStringLiteral("dvg:a")).isEmpty());
}

} // namespace
