#include "core/datafiles/QueryCache.h"
#include "core/datafiles/QueryCacheRegistry.h"
#include "tests/core/datafiles/DataFileFixture.h"
#include "tests/data/container/DataFileBytes.h"

#include "data/langservice/LangServiceOpFactory.h"
#include "data/tables/index/idx_address_elem_to_map_drilldown.h"
#include "data/tables/index/idx_fil_to_waymark.h"
#include "tools/demo_city/city_plan.h"

#include <gtest/gtest.h>

#include <QThread>

#include <cstdint>
#include <set>
#include <string>

namespace {

using Core::QueryCache;
using Core::QueryCacheRegistry;
using FilePtr = boost::shared_ptr<VortData::vort_data_file>;

FilePtr OpenBytes(const datafile_builder::bytes& bytes)
{
    return boost::make_shared<VortData::vort_data_file>(file_of(bytes), false,
                                                        LangService::LangServiceOpFactory::GetRussianLangServiceOp());
}

// The small demo city, built once for the whole program.
FilePtr DemoCity()
{
    static const datafile_builder::bytes bytes =
        demo_city::generate(demo_city::make_plan(1, demo_city::city_size::small)).build();
    return OpenBytes(bytes);
}

// The small demo city without the tables named in `dropped`.
FilePtr DemoCityWithout(const std::set<std::string>& dropped)
{
    const datafile_builder::bytes full =
        demo_city::generate_tables(demo_city::make_plan(1, demo_city::city_size::small)).build().build();
    const VortData::named_block_list blocks(view_of(full));
    datafile_builder::directory data;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const VortData::named_block& block = blocks.at(i);
        if (dropped.count(block.name) != 0)
            continue;
        datafile_builder::bytes bytes(block.view.size());
        block.view.read_front(bytes.data(), bytes.size());
        data.add(block.name, bytes);
    }
    datafile_builder::data_file file = demo_city::generate(demo_city::make_plan(1, demo_city::city_size::small));
    datafile_builder::directory main;
    main.add("data", data);
    file.main = main;
    return OpenBytes(file.build());
}

// A valid file whose "data" block holds almost no table.
FilePtr SparseFile()
{
    return OpenBytes(datafile_builder::sample_file().build());
}

// A registry whose clock the test sets.
struct ManualRegistry
{
    std::int64_t now = 1000;
    QueryCacheRegistry registry{[this] { return now; }};
    QueryCacheRegistry::FileSource file = [] { return FilePtr(); };

    boost::shared_ptr<QueryCache> OnOtherThread()
    {
        boost::shared_ptr<QueryCache> cache;
        QThread* thread = QThread::create([&] { cache = registry.Get(file); });
        thread->start();
        thread->wait();
        delete thread;
        return cache;
    }
};

} // namespace

TEST(QueryCacheRegistry, OneCachePerThread)
{
    ManualRegistry r;
    const auto first = r.registry.Get(r.file);
    ASSERT_TRUE(first);
    EXPECT_EQ(r.registry.Get(r.file), first);
    const auto other = r.OnOtherThread();
    ASSERT_TRUE(other);
    EXPECT_NE(other, first);
    EXPECT_EQ(r.registry.Size(), 2);
}

TEST(QueryCacheRegistry, SweepDropsOnlyUnheldCachesOlderThanTenSeconds)
{
    struct Case
    {
        std::int64_t age;
        bool held;
        bool kept;
    };
    const Case cases[] = {
        {0, false, true}, {10, false, true}, {11, false, false}, {14, false, false}, {1000000, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "age " << c.age << " held " << c.held);
        ManualRegistry r;
        boost::shared_ptr<QueryCache> holder = r.registry.Get(r.file);
        QueryCache* before = holder.get();
        if (!c.held)
            holder.reset();
        r.now += c.age;
        r.registry.Sweep();
        EXPECT_EQ(r.registry.Size(), c.kept ? 1 : 0);
        EXPECT_EQ(r.registry.Timer().isActive(), c.kept);
        const auto again = r.registry.Get(r.file);
        if (c.kept)
            EXPECT_EQ(again.get(), before);
        EXPECT_TRUE(r.registry.Timer().isActive());
    }
}

TEST(QueryCacheRegistry, AgeComesFromTheInjectedMonotonicClockWithoutWrapping)
{
    // A clock value far above 32 bits: the age is computed in 64 bits.
    ManualRegistry r;
    r.now = std::int64_t(1) << 40;
    r.registry.Get(r.file);
    r.now += 5;
    r.registry.Sweep();
    EXPECT_EQ(r.registry.Size(), 1);
}

TEST(QueryCacheRegistry, TimerStartsWithTheFirstCacheAndStopsWhenTheMapEmpties)
{
    ManualRegistry r;
    EXPECT_FALSE(r.registry.Timer().isActive());
    EXPECT_EQ(r.registry.Timer().interval(), 3000);
    r.registry.Get(r.file);
    EXPECT_TRUE(r.registry.Timer().isActive());
    r.now += 11;
    r.registry.Sweep();
    EXPECT_FALSE(r.registry.Timer().isActive());
}

TEST(QueryCacheRegistry, ClearDropsTheMapButAHolderKeepsItsFile)
{
    ManualRegistry r;
    r.file = [] { return DemoCity(); };
    const auto held = r.registry.Get(r.file);
    r.registry.Clear();
    EXPECT_EQ(r.registry.Size(), 0);
    ASSERT_TRUE(held->DataFile());
    EXPECT_NE(held->GetFilOrgQuery(), nullptr);
    r.file = [] { return FilePtr(); };
    EXPECT_NE(r.registry.Get(r.file), held);
}

