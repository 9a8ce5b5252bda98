#include "tests/data/columns/ColumnFixture.h"

#include "data/container/vort_data_file.h"
#include "data/query/qit_table_idxfilter.h"
#include "data/query/srv_field_grouped_val_file.h"
#include "data/query/srv_field_separate_val_file.h"
#include "data/container/database.h"
#include "tools/datafile_builder/column_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>

using namespace VortData;
using namespace column_fixture;
using fld = srv_fld_data_file_gen::data_file;

namespace {

// Three columns of one table, rows from 1; "short" has fewer rows than the others.
struct three_columns
{
    column ids = make_column({"id", db::value_type::uint32, db::storage_kind::separate, false, 0u, 3, 1},
                             {10u, 20u, 30u, 40u, 50u, 60u, 70u, 80u, 90u, 100u});
    column kinds = make_column({"kind", db::value_type::uint32, db::storage_kind::grouped, false, 0u, 2, 1},
                               {1u, 1u, 1u, 2u, 2u, 3u, 3u, 3u, 3u, 4u});
    column names = make_column({"name", db::value_type::wide_text, db::storage_kind::separate, false, 0u, 2, 1},
                               {L"a", L"b", L"c", L"d", L"e", L"f"});
};

// A filter whose verdicts are scripted per row (0 elsewhere); logs the rows it is asked about.
class scripted_filter : public qit_table_scan::field_scan_base, public qit_table_filter::field_filter_base
{
public:
    scripted_filter(std::map<std::uint32_t, int> verdicts, std::vector<std::uint32_t>& log, std::uint32_t rows)
        : verdicts_(std::move(verdicts)), log_(log), rows_(rows)
    {
    }
    std::uint32_t row() const override { return row_; }
    bool seek(std::uint32_t row) override
    {
        log_.push_back(row);
        row_ = row;
        return row <= rows_;
    }
    bool advance(std::uint32_t n) override { return seek(row_ + n); }
    int status() override
    {
        const auto it = verdicts_.find(row_);
        return it == verdicts_.end() ? 0 : it->second;
    }

private:
    std::map<std::uint32_t, int> verdicts_;
    std::vector<std::uint32_t>& log_;
    std::uint32_t rows_;
    std::uint32_t row_ = 0;
};

// A driver that finds a fixed row for any value.
class fixed_driver : public qit_table_scan::data_field_base<unsigned int>,
                     public qit_table_filter::field_filter_base,
                     public qit_table_idxfilter::data_field_idxfilter_base
{
public:
    explicit fixed_driver(std::uint32_t row_of_value) : found_(row_of_value) {}
    std::uint32_t row() const override { return row_; }
    bool seek(std::uint32_t row) override { return (row_ = row) <= 10; }
    bool advance(std::uint32_t n) override { return seek(row_ + n); }
    unsigned int value() override { return row_; }
    const unsigned int* value_ptr() override { return &row_; }
    std::uint32_t run_length() override { return 1; }
    int status() override { return 0; }
    bool find_value(std::uint32_t value) override { return value != 0 && (row_ = found_) != 0; }
    bool goto_row(std::uint32_t row) override { return seek(row); }

private:
    std::uint32_t found_;
    std::uint32_t row_ = 0;
};

struct filtered_scan
{
    three_columns columns;
    qit_table_idxfilter scan;
    qit_table_scan::data_field_base<unsigned int>* ids;
    qit_table_scan::data_field_base<unsigned int>* kinds;
    std::vector<std::uint32_t> log1, log2;

    filtered_scan()
    {
        ids = scan.add_field_scan(srv_field_separate_val_file<unsigned int, fld>(columns.ids.fld(), 8192));
        kinds = scan.add_field_scan(srv_field_grouped_val_file<unsigned int, fld>(columns.kinds.fld(), 1));
    }
    void add_filter(std::map<std::uint32_t, int> verdicts, std::vector<std::uint32_t>& log)
    {
        auto filter = std::make_unique<scripted_filter>(std::move(verdicts), log, 10);
        scripted_filter* raw = filter.get();
        scan.add_filter_scan(std::move(filter), raw);
    }
};

} // namespace

TEST(TableScan, ColumnsMoveTogether)
{
    three_columns columns;
    qit_table_scan scan;
    auto* ids = scan.add_field_scan(srv_field_separate_val_file<unsigned int, fld>(columns.ids.fld(), 8192));
    auto* kinds = scan.add_field_scan(srv_field_grouped_val_file<unsigned int, fld>(columns.kinds.fld(), 16));
    ASSERT_TRUE(scan.set_row(1));
    EXPECT_EQ(scan.row(), 1u);
    EXPECT_EQ(kinds->run_length(), 3u);
    struct Step
    {
        std::uint32_t by, row, id, kind;
    };
    for (const Step& s : {Step{1, 2, 20, 1}, Step{2, 4, 40, 2}, Step{5, 9, 90, 3}, Step{1, 10, 100, 4}}) {
        ASSERT_TRUE(scan.advance(s.by)) << s.row;
        EXPECT_EQ(scan.row(), s.row);
        EXPECT_EQ(ids->value(), s.id);
        EXPECT_EQ(*kinds->value_ptr(), s.kind);
    }
    EXPECT_FALSE(scan.advance(1));
    ASSERT_TRUE(scan.set_row(6));
    EXPECT_EQ(ids->value(), 60u);
    EXPECT_EQ(kinds->value(), 3u);
    EXPECT_EQ(kinds->run_length(), 4u);
}

