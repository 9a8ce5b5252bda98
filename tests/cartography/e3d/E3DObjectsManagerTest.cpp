#include "E3DFixture.h"

#include "tests/core/datafiles/DirectoryDataFile.h"
#include "tests/directory/DirectoryCity.h"

#include "carto/geometry/Geometry.h"

#include <QObject>

#include <algorithm>

namespace {

using Cartography::E3DObjectId;
using Cartography::MapObjectRef;

class ManagerTest : public E3DTest::E3DTestBase
{
};

TEST_F(ManagerTest, LayersByCodeAndId)
{
    EXPECT_EQ(manager_->GetLayerHandle(L"roads"), 3);
    EXPECT_EQ(manager_->GetLayerHandle(L"places"), 1);
    EXPECT_EQ(manager_->GetLayerCode(3), L"roads");
    EXPECT_EQ(manager_->GetLayerCode(0), L"");
    EXPECT_EQ(manager_->GetLayerCode(99), L"");
    EXPECT_TRUE(manager_->HasLayer(L"labels"));
    EXPECT_FALSE(manager_->HasLayer(L"Roads"));
    EXPECT_EQ(manager_->GetBuildingLayerId(), 0u);  // no "UMLRHOUS" in this map

    // The component is what the rest of the application resolves.
    EXPECT_EQ(Resolve<Cartography::IE3DLayersResolver>().get(), manager_);
    EXPECT_EQ(Resolve<Cartography::E3DObjectsManager>().get(), manager_);

    data_->carto.reset();
    EXPECT_EQ(manager_->GetLayerHandle(L"roads"), 0);
    EXPECT_FALSE(manager_->GetStaticObject(3, 1));
    EXPECT_TRUE(manager_->GetObjectPoints({{3, 1}}).isEmpty());
}

TEST_F(ManagerTest, PolylinesOfObjects)
{
    // Two roads, one line each; points and unknown ids add nothing.
    const auto roads = manager_->GetLayerPolylines(L"roads", {1, 2, 77});
    ASSERT_EQ(roads.size(), 2);
    EXPECT_EQ(roads[0].size(), 2);
    EXPECT_TRUE(manager_->GetLayerPolylines(L"places", {1}).isEmpty());
    EXPECT_TRUE(manager_->GetLayerPolylines(L"nothing", {1}).isEmpty());
}

TEST_F(ManagerTest, AnchorPoints)
{
    const MapObjectRef road{3, 1}, other{3, 2}, missingLayer{42, 1}, missingObject{3, 99};
    const auto points = manager_->GetObjectPoints({road, missingLayer, other, missingObject});
    EXPECT_EQ(points.keys(), (QList<MapObjectRef>{road, other}));
    EXPECT_TRUE(points.value(road).IsValid());
    EXPECT_EQ(manager_->GetObjectPoint(road), points.value(road));
    const System::MapPoint none = manager_->GetObjectPoint(missingLayer);
    EXPECT_EQ(none, (System::MapPoint{2147483647, 2147483647, 0}));
}

TEST_F(ManagerTest, StaticObjects)
{
    EXPECT_FALSE(manager_->GetStaticObject(0, 1));
    EXPECT_FALSE(manager_->GetStaticObject(3, 0));
    EXPECT_FALSE(manager_->GetStaticObject(3, 99));
    EXPECT_FALSE(manager_->FindLayerObject(-1, 1));

    // The roads lie near the origin; a rectangle around both finds both, one far away none.
    const std::int32_t one = 65536;
    const auto found = manager_->FindLayerObjects(3, 0, 0, 4 * one, 2 * one);
    QList<int> keys;
    for (const auto& object : found)
        keys.append(object->GetObjectKey());
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (QList<int>{1, 2}));
    EXPECT_TRUE(manager_->FindLayerObjects(3, 100 * one, 100 * one, 101 * one, 101 * one).isEmpty());

    EXPECT_FALSE(manager_->GetStaticObjectsGeometry(3, {}));
    EXPECT_FALSE(manager_->GetStaticObjectsGeometry(42, {1}));
    const auto merged = manager_->GetStaticObjectsGeometry(3, {1, 2});
    ASSERT_TRUE(merged);
    EXPECT_EQ(merged->GetGeometry()->type(), Carto::GeometryType::Complex);
}

TEST_F(ManagerTest, DynamicObjectFromStaticOnes)
{
    EXPECT_FALSE(manager_->CreateObjectFromStaticObjects({}));
    EXPECT_FALSE(manager_->CreateObjectFromStaticObjects({E3DObjectId{3, 99}, E3DObjectId{42, 1}}));
    const auto single = manager_->CreateObjectFromStaticObjects({E3DObjectId{3, 1}});
    ASSERT_TRUE(single);
    EXPECT_EQ(single->GetObjectKey(), 0);
    EXPECT_EQ(single->GetRect(), manager_->GetStaticObject(3, 1)->GetRect());
    const auto both = manager_->CreateObjectFromStaticObjects({E3DObjectId{3, 1}, E3DObjectId{3, 2}});
    ASSERT_TRUE(both);
    EXPECT_EQ(both->GetGeometry()->type(), Carto::GeometryType::Complex);
}

