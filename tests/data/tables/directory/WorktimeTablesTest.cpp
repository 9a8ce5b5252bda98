#include "tests/data/tables/base/DatabaseFixture.h"

#include "data/container/vort_data_file.h"
#include "data/tables/index/idx_fil_to_waymark.h"
#include "data/tables/directory/tbl_plusones.h"
#include "data/tables/address/tbl_usearch_district_to_addr.h"
#include "data/tables/address/tbl_usearch_division_to_addr.h"
#include "data/tables/address/tbl_usearch_larial_to_addr.h"
#include "data/tables/address/tbl_usearch_territory_to_addr.h"
#include "data/tables/address/tbl_waymark.h"
#include "data/tables/directory/tbl_wrk_time.h"
#include "tools/demo_city/demo_columns.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

namespace db = datafile_builder;
using namespace VortData;
using namespace demo_city::column_kinds;
using demo_city::demo_column;

db::table text_table(const char* column, std::initializer_list<const wchar_t*> texts, std::uint32_t first_row = 1)
{
    db::column_spec spec = demo_column(column, wide, separate);
    spec.first_row = first_row;
    db::table table;
    table.column(spec);
    for (const wchar_t* text : texts)
        table.row({text});
    return table;
}

std::unique_ptr<database> open_tables(std::initializer_list<std::pair<const char*, db::table>> tables)
{
    db::directory dir;
    for (const auto& table : tables)
        dir.add(table.first, table.second.build());
    return open_database(dir);
}

std::wstring or_null(const wchar_t* text)
{
    return text != nullptr ? std::wstring(text) : L"(null)";
}

db::table required_table(const char* column)
{
    db::table table;
    table.column(demo_column(column, wide, separate)).row({L"x"});
    return table;
}

TEST(WorkingTimeTable, SchedulesByRowAndTheRowBound)
{
    const auto data = open_tables({{"wrk_time", text_table("schedule", {L"<schedule/>", L"", L"<schedule>x</schedule>"})}});
    tbl_wrk_time* table = data->get_table<tbl_wrk_time>();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->row_count(), 3u);
    const auto query = table->get_query();
    const struct
    {
        std::uint32_t row;
        const wchar_t* text;
    } cases[] = {{0, L"(null)"}, {1, L"<schedule/>"}, {2, L""}, {3, L"<schedule>x</schedule>"}, {4, L"(null)"},
                 {0xFFFFFFFF, L"(null)"}, {2, L""}, {1, L"<schedule/>"}};
    for (const auto& c : cases)
        EXPECT_EQ(or_null(query->schedule(c.row)), c.text) << c.row;
}

// Callers size per-row caches to row_count() + 1 and index them by row: every row that reads a
// schedule must lie within, also when the column does not start at row 1.
TEST(WorkingTimeTable, RowCountBoundsEveryReadableRow)
{
    const struct
    {
        std::uint32_t first_row;
        std::size_t texts;
        std::uint32_t row_count;
    } cases[] = {{1, 0, 0}, {1, 1, 1}, {1, 40, 40}, {3, 2, 4}, {0, 3, 2}};
    for (const auto& c : cases) {
        db::column_spec spec = demo_column("schedule", wide, separate);
        spec.first_row = c.first_row;
        db::table schedules;
        schedules.column(spec);
        for (std::size_t i = 0; i < c.texts; ++i)
            schedules.row({L"<schedule/>"});
        const auto data = open_tables({{"wrk_time", schedules}});
        tbl_wrk_time* table = data->get_table<tbl_wrk_time>();
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->row_count(), c.row_count) << c.first_row << "/" << c.texts;
        const auto query = table->get_query();
        EXPECT_EQ(query->schedule(table->row_count() + 1), nullptr);
        if (c.row_count > 0)
            EXPECT_NE(query->schedule(table->row_count()), nullptr);
    }
}

TEST(WaymarkTable, TextsByRowEmptyIsNotNull)
{
    const auto data = open_tables({{"waymark", text_table("text", {L"\u0412\u0445\u043e\u0434 \u0441\u043e \u0434\u0432\u043e\u0440\u0430", L""})}});
    tbl_waymark* table = data->get_table<tbl_waymark>();
    ASSERT_NE(table, nullptr);
    const auto query = table->get_waymark_query();
    EXPECT_EQ(or_null(query->text(1)), L"\u0412\u0445\u043e\u0434 \u0441\u043e \u0434\u0432\u043e\u0440\u0430");
    ASSERT_NE(query->text(2), nullptr);
    EXPECT_EQ(*query->text(2), L'\0');
    EXPECT_EQ(query->text(3), nullptr);
    EXPECT_EQ(query->text(0), nullptr);
}

TEST(SingleTextTables, WithoutTheirColumnTheyAreAbsent)
{
    // Each table's block with the other table's column.
    const auto data = open_tables({{"wrk_time", text_table("text", {L"a"})}, {"waymark", text_table("schedule", {L"a"})}});
    EXPECT_EQ(data->get_table<tbl_wrk_time>(), nullptr);
    EXPECT_EQ(data->get_table<tbl_waymark>(), nullptr);
    EXPECT_EQ(open_tables({})->get_table<tbl_wrk_time>(), nullptr);
}

