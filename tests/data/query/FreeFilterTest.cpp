#include "tests/data/container/DataFileBytes.h"
#include "tests/data/columns/ColumnFixture.h"

#include "data/container/named_block_list.h"
#include "data/query/qit_index_lookup.h"
#include "data/query/qit_table_idxfilter.h"
#include "data/query/srv_field_grouped_val_file.h"
#include "data/query/srv_field_separate_val_file.h"
#include "data/query/srv_filter_idxval.h"
#include "data/query/srv_filter_kfk.h"
#include "data/query/srv_or_free_filter.h"
#include "data/query/srv_idx_impl.h"
#include "tools/datafile_builder/index_writer.h"

#include <gtest/gtest.h>

using namespace VortData;
using namespace column_fixture;
using fld = srv_fld_data_file_gen::data_file;
using ifld = srv_ifld_data_file_gen::data_file;

namespace {

constexpr std::uint32_t kOrgRows = 10;

// The "org" table: one id column, rows 1..10.
column org_ids()
{
    std::vector<db::cell> ids;
    for (unsigned int i = 1; i <= kOrgRows; ++i)
        ids.push_back(i * 10);
    return make_column({"id", db::value_type::uint32, db::storage_kind::separate, false, 0u, 3, 1}, ids);
}

// rubric -> org rows
srv_idx_impl rubric_index()
{
    db::index_spec spec;
    spec.groups = {{1, {2, 5, 9}}, {2, {}}, {3, {10}}, {5, {1}}};
    spec.groups_per_segment = 1;
    return srv_idx_impl(named_block_list(view_of(db::write_index(spec).to_directory().build())));
}

// The rows an org scan accepts from row 1 on with the filter that `add` puts in.
template <class Add>
std::vector<std::uint32_t> org_rows(Add add)
{
    const column ids = org_ids();
    qit_table_filter scan;
    scan.add_field_scan(srv_field_separate_val_file<unsigned int, fld>(ids.fld(), 64));
    add(scan);
    std::vector<std::uint32_t> rows;
    for (bool ok = scan.next_accepted(1); ok; ok = scan.next(1))
        rows.push_back(scan.row());
    return rows;
}

// A free filter with fixed answers that counts the distances it was asked for.
struct scripted
{
    bool found;
    int step;
    int* asked;
    bool seek(std::uint32_t) { return found; }
    int distance() { return ++*asked, step; }
    std::uint32_t sought_row() const { return 0; }
};

} // namespace

TEST(FreeFilter, IndexValuesSelectTheirRows)
{
    const srv_idx_impl index = rubric_index();
    const qit_index_lookup lookup(index);
    struct Case
    {
        std::uint32_t key;
        std::vector<std::uint32_t> rows;
    };
    for (const Case& c : {Case{1, {2, 5, 9}}, Case{2, {}}, Case{3, {10}}, Case{4, {}}, Case{5, {1}}, Case{99, {}}})
        EXPECT_EQ(org_rows([&](qit_table_filter& scan) { scan.add_free_filter(srv_filter_idxval(lookup, c.key)); }),
                  c.rows)
            << c.key;
}

TEST(FreeFilter, IndexValueFilterPastItsLastValueStaysEmpty)
{
    const srv_idx_impl index = rubric_index();
    srv_filter_idxval filter(qit_index_lookup(index), 1);
    ASSERT_TRUE(filter.seek(3));
    EXPECT_EQ(filter.sought_row(), 3u);
    EXPECT_EQ(filter.distance(), 2);
    ASSERT_TRUE(filter.seek(9));
    EXPECT_EQ(filter.distance(), 0);
    EXPECT_FALSE(filter.seek(10));
    EXPECT_EQ(filter.distance(), -1);
    EXPECT_FALSE(filter.seek(1));
    srv_filter_idxval absent(qit_index_lookup(index), 2);
    EXPECT_FALSE(absent.seek(1));
    EXPECT_EQ(absent.distance(), -1);
}

TEST(FreeFilter, UnionJoinsItsChildren)
{
    const srv_idx_impl index = rubric_index();
    const qit_index_lookup lookup(index);
    EXPECT_EQ(org_rows([&](qit_table_filter& scan) {
                  srv_or_free_filter any;
                  any.add(srv_filter_idxval(lookup, 3));
                  any.add(srv_filter_idxval(lookup, 1));
                  any.add(srv_filter_idxval(lookup, 2));
                  scan.add_free_filter(any);
              }),
              (std::vector<std::uint32_t>{2, 5, 9, 10}));
    EXPECT_EQ(org_rows([&](qit_table_filter& scan) { scan.add_free_filter(srv_or_free_filter()); }),
              std::vector<std::uint32_t>{});
}

