#include "tests/data/container/DataFileBytes.h"

#include "data/query/srv_field_separate_val_file.h"
#include "data/query/srv_fld_data_file_gen.h"
#include "data/container/database.h"
#include "data/tables/index/idx_map_to_building.h"
#include "data/tables/index/idx_pk_to_table.h"
#include "data/tables/base/table_getter.h"
#include "tools/datafile_builder/column_writer.h"
#include "tools/datafile_builder/index_writer.h"

#include <gtest/gtest.h>

#include <QThread>

#include <atomic>
#include <barrier>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

namespace db = datafile_builder;
using VortData::database;
using VortData::named_block_list;

std::atomic<int> g_constructions{0};

// A table class as the getter expects one: opens its mandatory "id" column, counts its builds,
// needs the tables Needs.
template <const char* Name, class... Needs>
class test_table : public VortData::table_base
{
public:
    static std::string name_;
    static std::string table_name() { return Name; }
    static bool check_prerequisites(const database& base) { return (base.has_table<Needs>() && ...); }

    test_table(const named_block_list& blocks, database& base) : ids(named_block_list(blocks.get("id").view)), base_(&base)
    {
        ++g_constructions;
    }

    unsigned int id(std::uint32_t row) const
    {
        VortData::srv_field_separate_val_file<unsigned int, VortData::srv_fld_data_file_gen::data_file> reader(
            ids.get_data_file(), 64);
        return reader.seek(row) ? reader.value() : 0;
    }

    VortData::srv_fld_data_file_gen ids;
    database* base_;
};
template <const char* Name, class... Needs>
std::string test_table<Name, Needs...>::name_ = Name;

constexpr char kRub1[] = "rub1", kRub2[] = "rub2", kRub3[] = "rub3", kRub3Alias[] = "rub3_alias", kOrg[] = "org",
               kFil[] = "fil", kStreet[] = "street", kStreetAlias[] = "street_alias", kCity[] = "city";

using tbl_rub1 = test_table<kRub1>;
using tbl_rub2 = test_table<kRub2, tbl_rub1>;
using tbl_rub3 = test_table<kRub3, tbl_rub2>;
using tbl_rub3_alias = test_table<kRub3Alias, tbl_rub3>;
using tbl_org = test_table<kOrg>;
using tbl_fil = test_table<kFil, tbl_org>;
using tbl_city = test_table<kCity>;
using tbl_street = test_table<kStreet, tbl_city>;
using tbl_street_alias = test_table<kStreetAlias>;

// A table block whose "id" column holds `first_id`, `first_id` + 1, ...
db::directory table_block(unsigned int first_id)
{
    db::table table;
    table.column({"id", db::value_type::uint32, db::storage_kind::separate, false, 0u, 4, 1});
    for (unsigned int i = 0; i < 3; ++i)
        table.row({first_id + i});
    return table.build();
}

// A "data" block holding a table block (ids from 100 * position) for each name.
db::directory data_with(const std::vector<std::string>& names)
{
    db::directory dir;
    unsigned int first = 100;
    for (const std::string& name : names) {
        dir.add(name, table_block(first));
        first += 100;
    }
    return dir;
}

std::unique_ptr<database> open(const db::directory& dir)
{
    g_constructions = 0;
    return std::make_unique<database>(view_of(dir.build()), boost::shared_ptr<LangService::LangServiceOp>());
}

// Null or not for each table class, asked twice.
struct presence
{
    bool rub1, rub2, rub3, rub3_alias, fil;
};

presence ask(database& base)
{
    presence p{};
    for (int round = 0; round < 2; ++round) {
        p.rub1 = base.get_table<tbl_rub1>() != nullptr;
        p.rub2 = base.get_table<tbl_rub2>() != nullptr;
        p.rub3 = base.get_table<tbl_rub3>() != nullptr;
        p.rub3_alias = base.get_table<tbl_rub3_alias>() != nullptr;
        p.fil = base.get_table<tbl_fil>() != nullptr;
    }
    return p;
}

} // namespace

