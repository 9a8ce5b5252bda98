// Kind registry, kind codes, stable strings and the factory functions.

#include "tests/system/objects/ActiveObjectTestSupport.h"

#include "system/objects/ActiveObjectId.h"
#include "system/registry/Resolve.h"
#include "system/objects/StableString.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

using namespace System;
using TestSupport::FakeFactory;
using TestSupport::TestObject;

namespace {

class KindRegistryTest : public ::testing::Test
{
protected:
    void SetUp() override { ResetActiveObjectClassesForTest(); }
    void TearDown() override { ResetActiveObjectClassesForTest(); }
};

TEST_F(KindRegistryTest, HandsOutTypesInRegistrationOrderFrom1001)
{
    EXPECT_EQ(1001, GetActiveObjectClassId("inf:org", false));
    EXPECT_EQ(1001, GetActiveObjectClassId("inf:org", false));
    EXPECT_EQ(IActiveObject::UnknownType, GetActiveObjectClassId("bookmark", true));
    EXPECT_EQ(1002, GetActiveObjectClassId("inf:fil", false));   // lookup-only moved nothing
    EXPECT_EQ(1001, GetActiveObjectClassId("inf:org", true));

    EXPECT_EQ("inf:org", GetActiveObjectClassName(1001));
    EXPECT_EQ("", GetActiveObjectClassName(1003));
    EXPECT_EQ("", GetActiveObjectClassName(-2));
}

TEST_F(KindRegistryTest, DumpListsBothTablesInOrder)
{
    GetActiveObjectClassId("inf:street");
    GetActiveObjectClassId("bookmark");
    EXPECT_EQ("TABLE 1\nbookmark => 1002\ninf:street => 1001\nTABLE 2\n1001 => inf:street\n1002 => bookmark\n",
              DumpActiveObjectClasses());
}

TEST_F(KindRegistryTest, KindCodeTable)
{
    const ActiveObjectType station = GetActiveObjectTypeByCode(150);
    EXPECT_NE(IActiveObject::UnknownType, station);
    EXPECT_EQ(station, GetActiveObjectTypeByCode(183));
    EXPECT_EQ("inf:ctr_station", GetActiveObjectClassName(station));
    EXPECT_EQ(GetActiveObjectClassId("inf:fil", true), GetActiveObjectTypeByCode(123));
    EXPECT_EQ(GetActiveObjectTypeByCode(123), GetActiveObjectTypeByCode(123 + 32768));
    EXPECT_EQ(IActiveObject::UnknownType, GetActiveObjectTypeByCode(0));
    EXPECT_EQ(IActiveObject::UnknownType, GetActiveObjectTypeByCode(124));
    EXPECT_EQ(IActiveObject::UnknownType, GetActiveObjectTypeByCode(-1 & ~0x7FFF));

    // 22 rows, 21 distinct kinds, registered in the table's row order.
    EXPECT_EQ(1001, GetActiveObjectTypeByCode(28));
    EXPECT_EQ(1007, GetActiveObjectTypeByCode(244));
    EXPECT_EQ(1008, GetActiveObjectTypeByCode(145));
    EXPECT_EQ(1021, GetActiveObjectTypeByCode(248));
    EXPECT_EQ(1022, GetActiveObjectClassId("next", false));

    const struct { int code; const char* kind; } rows[] = {
        {28, "inf:rub3"}, {123, "inf:fil"}, {125, "inf:org"}, {138, "inf:city"},
        {141, "inf:ctr_route"}, {142, "inf:district"}, {145, "inf:geo_umlrcity"},
        {148, "inf:geo_umlrhous"}, {150, "inf:ctr_station"}, {154, "inf:larial"},
        {159, "inf:ctr_st_stop"}, {160, "inf:territory"}, {162, "inf:sight"},
        {167, "inf:geo_umlrroad"}, {172, "inf:geo_umlrulic"}, {183, "inf:ctr_station"},
        {189, "inf:street"}, {190, "inf:road_name"}, {206, "inf:address_elem"},
        {207, "inf:rub3_advertisement"}, {244, "inf:division"}, {248, "inf:rub3_extra_attr"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.kind, GetActiveObjectClassName(GetActiveObjectTypeByCode(row.code))) << row.code;
}

TEST_F(KindRegistryTest, TestResetStartsAFreshRun)
{
    GetActiveObjectTypeByCode(28);
    GetActiveObjectClassId("x");
    ResetActiveObjectClassesForTest();
    EXPECT_EQ(IActiveObject::UnknownType, GetActiveObjectClassId("x", true));
    EXPECT_EQ(1001, GetActiveObjectClassId("y"));
    EXPECT_EQ(1002, GetActiveObjectTypeByCode(28));
}

TEST_F(KindRegistryTest, ConcurrentRegistrationGivesOneType)
{
    std::vector<std::thread> threads;
    std::vector<ActiveObjectType> got(8);
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&got, i] {
            for (int k = 0; k < 50; ++k)
                GetActiveObjectClassId("kind" + std::to_string(k));
            got[i] = GetActiveObjectClassId("kind7");
        });
    for (auto& t : threads)
        t.join();
    for (ActiveObjectType t : got)
        EXPECT_EQ(got[0], t);
    EXPECT_EQ(1051, GetActiveObjectClassId("one more"));
}

