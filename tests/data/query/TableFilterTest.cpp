#include "tests/data/columns/ColumnFixture.h"

#include "data/langservice/LangServiceOp.h"
#include "data/langservice/LangServiceOpFactory.h"
#include "data/query/qit_table_idxfilter.h"
#include "data/query/srv_field_grouped_val_file.h"
#include "data/query/srv_field_separate_val_file.h"

#include <gtest/gtest.h>

#include <map>

using namespace VortData;
using namespace column_fixture;
using fld = srv_fld_data_file_gen::data_file;
using ifld = srv_ifld_data_file_gen::data_file;

namespace {

// Every row the scan accepts from row 1 on.
template <class Scan>
std::vector<std::uint32_t> accepted_rows(Scan& scan)
{
    std::vector<std::uint32_t> rows;
    for (bool ok = scan.next_accepted(1); ok; ok = scan.next(1))
        rows.push_back(scan.row());
    return rows;
}

// A filter that accepts every row up to `rows` and logs the rows it is positioned on.
class logging_filter : public qit_table_scan::field_scan_base, public qit_table_filter::field_filter_base
{
public:
    logging_filter(std::vector<std::uint32_t>& log, std::uint32_t rows) : log_(log), rows_(rows) {}
    std::uint32_t row() const override { return row_; }
    bool seek(std::uint32_t row) override
    {
        log_.push_back(row_ = row);
        return row <= rows_;
    }
    bool advance(std::uint32_t n) override { return seek(row_ + n); }
    int status() override { return 0; }

private:
    std::vector<std::uint32_t>& log_;
    std::uint32_t rows_;
    std::uint32_t row_ = 0;
};

const std::vector<db::cell> kNames = {L"Hello",      L"\x0451\x043B\x043A\x0430", L"\x0415\x043B\x043A\x0430",
                                      L"abc 12",     L"\x041F\x0420\x041E\x0421\x041F\x0415\x041A\x0422 Mira",
                                      L"",           L"hello hello"};

} // namespace

TEST(TableFilter, SubstringFilterFollowsTheLanguageRules)
{
    struct Case
    {
        const wchar_t* text;
        std::vector<std::uint32_t> rows;
    };
    const Case cases[] = {
        {L"", {1, 2, 3, 4, 5, 6, 7}},
        {L"hello", {1, 7}},                                   // case ignored, whole value passes
        {L"HELLO HELLO", {7}},
        {L"hello hello!", {}},                                // longer than the value
        {L"\x0435\x043B\x043A", {3}},                         // ye matches only ye, not yo
        {L"\x0451\x043B", {2}},
        {L"\x043F\x0440\x043E\x0441\x043F\x0435\x043A\x0442", {5}}, // lower case finds upper case
        {L"C 1", {4}},
        {L"mira", {5}},
        {L"a", {4, 5}},                                       // Latin a is not Cyrillic a
        {L"\x0430", {2, 3}},
        {L"this text is longer than every value", {}},
    };
    const auto language = LangService::LangServiceOpFactory::GetRussianLangServiceOp();
    for (const db::storage_kind storage : {db::storage_kind::separate, db::storage_kind::grouped}) {
        const column names = make_column({"name", db::value_type::wide_text, storage, false, L"", 3, 1}, kNames);
        for (const Case& c : cases) {
            qit_table_filter scan;
            auto* values = storage == db::storage_kind::separate
                               ? scan.add_field_scan(srv_field_separate_val_file<const wchar_t*, fld>(names.fld(), 512))
                               : scan.add_field_scan(srv_field_grouped_val_file<const wchar_t*, fld>(names.fld(), 512));
            qit_table_filter::data_filter_field<const wchar_t*, srv_field_separate_val_file, fld, srv_filter_substring>*
                filter = nullptr;
            if (storage == db::storage_kind::separate)
                filter = scan.add_substring_filter(srv_field_separate_val_file<const wchar_t*, fld>(names.fld(), 512),
                                                   c.text, language);
            else
                scan.add_substring_filter(srv_field_grouped_val_file<const wchar_t*, fld>(names.fld(), 512), c.text,
                                          language);
            EXPECT_EQ(accepted_rows(scan), c.rows) << std::string(c.text, c.text + std::wcslen(c.text)) << " "
                                                   << int(storage);
            if (filter)
                EXPECT_EQ(filter->argument().text, c.text);
            if (!c.rows.empty()) {
                ASSERT_TRUE(scan.next_accepted(c.rows.front()));
                EXPECT_NE(values->value(), nullptr);
            }
        }
    }
}

TEST(TableFilter, FindComparesByLanguageAndPosition)
{
    const auto language = LangService::LangServiceOpFactory::GetRussianLangServiceOp();
    struct Case
    {
        const wchar_t* text;
        const wchar_t* search;
        int position;
    };
    for (const Case& c : {Case{L"abcabc", L"CA", 2}, Case{L"abc", L"", 0}, Case{L"", L"", 0}, Case{L"ab", L"abc", -1},
                          Case{L"a b", L"A B", 0}, Case{L"x1", L"X1", 0}, Case{L"\x0401", L"\x0415", -1},
                          Case{L"\x0401\x0416", L"\x0451\x0436", 0}, Case{L"-+", L"+", 1}})
        EXPECT_EQ(int(language->Find(c.text, c.search)), c.position) << c.search;
}