TEST(DatabaseGetTable, PrerequisitesFollowChains)
{
    struct Case
    {
        std::vector<std::string> blocks;
        presence expected;
    };
    const Case cases[] = {
        {{}, {false, false, false, false, false}},
        {{"fil"}, {false, false, false, false, false}},
        {{"fil", "org"}, {false, false, false, false, true}},
        {{"rub1", "rub3", "rub3_alias"}, {true, false, false, false, false}},
        {{"rub2", "rub3", "rub3_alias"}, {false, false, false, false, false}},
        {{"rub1", "rub2", "rub3_alias"}, {true, true, false, false, false}},
        {{"rub1", "rub2", "rub3", "rub3_alias"}, {true, true, true, true, false}},
    };
    for (const Case& c : cases) {
        const auto base = open(data_with(c.blocks));
        const presence p = ask(*base);
        SCOPED_TRACE(::testing::PrintToString(c.blocks));
        EXPECT_EQ(p.rub1, c.expected.rub1);
        EXPECT_EQ(p.rub2, c.expected.rub2);
        EXPECT_EQ(p.rub3, c.expected.rub3);
        EXPECT_EQ(p.rub3_alias, c.expected.rub3_alias);
        EXPECT_EQ(p.fil, c.expected.fil);
        const int built = p.rub1 + p.rub2 + p.rub3 + p.rub3_alias + p.fil;
        EXPECT_EQ(g_constructions, built); // each present table built once for two requests
    }
}

TEST(DatabaseGetTable, SameObjectEveryTimeAndOwnBlockOnly)
{
    const auto base = open(data_with({"street_alias", "street", "city", "rub3_alias", "rub3", "rub2", "rub1"}));
    tbl_street* street = base->get_table<tbl_street>();
    ASSERT_NE(street, nullptr);
    EXPECT_EQ(base->get_table<tbl_street>(), street);
    EXPECT_EQ(street->base_, base.get());
    // names that are prefixes of one another find only their own block
    EXPECT_EQ(street->id(1), 200u);
    EXPECT_EQ(base->get_table<tbl_street_alias>()->id(1), 100u);
    EXPECT_EQ(base->get_table<tbl_rub3>()->id(2), 501u);
    EXPECT_EQ(base->get_table<tbl_rub3_alias>()->id(3), 402u);
    EXPECT_EQ(g_constructions, 4);
    VortData::table_base* (*getter)(database*) = &VortData::table_getter<tbl_street>;
    EXPECT_EQ(getter(base.get()), static_cast<VortData::table_base*>(street));
}

TEST(DatabaseGetTable, StreetNeedsCity)
{
    EXPECT_EQ(open(data_with({"street"}))->get_table<tbl_street>(), nullptr);
    EXPECT_NE(open(data_with({"street", "city"}))->get_table<tbl_street>(), nullptr);
    EXPECT_TRUE(open(data_with({"city"}))->has_tbl_city());
    EXPECT_FALSE(open(data_with({"city_type", "cit"}))->has_tbl_city());
    EXPECT_TRUE(open(data_with({"org"}))->has_tbl_org());
}

TEST(DatabaseGetTable, CorruptBlocksGiveNullEveryTime)
{
    db::directory no_column;
    no_column.add("name", db::bytes{1, 2, 3});
    db::bytes truncated_dir = table_block(1).build();
    truncated_dir.resize(truncated_dir.size() / 2);
    const db::bytes not_a_directory = {0xF0, 0xFF, 0xFF, 0xFF, 0xFF};
    struct Case
    {
        const char* what;
        db::directory data;
    };
    std::vector<Case> cases;
    cases.push_back({"no id column", db::directory().add("rub1", no_column)});
    cases.push_back({"truncated directory", db::directory().add("rub1", truncated_dir)});
    cases.push_back({"huge count", db::directory().add("rub1", not_a_directory)});
    cases.push_back({"empty block", db::directory().add("rub1", db::bytes{})});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto base = open(c.data);
        EXPECT_EQ(base->get_table<tbl_rub1>(), nullptr);
        EXPECT_EQ(base->get_table<tbl_rub1>(), nullptr);
        EXPECT_EQ(g_constructions, 0);
    }
}

