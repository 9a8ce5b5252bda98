#include "core/datafiles/SortedLookups.h"
#include "tests/core/datafiles/FakeCity.h"
#include "tests/core/datafiles/UidTable.h"
#include "tests/data/tables/base/DatabaseFixture.h"
#include "tests/system/objects/ActiveObjectTestSupport.h"

#include "data/tables/directory/tbl_fil.h"
#include "data/tables/directory/tbl_fil_address.h"
#include "data/tables/directory/tbl_org.h"
#include "data/tables/directory/tbl_rub3.h"
#include "system/objects/ActiveObjectType.h"
#include "tools/demo_city/city_plan.h"
#include "tools/demo_city/demo_columns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>

namespace {

using Core::QueryCache;

// The small demo city registered as the open city for the whole test.
class SortedLookups : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        city_ = new boost::shared_ptr<VortData::vort_data_file>(TestSupport::OpenCityBytes(
            demo_city::generate(demo_city::make_plan(1, demo_city::city_size::small)).build()));
    }
    static void TearDownTestSuite()
    {
        delete city_;
        city_ = nullptr;
    }
    void SetUp() override { holder_ = System::MakeComponentHolder(new TestSupport::FakeCity(QString(), 0, *city_)); }

    // The first organizations of the city with their filial runs, read straight from the table.
    struct Org
    {
        int id, first, count;
    };
    std::vector<Org> Orgs(int wanted)
    {
        std::vector<Org> orgs;
        auto* query = Core::GetQueryCache()->GetFilOrgQuery();
        for (int org = 1; org < 2000 && int(orgs.size()) < wanted; ++org) {
            const int first = int(query->first_fil(org));
            orgs.push_back({org, first, first != 0 ? int(query->fil_count()) : 0});
        }
        return orgs;
    }

    static boost::shared_ptr<VortData::vort_data_file>* city_;
    boost::shared_ptr<System::ComponentHolder> holder_;
};
boost::shared_ptr<VortData::vort_data_file>* SortedLookups::city_ = nullptr;

TEST(SortedLookupsNoCity, EmptyResults)
{
    EXPECT_FALSE(QueryCache::AnyFilHasMapPosition({1, 2}));
    EXPECT_TRUE(QueryCache::GetMapPointsOfFils({1}).isEmpty());
    EXPECT_EQ(Core::GetOrgIdOfFil(1), 0);
    EXPECT_EQ(Core::GetFirstRubOfOrg(1), 0);
    EXPECT_FALSE(Core::IsAdvertiserFil(1));
    EXPECT_TRUE(Core::GetWaymarkTextOfFil(1).isNull());
    std::vector<Core::SortItem> out{{1, 2, 3}};
    QueryCache::GetSortItemsOfOrgs({}, out);
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(QueryCache::GetRecordRefByUid(5).empty());
}

TEST_F(SortedLookups, OrganizationsAndTheirFilials)
{
    const auto orgs = Orgs(30);
    std::vector<int> ids;
    std::vector<Core::SortItem> fill;
    for (const Org& o : orgs) {
        ids.push_back(o.id);
        fill.emplace_back(o.id, -1, -1);
    }
    std::vector<Core::SortItem> items{{99, 9, 9}};
    QueryCache::GetSortItemsOfOrgs(ids, items);
    QueryCache::FillFilsOfOrgs(fill);
    std::size_t next = 0;
    for (std::size_t i = 0; i < orgs.size(); ++i) {
        const Org& o = orgs[i];
        SCOPED_TRACE(o.id);
        EXPECT_EQ(Core::GetFirstFilOfOrg(o.id), o.first);
        if (o.first == 0) {
            EXPECT_EQ(fill[i].first, -1);  // untouched
            continue;
        }
        ASSERT_LT(next, items.size());
        EXPECT_EQ(items[next].key, o.id);
        EXPECT_EQ(items[next].first, o.first);
        EXPECT_EQ(items[next].count, o.count);
        ++next;
        EXPECT_EQ(fill[i].first, o.first);
        EXPECT_EQ(fill[i].count, o.count);
        for (int fil = o.first; fil < o.first + o.count; ++fil)
            EXPECT_EQ(Core::GetOrgIdOfFil(fil), o.id);
    }
    EXPECT_EQ(next, items.size());
}