TEST(TableFilter, SubstringWithoutLanguageNeedsIdenticalCharacters)
{
    const boost::shared_ptr<LangService::LangServiceOp> none;
    EXPECT_TRUE(srv_filter_substring::accept(L"Abc", {L"bc", none}));
    EXPECT_FALSE(srv_filter_substring::accept(L"Abc", {L"a", none}));
    EXPECT_TRUE(srv_filter_substring::accept(L"", {L"", none}));
    EXPECT_FALSE(srv_filter_substring::accept(L"", {L"x", none}));
}

TEST(TableFilter, FlagFiltersAcceptSetValues)
{
    const column flags = make_column({"flag", db::value_type::boolean, db::storage_kind::grouped, false, false, 2, 1},
                                     {true, false, false, true, true, false});
    const column counts = make_column({"count", db::value_type::uint32, db::storage_kind::separate, false, 0u, 2, 1},
                                      {0u, 3u, 0u, 1u, 0xFFFFFFF0u, 0u});
    {
        qit_table_filter scan;
        scan.add_field_scan(srv_field_separate_val_file<unsigned int, fld>(counts.fld(), 64));
        scan.add_flag_filter(srv_field_grouped_val_file<bool, fld>(flags.fld(), 64));
        EXPECT_EQ(accepted_rows(scan), (std::vector<std::uint32_t>{1, 4, 5}));
    }
    for (const bool grouped : {false, true}) {
        const column c = grouped ? make_column({"count", db::value_type::uint32, db::storage_kind::grouped, false, 0u, 2, 1},
                                               {0u, 3u, 0u, 1u, 0xFFFFFFF0u, 0u})
                                 : counts;
        qit_table_filter scan;
        scan.add_field_scan(srv_field_grouped_val_file<bool, fld>(flags.fld(), 64));
        if (grouped)
            scan.add_flag_filter(srv_field_grouped_val_file<unsigned int, fld>(c.fld(), 64));
        else
            scan.add_flag_filter(srv_field_separate_val_file<unsigned int, fld>(c.fld(), 64));
        EXPECT_EQ(accepted_rows(scan), (std::vector<std::uint32_t>{2, 4, 5})) << grouped;
    }
}

TEST(TableFilter, EqualityFilterSkipsARejectedRunAtOnce)
{
    std::vector<db::cell> kinds(40, db::cell(5u));
    kinds.push_back(7u);
    kinds.push_back(7u);
    kinds.push_back(5u);
    kinds.push_back(0xFFFFFFFFu);
    const column c = make_column({"kind", db::value_type::uint32, db::storage_kind::grouped, false, 0u, 100, 1}, kinds);
    struct Case
    {
        std::uint32_t from;
        std::vector<std::uint32_t> candidates; // rows the scan considered, in order
        std::uint32_t accepted;
    };
    for (const Case& k : {Case{1, {1, 41}, 41}, Case{3, {3, 41}, 41}, Case{40, {40, 41}, 41}, Case{42, {42}, 42},
                          Case{43, {43, 44}, 0}}) {
        std::vector<std::uint32_t> log;
        qit_table_filter scan;
        auto logger = std::make_unique<logging_filter>(log, 44);
        logging_filter* raw = logger.get();
        scan.add_field_scan(srv_field_grouped_val_file<unsigned int, fld>(c.fld(), 64));
        scan.add_filter_scan(std::move(logger), raw);
        auto* eq = scan.add_eq_filter(srv_field_grouped_val_file<unsigned int, fld>(c.fld(), 64), 7u);
        EXPECT_EQ(eq->argument(), 7u);
        EXPECT_EQ(scan.next_accepted(k.from), k.accepted != 0) << k.from;
        if (k.accepted)
            EXPECT_EQ(scan.row(), k.accepted);
        // the logger's last probe past the end fails and ends the scan
        if (!k.accepted)
            log.pop_back();
        EXPECT_EQ(log, k.candidates) << k.from;
    }
    // a signed wanted value compares as the unsigned column value
    qit_table_filter scan;
    scan.add_field_scan(srv_field_grouped_val_file<unsigned int, fld>(c.fld(), 64));
    scan.add_eq_filter(srv_field_grouped_val_file<unsigned int, fld>(c.fld(), 64), -1);
    EXPECT_EQ(accepted_rows(scan), (std::vector<std::uint32_t>{44}));
}

namespace {

// Sorted values over several segments; every value's rows, with gaps and long runs.
const std::vector<unsigned int> kSorted = {1, 1, 2, 2, 2, 5, 5, 9, 9, 9, 9, 9, 9, 12, 13, 14, 20, 30, 30, 31, 40, 40};

column indexed_column(db::storage_kind storage)
{
    std::vector<db::cell> cells(kSorted.begin(), kSorted.end());
    return make_column({"key", db::value_type::uint32, storage, true, 0u, 3, 1}, cells);
}

std::vector<std::uint32_t> rows_of(unsigned int value)
{
    std::vector<std::uint32_t> rows;
    for (std::size_t i = 0; i < kSorted.size(); ++i)
        if (kSorted[i] == value)
            rows.push_back(std::uint32_t(i + 1));
    return rows;
}

} // namespace

