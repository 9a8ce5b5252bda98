#include "tests/data/container/DataFileBytes.h"
#include "tests/data/tables/base/DamagedColumns.h"

#include "data/container/database.h"
#include "data/tables/index/idx_pk_to_table.h"
#include "data/tables/base/table_getter.h"
#include "data/tables/base/table_with_uid.h"
#include "tools/datafile_builder/column_writer.h"
#include "tools/datafile_builder/index_writer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

namespace db = datafile_builder;
using VortData::database;
using VortData::named_block_list;
using VortData::object_uid;
using VortData::record_ref;
using VortData::table_with_uid;

// A uid-carrying table class as the getter expects one.
template <const char* Name>
class uid_table : public VortData::table_base, public table_with_uid
{
public:
    static const std::string name_;
    static std::string table_name() { return Name; }
    uid_table(const named_block_list& blocks, database& base) : table_with_uid(blocks, base) {}
};
template <const char* Name>
const std::string uid_table<Name>::name_ = Name;

// A table class without the uid base.
class plain_table : public VortData::table_base
{
public:
    static const std::string name_;
    static std::string table_name() { return "plain"; }
    plain_table(const named_block_list&, database&) {}
};
const std::string plain_table::name_ = "plain";

constexpr char kFirst[] = "first", kSecond[] = "second", kNoGtk[] = "nogtk", kNoPk[] = "nopk";
using tbl_first = uid_table<kFirst>;
using tbl_second = uid_table<kSecond>;
using tbl_nogtk = uid_table<kNoGtk>;
using tbl_nopk = uid_table<kNoPk>;

template <class T>
VortData::uid_search_entry entry()
{
    return {&VortData::table_getter<VortData::idx_pk_to_table<T>>, &VortData::table_getter<T>};
}

db::column_spec uid_column(const char* name, db::storage_kind storage)
{
    db::column_spec spec{name, db::value_type::uint32, storage};
    spec.first_row = 1;
    spec.rows_per_segment = 2;
    return spec;
}

// A table block with optional "uid_gtk" (grouped) and "uid_pk" (separate) columns.
db::directory uid_block(const std::vector<unsigned int>& gtks, const std::vector<unsigned int>& pks)
{
    db::directory dir;
    if (!gtks.empty()) {
        std::vector<db::cell> cells(gtks.begin(), gtks.end());
        dir.add("uid_gtk", db::write_column(uid_column("uid_gtk", db::storage_kind::grouped), cells).to_directory());
    }
    if (!pks.empty()) {
        std::vector<db::cell> cells(pks.begin(), pks.end());
        dir.add("uid_pk", db::write_column(uid_column("uid_pk", db::storage_kind::separate), cells).to_directory());
    }
    if (gtks.empty() && pks.empty())
        dir.add("other", db::bytes{0});
    return dir;
}

db::directory pk_index(std::vector<db::index_group> groups)
{
    db::index_spec spec;
    spec.groups = std::move(groups);
    spec.groups_per_segment = 1;
    return db::write_index(spec).to_directory();
}

// "first": pk 7 on rows 1..3 (gtk 5, 9, 9), pk 8 on row 4 (gtk 0); its index lists 7 -> {0, 3, 2, 1}
// (a stray row 0 first). "second": pk 7 on row 2 with gtk 3 and 9; index 7 -> {1, 2}, 9 -> {2}.
// "nogtk": pks only, index 7 -> {1}. "plain" has an index but no uid base.
std::unique_ptr<database> open_sample()
{
    db::directory data;
    data.add("first", uid_block({5, 9, 9, 0}, {7, 7, 7, 8}));
    data.add("pk_to_first", pk_index({{7, {0, 3, 2, 1}}, {8, {4}}}));
    data.add("second", uid_block({9, 3}, {7, 7}));
    data.add("pk_to_second", pk_index({{7, {1, 2}}, {9, {2}}}));
    data.add("nogtk", uid_block({}, {7, 12}));
    data.add("pk_to_nogtk", pk_index({{7, {1}}, {12, {2}}}));
    data.add("nopk", uid_block({4, 4}, {}));
    data.add("plain", uid_block({}, {}));
    data.add("pk_to_plain", pk_index({{7, {1}}}));
    return std::make_unique<database>(view_of(data.build()), boost::shared_ptr<LangService::LangServiceOp>());
}

} // namespace