TEST(FilToWaymarkIndex, PresentOnlyBesideTheWaymarkTable)
{
    db::table fil;
    fil.column(demo_column("org", u32, grouped, true)).row({1u});
    db::index_spec index;
    index.groups = {{1, {1}}};
    for (const bool waymarks : {true, false}) {
        db::directory dir;
        dir.add("fil", fil.build());
        dir.add("org", required_table("name").build());
        if (waymarks)
            dir.add("waymark", text_table("text", {L"w"}).build());
        dir.add("fil_to_waymark", db::write_index(index).to_directory());
        EXPECT_EQ(open_database(dir)->get_table<idx_fil_to_waymark>() != nullptr, waymarks);
    }
}

// ---- unified-search address links ---------------------------------------------------------

db::table area_links(const char* area, const std::vector<std::pair<std::uint32_t, std::uint32_t>>& rows,
                     bool with_address = true)
{
    db::table links;
    links.column(demo_column(area, u32, separate));
    if (with_address)
        links.column(demo_column("address", u32, separate));
    for (const auto& row : rows)
        links.row(with_address ? std::vector<db::cell>{row.first, row.second} : std::vector<db::cell>{row.first});
    return links;
}

template <class Table>
void check_area_links(const char* block, const char* area)
{
    SCOPED_TRACE(block);
    const auto data = open_tables({{block, area_links(area, {{1, 10}, {1, 11}, {2, 7}})}});
    Table* table = data->template get_table<Table>();
    ASSERT_NE(table, nullptr);
    const auto addresses = table->get_addr_query();
    const std::uint32_t expected[] = {0, 10, 11, 7, 0, 0};
    for (std::uint32_t row = 0; row < 6; ++row)
        EXPECT_EQ(addresses->address(row), expected[row]) << row;

    std::vector<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>> walked;
    const auto scan = table->get_scan_query();
    for (bool on = scan->first(); on; on = scan->next())
        walked.emplace_back(scan->row(), scan->area(), scan->address());
    EXPECT_EQ(walked, (decltype(walked){{1, 1, 10}, {2, 1, 11}, {3, 2, 7}}));

    EXPECT_FALSE(open_tables({{block, area_links(area, {})}})->template get_table<Table>()->get_scan_query()->first());
    EXPECT_EQ(open_tables({{block, area_links(area, {{1, 1}}, false)}})->template get_table<Table>(), nullptr);
    EXPECT_EQ(open_tables({{block, area_links("address_elem", {{1, 1}})}})->template get_table<Table>(), nullptr);
}

TEST(UsearchAddressLinks, EveryAreaKindReadsItsRows)
{
    check_area_links<tbl_usearch_district_to_addr>("usearch_district_to_addr", "district");
    check_area_links<tbl_usearch_larial_to_addr>("usearch_larial_to_addr", "larial");
    check_area_links<tbl_usearch_territory_to_addr>("usearch_territory_to_addr", "territory");
    check_area_links<tbl_usearch_division_to_addr>("usearch_division_to_addr", "division");
}

// ---- plus-ones ----------------------------------------------------------------------------

struct plusone
{
    std::wstring link, alias, partner, type;
    std::uint64_t uid;
    bool operator==(const plusone& o) const
    {
        return std::tie(link, alias, partner, type, uid) == std::tie(o.link, o.alias, o.partner, o.type, o.uid);
    }
};

std::ostream& operator<<(std::ostream& out, const plusone& p)
{
    return out << std::string(p.link.begin(), p.link.end()) << "/" << p.type.size() << "/" << p.uid;
}

std::vector<plusone> links_of(tbl_plusones::i_query_cardscan& query, std::uint32_t fil)
{
    std::vector<plusone> out;
    for (bool on = query.find_fil(fil); on; on = query.next())
        out.push_back({query.link(), query.alias(), or_null(query.partner()), query.type_name(), query.uid()});
    return out;
}

db::table plusone_rows(bool optional_columns)
{
    db::table links;
    links.column(demo_column("fil", u32, separate, true)).column(demo_column("link", wide, separate)).column(demo_column("alias", wide, separate));
    if (optional_columns)
        links.column(demo_column("partner", wide, separate))
            .column(demo_column("type", u32, separate))
            .column(demo_column("uid_upper", u32, grouped))
            .column(demo_column("uid_lower", u32, separate));
    const std::vector<std::vector<db::cell>> rows = {
        {2u, L"https://a", L"A", L"\u041f\u0430\u0440\u0442\u043d\u0451\u0440", 1u, 1u, 5u},
        {2u, L"", L"B", L"", 0u, 1u, 6u},
        {3u, L"https://c", L"C", L"", 9u, 0u, 7u},
        {5u, L"https://d", L"D", L"", 2u, 0u, 0xFFFFFFFFu},
    };
    for (const auto& row : rows)
        links.row(std::vector<db::cell>(row.begin(), row.begin() + links.columns().size()));
    return links;
}