TEST(TableIdxFilter, FindValueFindsTheFirstRowFromAnyPosition)
{
    // Ascending, descending, small steps (read forward) and jumps (search again).
    const std::vector<unsigned int> order = {9,  12, 13, 14, 5,  2, 40, 30, 31, 1, 0, 3, 41, 20, 9, 11, 12,
                                             20, 30, 2,  1,  31, 5, 6,  9,  10, 40, 1, 12, 9, 13, 0, 1};
    for (const db::storage_kind storage : {db::storage_kind::separate, db::storage_kind::grouped}) {
        const column c = indexed_column(storage);
        qit_table_idxfilter scan;
        qit_table_scan::data_field_base<unsigned int>* driver = nullptr;
        if (storage == db::storage_kind::separate)
            driver = scan.add_idxfilter(srv_field_separate_val_file<unsigned int, ifld>(c.ifld(), 64));
        else
            driver = scan.add_idxfilter(srv_field_grouped_val_file<unsigned int, ifld>(c.ifld(), 64));
        for (const unsigned int v : order) {
            const std::vector<std::uint32_t> expected = rows_of(v);
            ASSERT_EQ(scan.find_value(v), !expected.empty()) << v << " " << int(storage);
            if (expected.empty())
                continue;
            EXPECT_EQ(driver->row(), expected.front()) << v;
            EXPECT_EQ(driver->value(), v);
        }
    }
}

TEST(TableIdxFilter, DrivenScanVisitsTheRowsOfOneValueThatTheFiltersAccept)
{
    std::vector<db::cell> flags;
    for (std::size_t i = 0; i < kSorted.size(); ++i)
        flags.push_back(i % 3 != 1);
    const column flag = make_column({"flag", db::value_type::boolean, db::storage_kind::grouped, false, false, 2, 1},
                                    flags);
    for (const db::storage_kind storage : {db::storage_kind::separate, db::storage_kind::grouped}) {
        const column c = indexed_column(storage);
        for (const bool filtered : {false, true}) {
            qit_table_idxfilter scan;
            qit_table_scan::data_field_base<unsigned int>* column = nullptr;
            if (storage == db::storage_kind::separate) {
                column = scan.add_field_scan(srv_field_separate_val_file<unsigned int, ifld>(c.ifld(), 64));
                scan.add_idxfilter(srv_field_separate_val_file<unsigned int, ifld>(c.ifld(), 64));
            } else {
                column = scan.add_field_scan(srv_field_grouped_val_file<unsigned int, ifld>(c.ifld(), 64));
                scan.add_idxfilter(srv_field_grouped_val_file<unsigned int, ifld>(c.ifld(), 64));
            }
            if (filtered)
                scan.add_flag_filter(srv_field_grouped_val_file<bool, fld>(flag.fld(), 64));
            for (const unsigned int v : {1u, 2u, 9u, 40u, 7u}) {
                std::vector<std::uint32_t> expected;
                for (const std::uint32_t r : rows_of(v))
                    if (!filtered || (r - 1) % 3 != 1)
                        expected.push_back(r);
                std::vector<std::uint32_t> visited;
                for (bool ok = scan.find_value(v); ok; ok = scan.next(1)) {
                    visited.push_back(scan.row());
                    EXPECT_EQ(column->value(), v);
                }
                EXPECT_EQ(visited, expected) << v << " " << int(storage) << " " << filtered;
            }
        }
    }
}

TEST(TableIdxFilter, StatusFollowsTheMode)
{
    const column c = indexed_column(db::storage_kind::separate);
    qit_table_idxfilter scan;
    auto* filter = scan.add_idxfilter(srv_field_separate_val_file<unsigned int, ifld>(c.ifld(), 64));
    ASSERT_TRUE(filter->seek(3));
    EXPECT_EQ(filter->mode(), filter->mode_none);
    EXPECT_EQ(filter->status(), -1);
    ASSERT_TRUE(filter->goto_row(4));
    EXPECT_EQ(filter->key(), 4u);
    EXPECT_EQ(filter->status(), 0);
    ASSERT_TRUE(filter->seek(5));
    EXPECT_EQ(filter->status(), -1);
    EXPECT_FALSE(filter->goto_row(0));
    EXPECT_FALSE(filter->goto_row(23));
    ASSERT_TRUE(scan.goto_row(8));
    EXPECT_EQ(scan.row(), 8u);
    EXPECT_FALSE(scan.next(1)); // the row mode accepts only its row
    ASSERT_TRUE(filter->find_value(9));
    EXPECT_EQ(filter->mode(), filter->mode_value);
    EXPECT_EQ(filter->status(), 0);
    ASSERT_TRUE(filter->seek(14));
    EXPECT_EQ(filter->status(), -1);
}