TEST_F(SortedLookups, AddressesAndMapObjectsOfFilials)
{
    const QList<int> fils{7, 3, 5, 3, 40, 1000000};
    const QMap<int, int> first = QueryCache::GetFirstAddressesOfFils(fils);
    const QMap<int, unsigned int> objects = QueryCache::GetMapObjectIdsOfFils(fils);
    const QMap<int, System::MapPoint> points = QueryCache::GetMapPointsOfFils(fils);
    EXPECT_FALSE(first.contains(1000000));
    QSet<unsigned int> all;
    for (int fil : {3, 5, 7, 40}) {
        SCOPED_TRACE(fil);
        const QList<unsigned int> addresses = QueryCache::GetAddressesOfFil(fil);
        if (addresses.isEmpty()) {
            EXPECT_FALSE(first.contains(fil));
            continue;
        }
        EXPECT_EQ(first.value(fil), int(addresses.first()));
        for (unsigned int a : addresses)
            all.insert(a);
        const auto byAddress = QueryCache::GetMapObjectIdsByAddress({int(addresses.first())});
        ASSERT_EQ(byAddress.size(), 1);
        const unsigned int object = byAddress.first();
        EXPECT_EQ(objects.value(fil, 0), object);
        EXPECT_EQ(objects.contains(fil), object != 0);
        if (points.contains(fil))
            EXPECT_EQ(points[fil].z, 0);
    }
    EXPECT_EQ(QueryCache::GetAddressSetOfFils(fils), all);
    EXPECT_EQ(QueryCache::GetMapObjectSetOfFils(fils), QueryCache::GetMapObjectSetOfAddresses(all));
    EXPECT_EQ(QueryCache::AnyFilHasMapPosition(fils), !points.isEmpty());
    EXPECT_FALSE(QueryCache::AnyFilHasMapPosition({}));
}

TEST_F(SortedLookups, AdvertisersAndRubrics)
{
    QList<int> fils;
    for (int fil = 1; fil <= 200; ++fil)
        fils.append(fil);
    const QSet<int> advertisers = QueryCache::GetAdvertiserFils(fils);
    for (int fil : fils)
        EXPECT_EQ(advertisers.contains(fil), Core::IsAdvertiserFil(fil)) << fil;
    EXPECT_FALSE(Core::IsAdvertiserOrg(0));
    EXPECT_FALSE(Core::IsAdvertiserOrg(-5));

    const QList<int> rubs = QueryCache::GetRubsOfFil(1);
    for (int rub : rubs)
        EXPECT_GT(rub, 0);

    std::vector<Core::SortPair> pairs;
    QueryCache::GetAdOrgsOfRub(rubs.isEmpty() ? 1 : rubs.first(), pairs);
    const std::size_t once = pairs.size();
    QueryCache::GetAdOrgsOfRub(rubs.isEmpty() ? 1 : rubs.first(), pairs);
    EXPECT_EQ(pairs.size(), 2 * once);
    QueryCache::GetAdOrgsOfRub(0, pairs);
    EXPECT_EQ(pairs.size(), 2 * once);
}

TEST_F(SortedLookups, RecordRefOfUidZeroIsEmpty)
{
    EXPECT_TRUE(QueryCache::GetRecordRefByUid(0).empty());
}

TEST(SortRecords, EqualityLooksAtTheKeyAlone)
{
    std::vector<Core::SortPair> pairs{{3, 1}, {1, 9}, {3, 2}, {1, 8}};
    std::stable_sort(pairs.begin(), pairs.end(), Core::SortPairLess);
    pairs.erase(std::unique(pairs.begin(), pairs.end(), Core::SortPairEqual), pairs.end());
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].value, 9);
    EXPECT_EQ(pairs[1].value, 1);
    EXPECT_TRUE(Core::SortItemLess({-1, 0, 0}, {1, 0, 0}));
    EXPECT_TRUE(Core::SortKeyListEqual(Core::SortKeyList(4), Core::SortKeyList(4)));
}

// ---- uids

using TestSupport::OpenUidTable;
using TestSupport::TableFactory;
using TestSupport::UidRows;
using TestSupport::tbl_test_uids;