// ---- identity and stable strings

TEST_F(KindRegistryTest, DefaultStableString)
{
    const ActiveObjectType org = GetActiveObjectClassId("inf:org");
    EXPECT_EQ(QStringLiteral("inf:org|42"), TestObject(org, 42).GetStableString());
    EXPECT_EQ(QStringLiteral("inf:org|-7"), TestObject(org, -7).GetStableString());
    EXPECT_EQ(QStringLiteral("|5"), TestObject(4242, 5).GetStableString());

    TestObject object(org, 3);
    EXPECT_EQ(ActiveObjectId(org, 3), ActiveObjectId(object));
    EXPECT_EQ(ActiveObjectId(org, 3), GetComplexGroupKey(object));
    EXPECT_EQ(&object, object.GetTarget());
    EXPECT_FALSE(object.CanOpen());
    EXPECT_FALSE(object.IsCurrentLocation());
    EXPECT_TRUE(object.GetAliases().isEmpty());
    EXPECT_FALSE(object.GetSpatialObject());
}

TEST(StableStringFields, TakesTrimmedFieldsInOrder)
{
    QString rest = QStringLiteral("  inf:org | 42 ");
    EXPECT_EQ(QStringLiteral("inf:org"), TakeStableStringField(rest));
    EXPECT_EQ(QStringLiteral(" 42 "), rest);
    EXPECT_EQ(QStringLiteral("42"), TakeStableStringField(rest));
    EXPECT_TRUE(rest.isNull());
    EXPECT_EQ(QString(), TakeStableStringField(rest));

    QString empty;
    EXPECT_TRUE(TakeStableStringField(empty).isEmpty());

    QString gaps = QStringLiteral("a||c|");
    EXPECT_EQ(QStringLiteral("a"), TakeStableStringField(gaps));
    EXPECT_EQ(QString(), TakeStableStringField(gaps));
    EXPECT_EQ(QStringLiteral("c"), TakeStableStringField(gaps));
    EXPECT_TRUE(gaps.isEmpty());
    EXPECT_TRUE(TakeStableStringField(gaps).isEmpty());

    QString field;
    EXPECT_EQ(QStringLiteral("2|3"), SplitStableStringField(QStringLiteral("1|2|3"), field));
    EXPECT_EQ(QStringLiteral("1"), field);
}

// An object whose own stable string is empty and that stands for another object.
class ReferenceObject : public TestObject
{
public:
    ReferenceObject(TestObject* target) : TestObject(1, 1), target_(target) {}
    QString GetStableString() const override { return QString(); }
    IActiveObject* GetTarget() override { return target_; }

private:
    TestObject* target_;
};

TEST_F(KindRegistryTest, StableStringOfFallsBackToTarget)
{
    const ActiveObjectType org = GetActiveObjectClassId("inf:org");
    TestObject target(org, 9);
    EXPECT_EQ(QString(), StableStringOf(IActiveObjectPtr()));
    EXPECT_EQ(QStringLiteral("inf:org|9"), StableStringOf(IActiveObjectPtr(new ReferenceObject(&target))));
    EXPECT_EQ(QString(), StableStringOf(IActiveObjectPtr(new ReferenceObject(nullptr))));
}

// ---- factories

class FactoryTest : public KindRegistryTest
{
protected:
    FakeFactory* Add(FakeFactory* factory)
    {
        holders_.push_back(MakeComponentHolder(factory));
        return factory;
    }
    void TearDown() override
    {
        holders_.clear();
        KindRegistryTest::TearDown();
    }

    std::vector<boost::shared_ptr<ComponentHolder>> holders_;
};

TEST_F(FactoryTest, RestoresFromStableStringThroughTheKindsFactory)
{
    const ActiveObjectType org = GetActiveObjectClassId("inf:org");
    FakeFactory* factory = Add(new FakeFactory("OrgFactory", {org}));

    const IActiveObjectPtr restored = ActiveObjectFromStableString(QStringLiteral("inf:org|42"));
    ASSERT_TRUE(restored);
    EXPECT_EQ(org, restored->GetType());
    EXPECT_EQ(QStringLiteral("inf:org|42"), factory->lastStableString);
}