TEST(TableScan, SetRowFailsWhenOneColumnIsShort)
{
    three_columns columns;
    qit_table_scan scan;
    scan.add_field_scan(srv_field_separate_val_file<unsigned int, fld>(columns.ids.fld(), 8192));
    auto* names = scan.add_field_scan(srv_field_separate_val_file<const wchar_t*, fld>(columns.names.fld(), 8192));
    ASSERT_TRUE(scan.set_row(6));
    EXPECT_EQ(std::wstring(names->value()), L"f");
    EXPECT_FALSE(scan.set_row(7));
    EXPECT_TRUE(qit_table_scan().set_row(3));
}

TEST(TableScan, ReaderErrorsPassThrough)
{
    three_columns columns;
    columns.names.blocks.data.resize(8);
    qit_table_scan scan;
    auto* names = scan.add_field_scan(srv_field_separate_val_file<const wchar_t*, fld>(columns.names.fld(), 8192));
    ASSERT_TRUE(scan.set_row(3));
    EXPECT_THROW(names->value(), std::runtime_error);
    EXPECT_FALSE(scan.set_row(5));
    ASSERT_TRUE(scan.set_row(1));
    EXPECT_EQ(std::wstring(names->value()), L"a");
}

TEST(TableFilter, WithoutFiltersNextAcceptedIsSetRow)
{
    filtered_scan f;
    ASSERT_TRUE(f.scan.next_accepted(4));
    EXPECT_EQ(f.ids->value(), 40u);
    EXPECT_FALSE(f.scan.next_accepted(11));
}

TEST(TableFilter, ARejectionSkipsAndRestartsWithTheFirstFilter)
{
    filtered_scan f;
    f.add_filter({{3, 1}}, f.log1);
    f.add_filter({{2, 5}}, f.log2);
    ASSERT_TRUE(f.scan.next_accepted(2));
    EXPECT_EQ(f.scan.row(), 7u);
    EXPECT_EQ(f.log1, (std::vector<std::uint32_t>{2, 7}));
    EXPECT_EQ(f.log2, (std::vector<std::uint32_t>{2, 7}));
    EXPECT_EQ(f.ids->value(), 70u);
    EXPECT_EQ(f.kinds->value(), 3u);
    ASSERT_TRUE(f.scan.next(1));
    EXPECT_EQ(f.scan.row(), 8u);
    ASSERT_TRUE(f.scan.next_accepted(3));
    EXPECT_EQ(f.scan.row(), 4u);
}

TEST(TableFilter, EndMarkEndsTheWalkAndNextFailsAfterTheLastRow)
{
    filtered_scan f;
    f.add_filter({{5, -1}}, f.log1);
    ASSERT_TRUE(f.scan.next_accepted(4));
    EXPECT_FALSE(f.scan.next(1));
    filtered_scan g;
    g.add_filter({}, g.log1);
    ASSERT_TRUE(g.scan.next_accepted(10));
    EXPECT_FALSE(g.scan.next(1));
}

TEST(TableIdxFilter, DriverStartsTheWalk)
{
    filtered_scan f;
    EXPECT_FALSE(f.scan.find_value(3));
    EXPECT_FALSE(f.scan.goto_row(3));
    EXPECT_EQ(f.scan.driving_scan(), nullptr);
    f.add_filter({{6, 2}}, f.log1);
    auto driver = std::make_unique<fixed_driver>(6);
    fixed_driver* raw = driver.get();
    f.scan.add_driving_filter(std::move(driver), raw, raw);
    EXPECT_EQ(f.scan.driving_scan(), raw);
    ASSERT_TRUE(f.scan.find_value(3));
    EXPECT_EQ(f.scan.row(), 8u);
    EXPECT_EQ(f.ids->value(), 80u);
    EXPECT_FALSE(f.scan.find_value(0));
    ASSERT_TRUE(f.scan.goto_row(2));
    EXPECT_EQ(f.kinds->value(), 1u);
    EXPECT_FALSE(f.scan.goto_row(11));
}

TEST(TableScan, WalksATableOfABuilderDataFile)
{
    db::table street;
    street.column({"name", db::value_type::wide_text, db::storage_kind::separate, false, L"", 2, 1})
        .column({"city", db::value_type::uint32, db::storage_kind::grouped, true, 0u, 2, 1})
        .row({L"Ленина", 1u})
        .row({L"Мира", 1u})
        .row({L"Гагарина", 2u});
    db::data_file spec;
    spec.main.add("data", db::directory().add("street", street.build())).add("map", db::bytes{1});
    std::vector<unsigned char> bytes = spec.build();
    std::FILE* stream = fmemopen(bytes.data(), bytes.size(), "rb");
    ASSERT_NE(stream, nullptr);
    vort_data_file file(unicore::data_file(stream), true, nullptr);

    const named_block_list table(file.database()->directory().get("street").view);
    const named_block_list name_blocks(table.get("name").view), city_blocks(table.get("city").view);
    const srv_fld_data_file_gen names(name_blocks);
    const srv_ifld_data_file_gen cities(city_blocks);
    qit_table_scan scan;
    auto* name = scan.add_field_scan(srv_field_separate_val_file<const wchar_t*, fld>(names.get_data_file(), 8192));
    auto* city = scan.add_field_scan(
        srv_field_grouped_val_file<unsigned int, srv_ifld_data_file_gen::data_file>(cities.get_data_file(), 16384));
    std::vector<std::pair<std::wstring, unsigned int>> rows;
    for (bool more = scan.set_row(1); more; more = scan.advance(1))
        rows.emplace_back(name->value(), city->value());
    EXPECT_EQ(rows, (std::vector<std::pair<std::wstring, unsigned int>>{
                        {L"Ленина", 1}, {L"Мира", 1}, {L"Гагарина", 2}}));
}