// The demo city open, with the classes' ids; RegisterFactory adds a TableFactory for the
// test alone (the fixture's end unregisters it).
class ObjectUids : public SortedLookups
{
protected:
    TableFactory& RegisterFactory()
    {
        factory_ = new TableFactory({fil_, org_, rub3_});
        factoryHolder_ = System::MakeComponentHolder(factory_);
        return *factory_;
    }
    // A factory answering the demo city's own filial, organization and rubric tables.
    TableFactory& RegisterDemoFactory()
    {
        TableFactory& factory = RegisterFactory();
        factory.tables = {{fil_, Base().get_table<VortData::tbl_fil>()},
                          {org_, Base().get_table<VortData::tbl_org>()},
                          {rub3_, Base().get_table<VortData::tbl_rub3>()}};
        return factory;
    }
    VortData::database& Base() { return *(*city_)->database(); }

    const int fil_ = System::GetActiveObjectClassId("inf:fil");
    const int org_ = System::GetActiveObjectClassId("inf:org");
    const int rub3_ = System::GetActiveObjectClassId("inf:rub3");
    TableFactory* factory_ = nullptr;
    boost::shared_ptr<System::ComponentHolder> factoryHolder_;
};

// Every uid the city gives must name its own record again.
void ExpectNamesRecord(qint64 uid, std::uint32_t row, VortData::table_base* table)
{
    EXPECT_GT(uid, 0);
    const VortData::record_ref ref = QueryCache::GetRecordRefByUid(static_cast<quint64>(uid));
    EXPECT_EQ(ref.row, row);
    EXPECT_EQ(ref.table, table);
}

TEST_F(ObjectUids, MinusOneWithoutAFactoryOrAUidTable)
{
    struct Case
    {
        const char* what;
        bool factory;
        VortData::table_base* filTable;
    };
    const Case cases[] = {
        {"no factory", false, nullptr},
        {"factory without a table", true, nullptr},
        {"table without uid base", true, Base().get_table<VortData::tbl_fil_address>()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.factory)
            RegisterFactory().tables[fil_] = c.filTable;
        EXPECT_EQ(Core::GetFilUid(1), -1);
        EXPECT_EQ(Core::GetObjectUid(fil_, 0), -1);
        factoryHolder_.reset();
    }
    EXPECT_EQ(Core::GetObjectUid(System::GetActiveObjectClassId("test:unserved"), 1), -1);
}