TEST(QueryCache, GettersMakeEachQueryOncePerCache)
{
    const FilePtr file = DemoCity();
    QueryCache a(file), b(file);
    struct Getter
    {
        const char* name;
        const void* (*get)(QueryCache&);
    };
    const Getter getters[] = {
        {"FilOrg", [](QueryCache& c) -> const void* { return c.GetFilOrgQuery(); }},
        {"FilAddress", [](QueryCache& c) -> const void* { return c.GetFilAddressQuery(); }},
        {"FilRub", [](QueryCache& c) -> const void* { return c.GetFilRubQuery(); }},
        {"OrgCardscan", [](QueryCache& c) -> const void* { return c.GetOrgCardscanQuery(); }},
        {"AddressMapoid", [](QueryCache& c) -> const void* { return c.GetAddressMapoidQuery(); }},
        {"Rub3", [](QueryCache& c) -> const void* { return c.GetRub3Query(); }},
        {"FilContact", [](QueryCache& c) -> const void* { return c.GetFilContactQuery(); }},
        {"UidToRecordRef", [](QueryCache& c) -> const void* { return c.GetUidToRecordRefQuery(); }},
        {"OrgAlias", [](QueryCache& c) -> const void* { return c.GetOrgAliasQuery(); }},
        {"StreetAlias", [](QueryCache& c) -> const void* { return c.GetStreetAliasQuery(); }},
        {"PhoneFormat", [](QueryCache& c) -> const void* { return c.GetPhoneFormatQuery(); }},
        {"MapDrilldown", [](QueryCache& c) -> const void* { return c.GetMapDrilldownQuery(); }},
        {"AddressToDrilldown", [](QueryCache& c) -> const void* {
             return c.GetIndexLookup<VortData::idx_address_elem_to_map_drilldown>();
         }},
        {"FilUid", [](QueryCache& c) -> const void* { return c.GetUidQuery<VortData::tbl_fil>(); }},
    };
    for (const Getter& g : getters) {
        SCOPED_TRACE(g.name);
        const void* first = g.get(a);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(g.get(a), first);
        EXPECT_NE(g.get(b), first);
    }
    // Alias queries of different tables are different objects.
    EXPECT_NE(static_cast<const void*>(a.GetOrgAliasQuery()), static_cast<const void*>(a.GetStreetAliasQuery()));
}

TEST(QueryCache, WithoutFileEveryGetterIsNull)
{
    QueryCache cache{FilePtr()};
    EXPECT_EQ(cache.GetFilOrgQuery(), nullptr);
    EXPECT_EQ(cache.GetPhoneFormatQuery(), nullptr);
    EXPECT_EQ(cache.GetFilContactQuery(), nullptr);
    EXPECT_EQ(cache.GetUidToRecordRefQuery(), nullptr);
    EXPECT_EQ(cache.GetOrgAliasQuery(), nullptr);
    EXPECT_EQ(cache.GetPoiToFilLookup(), nullptr);
    EXPECT_EQ(cache.GetPkIndexLookup<VortData::tbl_fil>(), nullptr);
    EXPECT_EQ(cache.GetUidQuery<VortData::tbl_fil>(), nullptr);
}

TEST(QueryCache, MissingTablesGiveNullAndThePhoneFormatQueryStillExists)
{
    QueryCache cache(SparseFile());
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(cache.GetFilOrgQuery(), nullptr);
        EXPECT_EQ(cache.GetOrgAliasQuery(), nullptr);
        EXPECT_EQ(cache.GetMapToPoiLookup(), nullptr);
        EXPECT_EQ(cache.GetIndexLookup<VortData::idx_fil_to_waymark>(), nullptr);
    }
    VortData::tbl_phone_format::i_query_phone_format* phone = cache.GetPhoneFormatQuery();
    ASSERT_NE(phone, nullptr);
    EXPECT_EQ(cache.GetPhoneFormatQuery(), phone);
    EXPECT_NE(phone->get_format(1), nullptr);
}

TEST(QueryCache, TablesNeedTheirPrerequisiteBlocks)
{
    struct Case
    {
        std::set<std::string> dropped;
        bool filOrg, filRub, orgRub, poiToFil;
    };
    const Case cases[] = {
        {{}, true, true, true, true},
        {{"rub2"}, true, false, false, true},
        {{"org"}, false, false, false, false},
        {{"fil"}, false, false, true, false},
        {{"fil_rub"}, true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.dropped));
        QueryCache cache(DemoCityWithout(c.dropped));
        EXPECT_EQ(cache.GetFilOrgQuery() != nullptr, c.filOrg);
        EXPECT_EQ(cache.GetFilRubQuery() != nullptr, c.filRub);
        EXPECT_EQ(cache.GetOrgRubQuery() != nullptr, c.orgRub);
        EXPECT_EQ(cache.GetPoiToFilLookup() != nullptr, c.poiToFil);
    }
}

class QueryCacheComponent : public TestSupport::DataFileHome
{
};

TEST_F(QueryCacheComponent, NoCityOpenGivesACacheWithoutFile)
{
    const auto cache = Core::GetQueryCache();
    ASSERT_TRUE(cache);
    EXPECT_FALSE(cache->DataFile());
    EXPECT_EQ(cache->GetFilOrgQuery(), nullptr);
    EXPECT_EQ(Core::GetQueryCache(), cache);
}

TEST(QueryCacheNoComponent, GetQueryCacheIsEmpty)
{
    EXPECT_FALSE(Core::GetQueryCache());
}