TEST(TableWithUid, QueryUidReadsRowsOfEachColumnShape)
{
    const auto base = open_sample();
    struct Case
    {
        table_with_uid* table;
        std::uint32_t row;
        std::uint32_t gtk, pk;
        object_uid uid;
        bool has_uid;
    };
    table_with_uid* first = base->get_table<tbl_first>();
    table_with_uid* nogtk = base->get_table<tbl_nogtk>();
    table_with_uid* nopk = base->get_table<tbl_nopk>();
    ASSERT_TRUE(first && nogtk && nopk);
    const Case cases[] = {
        {first, 1, 5, 7, {5, 7}, true},
        {first, 3, 9, 7, {9, 7}, true},
        {first, 4, 0, 8, {0, 8}, true},
        {first, 0, 0, 0, {}, false},
        {first, 5, 0, 0, {}, false},
        {first, 0xFFFFFFFFu, 0, 0, {}, false},
        {nogtk, 2, 0, 12, {}, true},   // pk without gtk: uid is {0, 0}, pk still reads
        {nogtk, 3, 0, 0, {}, false},
        {nopk, 1, 4, 0, {}, false},    // no pk column: never has a uid
        {nopk, 2, 4, 0, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const auto query = c.table->get_uid_query();
        EXPECT_EQ(query->gtk(c.row), c.gtk);
        EXPECT_EQ(query->pk(c.row), c.pk);
        EXPECT_EQ(query->uid(c.row), c.uid);
        EXPECT_EQ(query->has_uid(c.row), c.has_uid);
    }
}

TEST(TableWithUid, SearchFindsFirstMatchingRowOfFirstTable)
{
    const auto base = open_sample();
    VortData::table_base* first = base->get_table<tbl_first>();
    VortData::table_base* second = base->get_table<tbl_second>();
    VortData::table_base* nogtk = base->get_table<tbl_nogtk>();
    const std::vector<VortData::uid_search_entry> all = {entry<plain_table>(), entry<tbl_first>(), entry<tbl_second>(),
                                                         entry<tbl_nogtk>()};
    const std::vector<VortData::uid_search_entry> main = {entry<tbl_second>(), entry<tbl_first>()};
    const auto query = table_with_uid::make_uid_to_record_ref_query(base.get(), all, main);
    ASSERT_TRUE(query);
    struct Case
    {
        object_uid uid;
        record_ref in_all, in_main;
    };
    const Case cases[] = {
        {{9, 7}, {3, first}, {1, second}},  // listed rows walked in stored order; list order wins
        {{5, 7}, {1, first}, {1, first}},
        {{3, 7}, {2, second}, {2, second}}, // pk found in "first" but no gtk matches: search goes on
        {{0, 7}, {1, nogtk}, {}},          // a table without gtk resolves only gtk 0
        {{0, 8}, {4, first}, {4, first}},
        {{0, 0}, {}, {}},                  // the stray row 0 never comes out as a hit
        {{1, 1000}, {}, {}},
        {{3, 9}, {2, second}, {2, second}}, // a key only the later table's index holds
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.uid.gtk << "/" << c.uid.pk);
        EXPECT_EQ(query->query_all(c.uid), c.in_all);
        EXPECT_EQ(query->query_main(c.uid), c.in_main);
        EXPECT_EQ(query->query_all(c.uid), c.in_all); // again, through the cached uid query
    }
}

TEST(TableWithUid, SearchSkipsAbsentTablesAndNullDatabase)
{
    db::directory data;
    data.add("pk_to_first", pk_index({{7, {1}}})); // an index whose table is absent
    data.add("second", uid_block({1}, {7}));        // a table without its index
    database base(view_of(data.build()), boost::shared_ptr<LangService::LangServiceOp>());
    const std::vector<VortData::uid_search_entry> list = {entry<tbl_first>(), entry<tbl_second>()};
    const auto query = table_with_uid::make_uid_to_record_ref_query(&base, list, list);
    EXPECT_EQ(query->query_all({1, 7}), record_ref());
    EXPECT_EQ(query->query_main({1, 7}), record_ref());
    EXPECT_FALSE(table_with_uid::make_uid_to_record_ref_query(nullptr));
}

TEST(TableWithUid, QueryInTableUsesGivenIndex)
{
    const auto base = open_sample();
    auto* first = base->get_table<tbl_first>();
    auto* index = base->get_table<VortData::idx_pk_to_table<tbl_first>>();
    ASSERT_TRUE(first && index);
    const auto query = first->get_uid_to_record_ref_query();
    EXPECT_EQ(query->query_in_table(first, index, {9, 7}), 3u);
    EXPECT_EQ(query->query_in_table(first, index, {4, 7}), 0u);
    EXPECT_EQ(query->query_in_table(first, index, {0, 99}), 0u);
}

TEST(ObjectUid, SplitsSixtyFourBits)
{
    const object_uid uid = object_uid::from_uint64(0x0000000500000007ull);
    EXPECT_EQ(uid, (object_uid{5, 7}));
    EXPECT_EQ(uid.to_uint64(), 0x0000000500000007ull);
}

TEST(TableWithUid, DamagedUidColumnsFailCleanly)
{
    db::table source;
    source.column(uid_column("uid_gtk", db::storage_kind::grouped));
    source.column(uid_column("uid_pk", db::storage_kind::separate));
    for (const unsigned int value : {5u, 9u, 9u, 0u, 300u})
        source.row({value, value + 1000});
    database base(view_of(db::directory().build()), boost::shared_ptr<LangService::LangServiceOp>());
    for_each_damage(source, {"uid_gtk", "uid_pk"}, [&](const named_block_list& blocks) {
        const tbl_first table(blocks, base);
        const auto query = table.get_uid_query();
        for (std::uint32_t row = 0; row <= 7; ++row) {
            tolerate_errors([&] { query->gtk(row); });
            tolerate_errors([&] { query->pk(row); });
            tolerate_errors([&] { query->uid(row); });
            tolerate_errors([&] { query->has_uid(row); });
        }
    });
}