TEST_F(ManagerTest, SelectionAndItsSignal)
{
    int changed = 0;
    QObject::connect(manager_, &Cartography::E3DObjectsManagerComponent::SignalSelectionChanged,
                     [&changed] { ++changed; });
    // Nothing selected yet: an empty selection or a clear says nothing.
    manager_->SetSelection(QList<E3DObjectId>());
    manager_->ClearSelection();
    EXPECT_EQ(changed, 0);
    EXPECT_TRUE(manager_->IsSelectionEmpty());
    EXPECT_TRUE(manager_->GetSelection().isEmpty());

    // Entries that name nothing are left out.
    manager_->SetSelection(QList<E3DObjectId>{{3, 2}, {3, 99}, {42, 1}, {3, 1}});
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(manager_->GetSelection(), (QList<E3DObjectId>{{3, 2}, {3, 1}}));
    manager_->SelectObject(Cartography::E3DObjectRef{3, 1});
    EXPECT_EQ(manager_->GetSelection(), (QList<E3DObjectId>{{3, 1}}));
    EXPECT_EQ(changed, 2);

    manager_->ClearSelection();
    manager_->ClearSelection();  // already empty: still told
    EXPECT_EQ(changed, 4);
    EXPECT_TRUE(manager_->IsSelectionEmpty());

    // The city closes: told once, and nothing is held any more.
    manager_->SelectObject(E3DObjectId{3, 2});
    changed = 0;
    manager_->OnDataFileAboutToClose();
    EXPECT_EQ(changed, 1);
    EXPECT_TRUE(manager_->IsSelectionEmpty());
    manager_->ClearSelection();
    EXPECT_EQ(changed, 1);
}

TEST_F(ManagerTest, DynamicObjectMakers)
{
    const auto polyline = manager_->CreateDynamicPolyline(3, {{0, 0}, {0, 0}, {10, 0}});
    ASSERT_TRUE(polyline);
    EXPECT_EQ(polyline->GetObjectKey(), 3);
    EXPECT_EQ(polyline->GetRect(), (System::SpatialRect{0, 0, 10, 0}));
    const auto point = manager_->CreateDynamicPoint(4, Cartography::AnchorPoint{5, 6, 0});
    EXPECT_EQ(point->GetCenter(), (System::SpatialPoint{5, 6, 0}));
    const auto polygon = manager_->CreateDynamicPolygon(5, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    EXPECT_EQ(polygon->GetRect(), (System::SpatialRect{0, 0, 10, 10}));
    const auto geometry = manager_->CreatePointGeometry(Cartography::AnchorPoint{7, 8, 0});
    const auto fromGeometry = manager_->CreateDynamicObjectFromGeometry(6, geometry);
    EXPECT_EQ(fromGeometry->GetCenter(), (System::SpatialPoint{7, 8, 0}));
    EXPECT_TRUE(manager_->CreateTextObject(7, {{0, 0}, {5, 0}}, QStringLiteral("Main"), 0, 0, 1));
    EXPECT_TRUE(manager_->CreateEntranceArrow(8, {{0, 0}, {5, 0}}));
    EXPECT_TRUE(manager_->CreateMultipoint(9, {{0, 0}, {5, 0}}));
    EXPECT_TRUE(manager_->CreateDirectionalObject(10, {1, 1}, 0.5f));
    EXPECT_FALSE(Cartography::E3DObjectsManagerComponent::WrapGeometry(Carto::GeometryPtr()));
}

} // namespace

namespace {

// The manager with a city whose map-layer table names layers of the engine map and one it lacks.
class MapLayerRowsTest : public E3DTest::E3DTestBase
{
protected:
    void SetUp() override
    {
        E3DTestBase::SetUp();
        TestSupport::DirectoryCity city;
        std::vector<TestSupport::DirectoryCity::Row> rows;
        for (const wchar_t* code : {L"roads", L"ghost", L"places"})
            rows.push_back({{"code", std::wstring(code)}, {"mul", 1}, {"add", 0}, {"is_station", false}});
        city.Replace("map_layer", rows);
        holders_.push_back(System::MakeComponentHolder(new TestSupport::DirectoryDataFile(city.Open())));
    }
};

TEST_F(MapLayerRowsTest, MapLayerRowsToEngineLayers)
{
    EXPECT_EQ(manager_->GetLayerIdForMapLayer(1), 3u);
    EXPECT_EQ(manager_->GetLayerIdForMapLayer(2), 0u);  // the engine map has no "ghost"
    EXPECT_EQ(manager_->GetLayerIdForMapLayer(3), 1u);
    EXPECT_EQ(manager_->GetLayerIdForMapLayer(4), 0u);  // no such row

    // Answers stay while the city is open, even when the engine would now answer otherwise.
    data_->carto.reset();
    EXPECT_EQ(manager_->GetLayerIdForMapLayer(1), 3u);
    manager_->OnDataFileAboutToClose();
    EXPECT_EQ(manager_->GetLayerIdForMapLayer(1), 0u);
}

} // namespace