TEST_F(FactoryTest, MalformedStableStringsRestoreToNothing)
{
    const ActiveObjectType org = GetActiveObjectClassId("inf:org");
    FakeFactory* factory = Add(new FakeFactory("OrgFactory", {org}));
    GetActiveObjectClassId("inf:nofactory");

    const char* texts[] = {"", "|42", "inf:org", "inf:unknown|42", " inf:org|42", "inf:nofactory|1",
                           "\xd0\xb0|1", "|", "||||"};
    for (const char* text : texts)
        EXPECT_FALSE(ActiveObjectFromStableString(QString::fromUtf8(text))) << text;
    EXPECT_TRUE(factory->lastStableString.isEmpty());
    // Reading never registers a kind.
    EXPECT_EQ(IActiveObject::UnknownType, GetActiveObjectClassId("inf:unknown", true));
}

TEST_F(FactoryTest, RegistersUnderOneCategoryNamePerServedType)
{
    EXPECT_EQ("ActiveObjectFactory:", ActiveObjectFactory<IActiveObjectFactory>::category_prefix);
    EXPECT_EQ("ActiveObjectFactory:-5", FactoryCategoryName(-5));

    FakeFactory* both = Add(new FakeFactory("Both", {1001, -5}));
    EXPECT_TRUE(HasComponentName(both, "ActiveObjectFactory:1001"));
    EXPECT_TRUE(HasComponentName(both, "ActiveObjectFactory:-5"));
    EXPECT_EQ(1u, ActiveObjectFactory<IActiveObjectFactory>::ResolveByCategory(-5, "").size());
    EXPECT_TRUE(ActiveObjectFactory<IActiveObjectFactory>::ResolveByCategory(1002, "").empty());
    EXPECT_FALSE(ActiveObjectFactory<IActiveObjectFactory>::ResolveFirstByCategory(1002, ""));
}

TEST_F(FactoryTest, CreateAsksOnlyTheFirstFactoryInLookupOrder)
{
    FakeFactory* first = Add(new FakeFactory("First", {1001}));
    FakeFactory* second = Add(new FakeFactory("Second", {1001}));
    RegisterComponentNames(second, "special");

    ASSERT_TRUE(CreateActiveObject(1001, 5, ""));
    EXPECT_EQ(1, int(first->created));
    EXPECT_EQ(0, int(second->created));

    ASSERT_TRUE(CreateActiveObject(1001, 5, "special"));
    EXPECT_EQ(1, int(second->created));
    EXPECT_FALSE(CreateActiveObject(1001, 5, "nobody"));
    EXPECT_FALSE(CreateActiveObject(1002, 5, ""));

    // An initialised factory comes first: now both are, so registration order decides again.
    const auto all = ActiveObjectFactory<IActiveObjectFactory>::ResolveByCategory(1001, "");
    ASSERT_EQ(2u, all.size());
    EXPECT_EQ(first, dynamic_cast<FakeFactory*>(all.front().get()));
}

TEST_F(FactoryTest, InitialisedFactoryIsPreferred)
{
    FakeFactory* first = Add(new FakeFactory("First", {1001}));
    FakeFactory* second = Add(new FakeFactory("Second", {1001}));
    RegisterComponentNames(second, "special");
    ResolveByName<IActiveObjectFactory>("special");   // initialises only the second
    ASSERT_EQ(0, first->initialized);

    CreateActiveObject(1001, 2, "");
    EXPECT_EQ(1, int(second->created));
    EXPECT_EQ(0, int(first->created));
    EXPECT_EQ(1, first->initialized);   // the category lookup initialises every factory of the type
}

TEST_F(FactoryTest, CreateFromRecordAsksTheFactoryOwningTheTable)
{
    // Only the addresses count: no table is read.
    int tables[2] = {};
    auto* owned = reinterpret_cast<VortData::table_base*>(&tables[0]);
    auto* other = reinterpret_cast<VortData::table_base*>(&tables[1]);
    Add(new FakeFactory("NoTables", {1001}));
    Add(new FakeFactory("Owner", {1002}, owned));
    DataRecordRef record;
    record.row = 77;
    record.table = owned;
    const IActiveObjectPtr object = CreateActiveObjectFromRecord(record);
    ASSERT_TRUE(object);
    EXPECT_EQ(1002, object->GetType());
    EXPECT_EQ(77, object->GetId());
    record.table = other;
    EXPECT_FALSE(CreateActiveObjectFromRecord(record));
    record.table = nullptr;
    EXPECT_FALSE(CreateActiveObjectFromRecord(record));
}