db::table plusone_types()
{
    db::table types;
    types.column(demo_column("name", wide, separate)).row({L"\u0421\u043e\u0446\u0441\u0435\u0442\u044c"}).row({L"Booking"});
    return types;
}

TEST(PlusOnes, LinksOfOneFilialWithEveryOptionalPart)
{
    const std::uint64_t upper = std::uint64_t(1) << 32;
    const auto data = open_tables({{"fil", required_table("org")}, {"org", required_table("name")},
                                   {"plusones", plusone_rows(true)}, {"plusone_type", plusone_types()}});
    tbl_plusones* table = data->get_table<tbl_plusones>();
    ASSERT_NE(table, nullptr);
    const auto query = table->get_cardscan_query();
    const struct
    {
        std::uint32_t fil;
        std::vector<plusone> links;
    } cases[] = {
        {2, {{L"https://a", L"A", L"\u041f\u0430\u0440\u0442\u043d\u0451\u0440", L"\u0421\u043e\u0446\u0441\u0435\u0442\u044c", upper + 5},
             {L"", L"B", L"", L"", upper + 6}}},   // type 0 names no row
        {3, {{L"https://c", L"C", L"", L"", 7}}},   // type past the dictionary
        {5, {{L"https://d", L"D", L"", L"Booking", 0xFFFFFFFFu}}},
        {1, {}}, {4, {}}, {6, {}}, {0, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(links_of(*query, c.fil), c.links) << c.fil;
}

TEST(PlusOnes, MissingOptionalPartsAnswerNothing)
{
    const struct
    {
        const char* what;
        bool optional_columns;
        bool types;
        plusone first;
    } cases[] = {
        {"no optional column", false, true, {L"https://a", L"A", L"(null)", L"", 0}},
        {"no type dictionary", true, false, {L"https://a", L"A", L"\u041f\u0430\u0440\u0442\u043d\u0451\u0440", L"", (std::uint64_t(1) << 32) + 5}},
    };
    for (const auto& c : cases) {
        db::directory dir;
        dir.add("fil", required_table("org").build());
        dir.add("org", required_table("name").build());
        dir.add("plusones", plusone_rows(c.optional_columns).build());
        if (c.types)
            dir.add("plusone_type", plusone_types().build());
        const auto data = open_database(dir);
        tbl_plusones* table = data->get_table<tbl_plusones>();
        ASSERT_NE(table, nullptr) << c.what;
        const auto query = table->get_cardscan_query();
        const std::vector<plusone> links = links_of(*query, 2);
        ASSERT_EQ(links.size(), 2u) << c.what;
        EXPECT_EQ(links[0], c.first) << c.what;
    }
}

TEST(PlusOnes, AvailabilityFollowsFilialsAndRequiredColumns)
{
    db::table no_alias;
    no_alias.column(demo_column("fil", u32, separate, true)).column(demo_column("link", wide, separate)).row({1u, L"l"});
    EXPECT_EQ(open_tables({{"fil", required_table("org")}, {"plusones", plusone_rows(true)}})->get_table<tbl_plusones>(), nullptr);
    EXPECT_EQ(open_tables({{"fil", required_table("org")}, {"org", required_table("name")}, {"plusones", no_alias}})
                  ->get_table<tbl_plusones>(),
              nullptr);
}

// ---- verification state -------------------------------------------------------------------

TEST(DataFileVerification, VerifiedOnlyWhenCheckedAndEverythingRead)
{
    enum step { meta, data, quick };
    db::data_file damaged_aligned = db::sample_file();
    damaged_aligned.crc_override[3] = 12345;
    db::data_file without_aligned = db::sample_file();
    without_aligned.aligned = boost::none;
    const struct
    {
        const char* what;
        db::data_file file;
        bool checking;
        std::vector<step> steps;
        bool quick_optional;
        bool verified;
    } cases[] = {
        {"normal use, everything read", db::sample_file(), false, {meta, data, quick}, true, false},
        {"checked, everything read", db::sample_file(), true, {meta, data, quick}, false, true},
        {"checked, quick section unread but optional", db::sample_file(), true, {meta, data}, true, true},
        {"checked, quick section unread and required", db::sample_file(), true, {meta, data}, false, false},
        {"checked, data section unread", db::sample_file(), true, {meta}, true, false},
        {"checked, no aligned section", without_aligned, true, {meta, data}, true, true},
        {"checked, aligned section fails its check", damaged_aligned, true, {meta, data}, true, false},
    };
    for (const auto& c : cases) {
        vort_data_file file(file_of(c.file.build()), c.checking, nullptr);
        EXPECT_FALSE(file.is_verified(true)) << c.what << ": nothing read yet";
        for (step s : c.steps) {
            try {
                if (s == meta)
                    file.meta();
                else if (s == data)
                    file.ensure_data_opened(nullptr);
                else
                    file.quick_database();
            } catch (const std::exception&) {
                // a failed check leaves its part unread
            }
        }
        EXPECT_EQ(file.is_verified(c.quick_optional), c.verified) << c.what;
    }
}

} // namespace
