#include "tests/core/indoor/IndoorFixture.h"

#include "system/registry/Resolve.h"
#include "tools/demo_city/city_plan.h"

#include <gtest/gtest.h>

namespace {

namespace db = datafile_builder;
namespace kind = demo_city::column_kinds;
using Core::IndoorObjectRef;
using Core::IndoorPlanDataUniqueKey;
using demo_city::demo_column;
using TestSupport::FakeLayers;

const std::uint32_t kLayer = 0xFFFFFFF0u;

// Plans of building 4 (rows 1-4, defaults on rows 2 and 4) and building 7 (row 5, no default).
// Filials 3, 5, 7 lie on row 2, filial 8 on row 5, filial 6 refers to a row that does not exist.
demo_city::city_tables IndoorTables()
{
    db::table plans;
    plans.column(demo_column("building_map_oid", kind::u32, kind::grouped, true)).column(demo_column("plan_id", kind::u32, kind::separate))
        .column(demo_column("name", kind::wide, kind::separate)).column(demo_column("default", kind::flag, kind::separate));
    plans.row({4u, 41u, L"Floor 1", false}).row({4u, 42u, L" 2 ", true}).row({4u, 43u, L"", false})
        .row({4u, 44u, L"", true}).row({7u, 0xFFFFFFFFu, L"B", false});
    db::table filials;
    filials.column(demo_column("fil", kind::u32, kind::separate, true));
    for (const char* name : {"indoor_plan", "map_layer_id", "map_oid", "anchor_map_layer_id", "anchor_map_oid",
                             "gen_anchor_map_layer_id", "gen_anchor_map_oid"})
        filials.column(demo_column(name, kind::u32, kind::separate));
    filials.row({3u, 2u, 1u, 1u, 9u, 30u, 0u, 0u})
        .row({5u, 2u, 1u, 1u, 9u, 50u, 8u, 5u})
        .row({6u, 99u, 1u, 1u, 9u, 60u, 8u, 6u})
        .row({7u, 2u, 1u, 1u, 0u, 7u, 8u, 7u})
        .row({8u, 5u, 1u, 1u, 9u, 80u, 0u, 8u});
    demo_city::city_tables tables;
    tables.add("indoor_plan", plans);
    tables.add("fil_indoor_plan", filials);
    return tables;
}

class IndoorDataTest : public TestSupport::DataFileHome
{
protected:
    void SetUp() override
    {
        DataFileHome::SetUp();
        Add(new Core::IndoorData);
        indoor_ = Resolve<Core::IIndoorData>();
        ASSERT_TRUE(indoor_);
    }
    FakeLayers* AddLayers(bool resolver = true, bool data = true)
    {
        auto* layers = Add(new FakeLayers(resolver, data));
        layers->points.insert({9u, 30u}, System::MapPoint{100, 300, 0});
        layers->points.insert({9u, 50u}, System::MapPoint{100, 500, 0});
        return layers;
    }
    void OpenCity()
    {
        ASSERT_EQ(dataFile_->OpenDataFile(Write("indoor.qzdat", TestSupport::BuildCityWithTables(IndoorTables()))), 1);
    }
    boost::shared_ptr<Core::IIndoorData> indoor_;
};

TEST_F(IndoorDataTest, WithoutACityEveryAnswerIsEmpty)
{
    AddLayers();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "no city" : "a city without indoor tables");
        EXPECT_FALSE(indoor_->HasIndoorPlan(3));
        EXPECT_FALSE(indoor_->GetBuildingIndoorData(Core::IndoorPlanData(kLayer, 4, 0)));
        EXPECT_TRUE(indoor_->GetPlansOfFilials({3, 5}).isEmpty());
        EXPECT_TRUE(indoor_->GetPlanKeyOfFilial(3).IsNull());
        EXPECT_TRUE(indoor_->GetFilialPoints({3}).isEmpty());
        EXPECT_FALSE(indoor_->GetFilialPoint(3).IsValid());
        EXPECT_TRUE(indoor_->GetAnchors({3}).isEmpty());
        EXPECT_EQ(indoor_->GetAnchor(3), IndoorObjectRef(0, 0));
        EXPECT_FALSE(indoor_->HasAnchor(3));
        EXPECT_TRUE(indoor_->GetGenAnchors({5}).isEmpty());
        EXPECT_EQ(indoor_->GetGenAnchor(5), IndoorObjectRef(0, 0));
        EXPECT_FALSE(indoor_->HasGenAnchor(5));
        ASSERT_EQ(dataFile_->OpenDataFile(WriteCity("plain.qzdat")), 1);
    }
}

TEST_F(IndoorDataTest, ABuildingsPlansInTableOrderWithTheLastDefault)
{
    OpenCity();
    const auto building = indoor_->GetBuildingIndoorData(Core::IndoorPlanData(77, 4, 12345, "ignored"));
    ASSERT_TRUE(building);
    const QList<Core::IndoorPlanData>& plans = building->GetPlans();
    ASSERT_EQ(plans.size(), 4);
    const std::uint32_t ids[] = {41, 42, 43, 44};
    const char* const names[] = {"Floor 1", " 2 ", "", ""};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(plans[i].layer_id, 77u);
        EXPECT_EQ(plans[i].building_map_oid, 4u);
        EXPECT_EQ(plans[i].plan_id, ids[i]);
        EXPECT_EQ(plans[i].name, QString::fromUtf8(names[i]));
    }
    EXPECT_EQ(building->GetCurrentIndex(), 3);
    EXPECT_EQ(building->IndexOf(IndoorPlanDataUniqueKey(77, 4, 43)), 2);
    EXPECT_EQ(building->IndexOf(IndoorPlanDataUniqueKey(76, 4, 43)), -1);

    const auto other = indoor_->GetBuildingIndoorData(Core::IndoorPlanData(77, 7, 0));
    ASSERT_TRUE(other);
    EXPECT_EQ(other->GetCurrentIndex(), 0);
    EXPECT_EQ(other->GetCurrentPlan().plan_id, 0xFFFFFFFFu);
    EXPECT_FALSE(indoor_->GetBuildingIndoorData(Core::IndoorPlanData(77, 5, 0)));
}