namespace {

struct thrower_error
{
};

// A table whose construction throws something that is not a std::exception, once.
constexpr char kOdd[] = "odd";
struct tbl_odd : test_table<kOdd>
{
    static std::atomic<bool> fail;
    tbl_odd(const named_block_list& blocks, database& base) : test_table(blocks, base)
    {
        if (fail.exchange(false))
            throw thrower_error();
    }
};
std::atomic<bool> tbl_odd::fail{false};

} // namespace

TEST(DatabaseGetTable, OtherExceptionsPassThroughAndUnlock)
{
    const auto base = open(data_with({"odd"}));
    tbl_odd::fail = true;
    EXPECT_THROW(base->get_table<tbl_odd>(), thrower_error);
    // the mutex was released and nothing was stored: the next call builds the table
    EXPECT_NE(base->get_table<tbl_odd>(), nullptr);
    EXPECT_EQ(g_constructions, 2);
}

TEST(DatabaseGetTable, PrimaryKeyIndexOpensWithoutItsTable)
{
    db::index_spec spec;
    spec.groups = {{7, {3}}, {9, {1, 4, 6}}};
    db::directory dir;
    dir.add("pk_to_fil", db::write_index(spec).to_directory());
    dir.add("map_to_building", db::write_index(spec).to_directory());
    const auto base = open(dir);
    using pk = VortData::idx_pk_to_table<tbl_fil>;
    EXPECT_EQ(pk::name_, "pk_to_fil");
    EXPECT_EQ(base->get_table<tbl_fil>(), nullptr);
    pk* index = base->get_table<pk>();
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(base->get_table<pk>(), index);
    VortData::srv_idx_impl* (*getter)(database*) = &VortData::table_getter<pk>;
    EXPECT_EQ(getter(base.get()), index);
    EXPECT_EQ(index->lookup_all(8), nullptr);
    EXPECT_EQ(index->count(8), 0u);
    ASSERT_NE(index->lookup_all(9), nullptr);
    EXPECT_EQ(*index->lookup_all(9), (std::vector<unsigned int>{1, 4, 6}));
    EXPECT_EQ(base->get_table<VortData::idx_pk_to_table<tbl_org>>(), nullptr);
    EXPECT_NE(base->get_table<VortData::idx_map_to_building>(), nullptr);
}

TEST(DatabaseGetTable, ThreadsRacingGetOneObject)
{
    const auto base = open(data_with({"rub1", "rub2", "rub3", "org", "fil"}));
    constexpr int kThreads = 8;
    std::vector<const void*> seen[kThreads];
    std::atomic<int> ready{0};
    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back(QThread::create([&, t] {
            ++ready;
            while (ready < kThreads) {
            }
            for (int round = 0; round < 50; ++round) {
                seen[t].push_back(base->get_table<tbl_rub3>());
                seen[t].push_back(base->get_table<tbl_fil>());
                seen[t].push_back(base->get_table<tbl_rub3_alias>());
            }
        }));
        threads.back()->start();
    }
    for (auto& thread : threads)
        ASSERT_TRUE(thread->wait(60000));
    EXPECT_EQ(g_constructions, 2);
    const std::vector<const void*> expected = {base->get_table<tbl_rub3>(), base->get_table<tbl_fil>(), nullptr};
    EXPECT_NE(expected[0], nullptr);
    EXPECT_NE(expected[1], nullptr);
    for (int t = 0; t < kThreads; ++t)
        for (std::size_t i = 0; i < seen[t].size(); ++i)
            ASSERT_EQ(seen[t][i], expected[i % 3]) << t << " " << i;
}
