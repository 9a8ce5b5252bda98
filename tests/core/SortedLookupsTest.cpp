#include "core/SortedLookups.h"
#include "tests/core/FakeCity.h"

#include "tools/demo_city/city_plan.h"

#include <gtest/gtest.h>

#include <algorithm>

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

} // namespace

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