TEST_F(ObjectUids, DemoCityUidsNameTheirRecords)
{
    RegisterDemoFactory();
    const demo_city::city_plan plan = demo_city::make_plan(1, demo_city::city_size::small);
    struct Case
    {
        const char* what;
        qint64 (*uid)(int);
        VortData::table_base* table;
        int rows;
    };
    const Case cases[] = {
        {"filials", &Core::GetFilUid, Base().get_table<VortData::tbl_fil>(), int(plan.filials)},
        {"organizations", &Core::GetOrgUid, Base().get_table<VortData::tbl_org>(), int(plan.organizations)},
        {"rubrics", &Core::GetRub3Uid, Base().get_table<VortData::tbl_rub3>(), int(plan.rubrics3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int row : {1, 2, c.rows})
            ExpectNamesRecord(c.uid(row), std::uint32_t(row), c.table);
        for (int beyond : {c.rows + 1, 0, -1})
            EXPECT_EQ(c.uid(beyond), 0) << beyond;
    }
    EXPECT_NE(Core::GetFilUid(1), Core::GetOrgUid(1));
    for (int fil : {1, int(plan.filials)})
        ExpectNamesRecord(Core::GetOrgUidOfFil(fil), std::uint32_t(Core::GetOrgIdOfFil(fil)),
                          Base().get_table<VortData::tbl_org>());
    EXPECT_EQ(Core::GetOrgUidOfFil(int(plan.filials) + 1), 0);
}

TEST_F(ObjectUids, UidIsGtkHighAndUnsignedPkLow)
{
    const auto base = OpenUidTable({{0x12, 0x80000001u}, {0x80000000u, 5}, {7, 0xFFFFFFFFu}, {0, 9}});
    const auto bare = OpenUidTable({{1, 0}}, false);
    TableFactory& factory = RegisterFactory();
    factory.tables[rub3_] = base->get_table<tbl_test_uids>();
    factory.tables[org_] = bare->get_table<tbl_test_uids>();
    ASSERT_NE(factory.tables[rub3_], nullptr);
    ASSERT_NE(factory.tables[org_], nullptr);

    EXPECT_EQ(Core::GetRub3Uid(1), Q_INT64_C(0x0000001280000001));
    EXPECT_EQ(Core::GetRub3Uid(2), static_cast<qint64>(Q_UINT64_C(0x8000000000000005)));
    EXPECT_EQ(Core::GetRub3Uid(3), Q_INT64_C(0x00000007FFFFFFFF));
    EXPECT_EQ(Core::GetRub3Uid(4), 9);
    EXPECT_EQ(Core::GetRub3Uid(5), 0);               // beyond the table
    EXPECT_EQ(Core::GetRub3Uid(0), 0);
    EXPECT_EQ(Core::GetObjectUid(rub3_, 1), Core::GetRub3Uid(1));
    EXPECT_EQ(Core::GetOrgUid(1), 0);                // a table without uid columns
}

TEST_F(ObjectUids, RubricUidsOfFilialsAndOrganizations)
{
    // A filial whose own first rubric differs from its organization's first rubric.
    int fil = 0, org = 0, filRub = 0, orgRub = 0;
    {
        auto* query = Core::GetQueryCache()->GetFilRubQuery();
        ASSERT_NE(query, nullptr);
        for (int candidate = 1; candidate < 2000 && fil == 0; ++candidate) {
            org = Core::GetOrgIdOfFil(candidate);
            orgRub = org != 0 ? Core::GetFirstRubOfOrg(org) : 0;
            if (orgRub > 0 && query->select(std::uint32_t(candidate)) && int(query->get_rub()) != orgRub) {
                fil = candidate;
                filRub = int(query->get_rub());
            }
        }
    }
    ASSERT_NE(fil, 0);
    ASSERT_GT(filRub, 0);

    // Rubric tables holding every row up to both rubrics; row r has uid pk r.
    const std::uint32_t rows = std::uint32_t(std::max(filRub, orgRub));
    const auto uidsWith = [rows](std::uint32_t gtk) {
        UidRows uids;
        for (std::uint32_t row = 1; row <= rows; ++row)
            uids.push_back({gtk, row});
        return uids;
    };
    const auto positive = OpenUidTable(uidsWith(7));
    const auto negative = OpenUidTable(uidsWith(0x80000000u));
    const auto bare = OpenUidTable(uidsWith(7), false);
    const auto uid = [](std::uint32_t gtk, int pk) { return static_cast<qint64>(quint64(gtk) << 32 | quint32(pk)); };

    struct Case
    {
        const char* what;
        VortData::table_base* rubrics;
        qint64 firstOfFil, firstOfOrg, ofFil;
    };
    const Case cases[] = {
        {"no rubric table", nullptr, -1, 0, -1},
        {"table without uid base", Base().get_table<VortData::tbl_fil_address>(), -1, 0, -1},
        {"rows without uids", bare->get_table<tbl_test_uids>(), 0, 0, 0},
        {"negative uids", negative->get_table<tbl_test_uids>(), uid(0x80000000u, filRub), 0,
         uid(0x80000000u, filRub)},
        {"positive uids: the organization's goes first", positive->get_table<tbl_test_uids>(), uid(7, filRub),
         uid(7, orgRub), uid(7, orgRub)},
    };
    TableFactory& factory = RegisterDemoFactory();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        factory.tables[rub3_] = c.rubrics;
        EXPECT_EQ(Core::GetFirstRubUidOfFil(fil), c.firstOfFil);
        EXPECT_EQ(Core::GetFirstRubUidOfOrg(org), c.firstOfOrg);
        EXPECT_EQ(Core::GetRubUidOfFil(fil), c.ofFil);
        EXPECT_EQ(Core::GetFirstRubUidOfFil(1000000), 0);  // no rubric row
        EXPECT_EQ(Core::GetRubUidOfFil(1000000), 0);       // no organization
    }
}

} // namespace