TEST_F(IndoorDataTest, FilialsGroupedByPlan)
{
    AddLayers();
    OpenCity();
    const auto plans = indoor_->GetPlansOfFilials({8, 7, 3, 6, 5, 3, 1});
    ASSERT_EQ(plans.size(), 2);
    EXPECT_EQ(plans.value(IndoorPlanDataUniqueKey(kLayer, 4, 42)), (QList<int>{3, 3, 5, 7}));
    EXPECT_EQ(plans.value(IndoorPlanDataUniqueKey(kLayer, 7, 0xFFFFFFFFu)), (QList<int>{8}));
    EXPECT_TRUE(indoor_->HasIndoorPlan(6)) << "a row with a dangling plan reference";
    EXPECT_FALSE(indoor_->HasIndoorPlan(4));

    const struct
    {
        int filial;
        IndoorPlanDataUniqueKey key;
    } keys[] = {{3, {kLayer, 4, 42}}, {8, {kLayer, 7, 0xFFFFFFFFu}}, {6, {}}, {4, {}}, {-1, {}}};
    for (const auto& c : keys)
        EXPECT_EQ(indoor_->GetPlanKeyOfFilial(c.filial), c.key) << c.filial;
}

TEST_F(IndoorDataTest, NoPlansWithoutTheLayersResolver)
{
    AddLayers(false, true);
    OpenCity();
    EXPECT_TRUE(indoor_->GetPlansOfFilials({3}).isEmpty());
    EXPECT_TRUE(indoor_->GetPlanKeyOfFilial(3).IsNull());
    EXPECT_TRUE(indoor_->HasIndoorPlan(3));
}

TEST_F(IndoorDataTest, AnchorsKeepOnlyCompleteReferences)
{
    OpenCity();
    EXPECT_EQ(indoor_->GetAnchor(7), IndoorObjectRef(0, 7));
    EXPECT_FALSE(indoor_->HasAnchor(7));
    EXPECT_TRUE(indoor_->HasAnchor(3));
    const QMap<int, IndoorObjectRef> anchors{{3, {9, 30}}, {5, {9, 50}}, {6, {9, 60}}, {8, {9, 80}}};
    EXPECT_EQ(indoor_->GetAnchors({8, 7, 6, 5, 3, 2}), anchors);
    const QMap<int, IndoorObjectRef> gen{{5, {8, 5}}, {6, {8, 6}}, {7, {8, 7}}};
    EXPECT_EQ(indoor_->GetGenAnchors({3, 5, 6, 7, 8}), gen);
    EXPECT_EQ(indoor_->GetGenAnchor(8), IndoorObjectRef(0, 8));
    EXPECT_FALSE(indoor_->HasGenAnchor(3));
    EXPECT_TRUE(indoor_->HasGenAnchor(5));
}

TEST_F(IndoorDataTest, FilialPointsOnlyWhereTheMapKnowsTheAnchor)
{
    FakeLayers* layers = AddLayers();
    OpenCity();
    const QMap<int, System::MapPoint> points = indoor_->GetFilialPoints({8, 5, 3, 4, 7});
    ASSERT_EQ(points.keys(), (QList<int>{3, 5}));
    EXPECT_EQ(points[5].y, 500);
    EXPECT_EQ(layers->batchCalls, 1);
    EXPECT_EQ(indoor_->GetFilialPoint(3).y, 300);
    EXPECT_FALSE(indoor_->GetFilialPoint(8).IsValid());
    EXPECT_FALSE(indoor_->GetFilialPoint(4).IsValid());
}

TEST_F(IndoorDataTest, NoPointsWithoutTheLayersData)
{
    AddLayers(true, false);
    OpenCity();
    EXPECT_TRUE(indoor_->GetFilialPoints({3, 5}).isEmpty());
    EXPECT_FALSE(indoor_->GetFilialPoint(3).IsValid());
}

TEST(IndoorPlanKey, OrderHashAndMetaTypes)
{
    const IndoorPlanDataUniqueKey a(1, 0, 0), b(0, 1000, 0), zero;
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_NE(a, b);
    EXPECT_EQ((Core::PlanDataKeysSet{a, b, zero}).size(), 3);
    for (const auto& other : {a, b, IndoorPlanDataUniqueKey(0, 0, 1)})
        EXPECT_LT(zero, other);
    EXPECT_LT(IndoorPlanDataUniqueKey(1, 0, 0), IndoorPlanDataUniqueKey(0xFFFFFFFFu, 0, 0)) << "unsigned order";
    EXPECT_EQ(qHash(IndoorPlanDataUniqueKey(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu)),
              0xFFFFFFFFu * 1000000u + 0xFFFFFFFFu * 1000u + 0xFFFFFFFFu) << "wraps around";
    Core::RegisterIndoorMetaTypes();
    for (const char* name : {"Core::IndoorPlanData", "Core::PlanDataKeysSet", "Core::PlanDataKeysList"})
        EXPECT_NE(QMetaType::type(name), 0) << name;
    const Core::IndoorPlanData plan;
    EXPECT_TRUE(plan.IsNull());
    EXPECT_TRUE(plan.name.isEmpty());
}

} // namespace