TEST_F(FactoryTest, SortByFactoryKeys)
{
    QList<std::int32_t> ids{3, 1, 2};
    SortObjectIdsByFactory(1001, ids, nullptr);   // no factory: same ids
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ((QList<std::int32_t>{1, 2, 3}), ids);

    FakeFactory* factory = Add(new FakeFactory("Sorter", {1001}));
    int context = 0;
    factory->keys = [](QList<ObjectSortRecord>& records) {
        for (ObjectSortRecord& r : records) {
            if (r.id == 10)
                r.key = 5;
            else if (r.id == 20)
                r.key = 1;
        }
    };
    ids = {30, 10, 20};
    SortObjectIdsByFactory(1001, ids, &context);
    EXPECT_EQ((QList<std::int32_t>{20, 10, 30}), ids);

    QList<std::int32_t> none;
    SortObjectIdsByFactory(1001, none, nullptr);
    EXPECT_TRUE(none.isEmpty());
}

TEST_F(FactoryTest, ArrangePairsByTheFactorysIdOrder)
{
    FakeFactory* factory = Add(new FakeFactory("Arranger", {1001}));
    QList<ObjectIdPair> pairs{{7, 1}, {3, 2}, {7, 3}};

    factory->arrange = [](QList<std::int32_t>& ids) {
        EXPECT_EQ((QList<std::int32_t>{3, 7}), ids);
        ids = {7, 3};
        return true;
    };
    EXPECT_TRUE(ArrangeObjectPairsWithFactory(1001, pairs, MapPoint(), 0));
    ASSERT_EQ(3, pairs.size());
    EXPECT_EQ(7, pairs[0].id);
    EXPECT_EQ(7, pairs[1].id);
    EXPECT_EQ(4, pairs[0].extra + pairs[1].extra);
    EXPECT_EQ(3, pairs[2].id);
    EXPECT_EQ(2, pairs[2].extra);

    factory->arrange = [](QList<std::int32_t>&) { return false; };
    pairs = {{7, 1}, {3, 2}, {7, 3}};
    EXPECT_TRUE(ArrangeObjectPairsWithFactory(1001, pairs, MapPoint(), 0));
    EXPECT_EQ(3, pairs[0].id);
    EXPECT_EQ(7, pairs[1].id);

    factory->arrange = [](QList<std::int32_t>& ids) {
        ids = {3};
        return true;
    };
    pairs = {{7, 1}, {3, 2}, {7, 3}};
    EXPECT_TRUE(ArrangeObjectPairsWithFactory(1001, pairs, MapPoint(), 0));
    ASSERT_EQ(1, pairs.size());
    EXPECT_EQ(3, pairs[0].id);

    QList<ObjectIdPair> empty;
    EXPECT_FALSE(ArrangeObjectPairsWithFactory(1001, empty, MapPoint(), 0));
}

TEST_F(FactoryTest, ArrangeAndFilterIds)
{
    QList<std::int32_t> ids{5, 6};
    EXPECT_FALSE(ArrangeObjectIdsWithFactory(1001, ids, MapPoint(), 0));   // no factory

    FakeFactory* factory = Add(new FakeFactory("Filter", {1001}));
    QList<std::int32_t> empty;
    EXPECT_FALSE(ArrangeObjectIdsWithFactory(1001, empty, MapPoint(), 0));
    EXPECT_FALSE(FilterObjectIdsWithFactory(1001, empty, MapPoint(), 0));

    // The factory reverses and drops 6; filtering keeps the original order of the survivors,
    // collapses the duplicate 5 at its last position and drops UnknownId.
    factory->arrange = [](QList<std::int32_t>& list) {
        std::reverse(list.begin(), list.end());
        list.removeAll(6);
        return true;
    };
    ids = {5, 6, 0, 8, 5, 9};
    EXPECT_TRUE(FilterObjectIdsWithFactory(1001, ids, MapPoint(), 0));
    EXPECT_EQ((QList<std::int32_t>{8, 5, 9}), ids);

    ids = {1, 2, 3};
    EXPECT_TRUE(ArrangeObjectIdsWithFactory(1001, ids, MapPoint(), 0));
    EXPECT_EQ((QList<std::int32_t>{3, 2, 1}), ids);

    factory->arrange = [](QList<std::int32_t>& list) {
        list.clear();
        return false;
    };
    ids = {1, 2};
    EXPECT_FALSE(FilterObjectIdsWithFactory(1001, ids, MapPoint(), 0));
    EXPECT_TRUE(ids.isEmpty());
}

} // namespace