TEST(FreeFilter, UnionDistanceIsTheSmallestSuccessfulStep)
{
    struct Child
    {
        bool found;
        int step;
    };
    struct Case
    {
        std::vector<Child> children;
        bool found;
        int distance;
        std::vector<int> asked;
    };
    const Case cases[] = {
        {{}, false, -1, {}},
        {{{true, -1}, {true, 3}}, true, 3, {1, 1}},
        {{{true, 3}, {true, -1}}, true, 3, {1, 1}},
        {{{true, 5}, {true, 0}, {true, 2}}, true, 0, {1, 1, 0}},
        {{{false, 1}, {true, 4}, {false, 0}, {true, 6}}, true, 4, {0, 1, 0, 1}},
        {{{false, 0}, {false, 0}}, false, -1, {0, 0}},
        {{{true, -1}}, true, -1, {1}},
    };
    for (const Case& c : cases) {
        std::vector<int> asked(c.children.size(), 0);
        srv_or_free_filter any;
        for (std::size_t i = 0; i < c.children.size(); ++i)
            any.add(scripted{c.children[i].found, c.children[i].step, &asked[i]});
        EXPECT_EQ(any.seek(7), c.found);
        EXPECT_EQ(any.sought_row(), c.found ? 7u : 0u);
        EXPECT_EQ(any.distance(), c.distance);
        EXPECT_EQ(asked, c.asked);
    }
}

namespace {

// The "fil" table: each filial's org row (indexed, sorted) and whether it is active.
const std::vector<db::cell> kFilOrg = {2u, 2u, 4u, 4u, 4u, 7u, 9u, 9u};
const std::vector<db::cell> kFilActive = {false, true, false, false, false, true, true, false};

} // namespace

TEST(FreeFilter, JoinKeepsRowsThatAnAcceptedInnerRowRefersTo)
{
    const column active =
        make_column({"active", db::value_type::boolean, db::storage_kind::grouped, false, false, 2, 1}, kFilActive);
    for (const db::storage_kind storage : {db::storage_kind::separate, db::storage_kind::grouped}) {
        const column org = make_column({"org", db::value_type::uint32, storage, true, 0u, 2, 1}, kFilOrg);
        for (const bool only_active : {false, true}) {
            qit_table_idxfilter inner;
            if (storage == db::storage_kind::separate)
                inner.add_idxstart(srv_field_separate_val_file<unsigned int, ifld>(org.ifld(), 64));
            else
                inner.add_idxstart(srv_field_grouped_val_file<unsigned int, ifld>(org.ifld(), 64));
            if (only_active)
                inner.add_flag_filter(srv_field_grouped_val_file<bool, fld>(active.fld(), 64));
            const std::vector<std::uint32_t> expected =
                only_active ? std::vector<std::uint32_t>{2, 7, 9} : std::vector<std::uint32_t>{2, 4, 7, 9};
            EXPECT_EQ(org_rows([&](qit_table_filter& scan) { scan.add_free_filter(srv_filter_kfk(&inner)); }),
                      expected)
                << int(storage) << " " << only_active;
        }
    }
}

TEST(FreeFilter, JoinDistanceStepsOverRejectedInnerRows)
{
    const column active =
        make_column({"active", db::value_type::boolean, db::storage_kind::grouped, false, false, 2, 1}, kFilActive);
    const column org = make_column({"org", db::value_type::uint32, db::storage_kind::grouped, true, 0u, 2, 1}, kFilOrg);
    qit_table_idxfilter inner;
    inner.add_idxstart(srv_field_grouped_val_file<unsigned int, ifld>(org.ifld(), 64));
    inner.add_flag_filter(srv_field_grouped_val_file<bool, fld>(active.fld(), 64));
    srv_filter_kfk join(&inner);
    EXPECT_EQ(join.distance(), -1);
    struct Step
    {
        std::uint32_t row;
        bool found;
        int distance;
    };
    for (const Step& s : {Step{1, true, 1}, Step{3, true, 4}, Step{4, true, 3}, Step{7, true, 0}, Step{8, true, 1},
                          Step{10, false, -1}}) {
        EXPECT_EQ(join.seek(s.row), s.found) << s.row;
        EXPECT_EQ(join.distance(), s.distance) << s.row;
    }
}
