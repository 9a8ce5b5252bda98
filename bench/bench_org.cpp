// The organization list by rubric and district, against the same rows in SQLite (its file
// read-only and memory-mapped), and the sorted rubric search by name prefix, both on the large
// demo city. Goals: the list at least twice as fast as SQLite's; a prefix search under 5 ms.
//
// Both sides of the list do the same work: each builds, for every organization listed, the
// record the list shows (name, id, advertising fields, the advertising properties within the
// rubric, whether an advertising comment exists, and the filials in the district with the
// coordinates of their first address), from the same columns; the setup checks that both list
// the same records before anything is timed.
#include "bench/bench_city.h"
#include "bench/bench_timing.h"
#include "data/tables/directory/tbl_org.h"
#include "data/tables/directory/tbl_org_list.h"
#include "data/tables/directory/tbl_rub3.h"

#include <codecvt>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <locale>
#include <stdexcept>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace VortData;
// One filial and one organization of a list as the SQLite side reads them: the same fields
// that the list's records carry (tbl_org::orgdata_fil, tbl_org::orgdata), texts as UTF-8.
// An organization spans one result row per filial, so its texts are copied.
struct sqlite_fil
{
    std::uint32_t fil = 0, located = 0;
    bool has_coords = false;
    int x = 0, y = 0;
};

struct sqlite_org
{
    std::uint32_t row = 0, id = 0, ad_level = 0, ad_file = 0, main_plusone_fil = 0, ad_listpos = 0, ad_banner = 0,
                  ad_banner_warning = 0, ad_microcomment_warning = 0;
    // Copied: a column's text lasts only until the statement's next step.
    std::string name, ad_microcomment;
    bool adv = false, has_ad_discount_file = false;
    int ad_kind = 0;
    std::vector<sqlite_fil> fils;
};

// The list in one statement: every organization of the rubric (org_rub) with a filial in the
// district, its fields, its advertising properties within the rubric (org_adprop), whether it
// or one of its filials carries an advertising comment, and each of its filials in the district
// with the map object and coordinates of the filial's first address (in fil_address), as
// the list's records hold them. ?1 is the district, ?2 the rubric.
const char* const sqlite_list =
    "SELECT o.row, o.name, o.id, o.adv, o.ad_level, o.ad_file, o.ad_discount_file, o.main_plusone_fil,"
    " CASE WHEN o.ad_file <> 0 THEN 1"
    "      WHEN o.ad_comment <> '' OR EXISTS(SELECT 1 FROM fil c WHERE c.org = o.row AND c.ad_comment <> '') THEN 2"
    "      ELSE 0 END,"
    " a.ad_listpos, a.ad_banner, a.ad_banner_warning, a.ad_microcomment, a.ad_microcomment_warning,"
    " f.row, e.map_oid, e.map_x, e.map_y"
    " FROM org o JOIN fil f ON f.org = o.row AND f.district = ?1"
    " LEFT JOIN org_adprop a ON a.rub = ?2 AND a.org = o.row"
    " LEFT JOIN address_elem e ON e.row = (SELECT l.address FROM fil_address l WHERE l.fil = f.row ORDER BY l.row LIMIT 1)"
    " WHERE o.row IN (SELECT r.org FROM org_rub r WHERE r.rub = ?2)"
    " ORDER BY o.row, f.row";

// Runs the prepared list for (rubric, district), handing each organization's record to `emit`;
// returns how many it handed over.
template <class Emit>
unsigned int run_sqlite(sqlite3_stmt* list, std::uint32_t rubric, std::uint32_t district, sqlite_org& record, Emit emit)
{
    sqlite3_bind_int64(list, 1, district);
    sqlite3_bind_int64(list, 2, rubric);
    unsigned int count = 0;
    auto number = [&](int column) { return std::uint32_t(sqlite3_column_int64(list, column)); };
    auto text = [&](int column) {
        const unsigned char* value = sqlite3_column_text(list, column);
        return value != nullptr ? reinterpret_cast<const char*>(value) : "";
    };
    record.row = 0;
    while (sqlite3_step(list) == SQLITE_ROW) {
        const std::uint32_t row = number(0);
        if (row != record.row) {
            if (record.row != 0) {
                ++count;
                emit(record);
            }
            record.row = row;
            record.name = text(1);
            record.id = number(2);
            record.adv = number(3) != 0;
            record.ad_level = number(4);
            record.ad_file = number(5);
            record.has_ad_discount_file = number(6) != 0;
            record.main_plusone_fil = number(7);
            record.ad_kind = int(number(8));
            record.ad_listpos = number(9);
            record.ad_banner = number(10);
            record.ad_banner_warning = number(11);
            record.ad_microcomment = text(12);
            record.ad_microcomment_warning = number(13);
            record.fils.clear();
        }
        sqlite_fil fil;
        fil.fil = number(14);
        fil.located = number(15);
        fil.has_coords = fil.located != 0;
        fil.x = fil.has_coords ? int(sqlite3_column_int64(list, 16)) : 0;
        fil.y = fil.has_coords ? int(sqlite3_column_int64(list, 17)) : 0;
        record.fils.push_back(fil);
    }
    if (record.row != 0) {
        ++count;
        emit(record);
    }
    sqlite3_reset(list);
    return count;
}

// The fields both sides read, as numbers, for the check that they list the same records.
std::vector<std::int64_t> summary(std::uint32_t row, std::uint32_t id, std::uint32_t ad_level, int ad_kind,
                                  std::uint32_t ad_listpos, std::uint32_t ad_banner, std::uint32_t main_plusone_fil,
                                  bool adv, bool has_ad_discount_file)
{
    return {row, id, ad_level, ad_kind, ad_listpos, ad_banner, main_plusone_fil, adv, has_ad_discount_file};
}

std::string listed(const std::vector<std::vector<std::int64_t>>& records)
{
    std::string text;
    for (const auto& record : records) {
        text += "[";
        for (std::int64_t value : record)
            text += std::to_string(value) + " ";
        text += "]";
    }
    return text;
}

// The large demo city, its SQLite twin of the rows the list reads, and the queries to run.
struct city : bench_city::demo
{
    std::vector<std::pair<std::uint32_t, std::uint32_t>> queries;   // (rubric, district)
    std::vector<std::wstring> prefixes;

    city()
    {
        build_sqlite();
        twin.reopen_read_only();
        pick_queries();
        check_lists_agree();
    }

    void build_sqlite()
    {
        twin.exec("BEGIN");
        twin.copy(tables, "org", {"name", "id", "adv", "ad_level", "ad_file", "ad_comment", "ad_discount_file",
                                  "main_plusone_fil"});
        twin.copy(tables, "fil", {"org", "district", "ad_comment"});
        twin.copy(tables, "org_rub", {"org", "rub"});
        twin.copy(tables, "org_adprop", {"rub", "org", "ad_listpos", "ad_banner", "ad_banner_warning", "ad_microcomment",
                                         "ad_microcomment_warning"});
        twin.copy(tables, "fil_address", {"fil", "address"});
        twin.copy(tables, "address_elem", {"map_oid", "map_x", "map_y"});
        twin.exec("COMMIT");
        twin.exec("CREATE INDEX fil_district ON fil(district, org); CREATE INDEX fil_org ON fil(org, district);"
                  "CREATE INDEX org_rub_rub ON org_rub(rub, org); CREATE INDEX org_rub_org ON org_rub(org, rub);"
                  "CREATE INDEX org_adprop_rub ON org_adprop(rub, org); CREATE INDEX fil_address_fil ON fil_address(fil, row);"
                  "ANALYZE;");
    }

    void pick_queries()
    {
        std::mt19937 rng(7);
        const tbl_rub3& rub3 = *base->get_table<tbl_rub3>();
        std::uniform_int_distribution<std::uint32_t> rubric(1, rub3.row_count()), district(1, plan.districts);
        for (int i = 0; i < 64; ++i)
            queries.emplace_back(rubric(rng), district(rng));
        const auto names = rub3.get_cached_query();
        for (std::uint32_t row = 1; prefixes.size() < 64 && row <= rub3.row_count(); row += 31)
            prefixes.push_back(names->name(row).substr(0, 2));
    }

    // Both sides must list the same organizations with the same fields and filials, or the
    // figures compare different work.
    void check_lists_agree()
    {
        const tbl_org& org = *base->get_table<tbl_org>();
        // SQLite's plan, to show that it uses the indexes.
        sqlite3_stmt* plan = twin.prepare(std::string("EXPLAIN QUERY PLAN ") + sqlite_list);
        std::string steps;
        while (sqlite3_step(plan) == SQLITE_ROW)
            steps += std::string(steps.empty() ? "" : "; ") + reinterpret_cast<const char*>(sqlite3_column_text(plan, 3));
        sqlite3_finalize(plan);
        std::printf("SQLite's plan of the list: %s\n", steps.c_str());
        sqlite3_stmt* list = twin.prepare(sqlite_list);
        std::wstring_convert<std::codecvt_utf8<wchar_t>> utf8;
        unsigned int organizations = 0;
        for (const auto& q : queries) {
            std::vector<std::vector<std::int64_t>> ours, theirs;
            std::vector<std::string> our_names, their_names;
            const auto query = org.get_list_by_params_query();
            query->set_rubric(q.first);
            query->set_district(q.second);
            query->run([&](const tbl_org::orgdata& r) {
                ours.push_back(summary(r.row, r.id, r.ad_level, r.ad_kind, r.ad_listpos, r.ad_banner,
                                       r.main_plusone_fil, r.adv, r.has_ad_discount_file));
                for (const tbl_org::orgdata_fil& f : r.fils)
                    ours.back().insert(ours.back().end(), {f.fil, f.located, f.has_coords, f.x, f.y});
                our_names.push_back(utf8.to_bytes(r.name));
                return true;
            });
            sqlite_org record;
            run_sqlite(list, q.first, q.second, record, [&](const sqlite_org& r) {
                theirs.push_back(summary(r.row, r.id, r.ad_level, r.ad_kind, r.ad_listpos, r.ad_banner,
                                         r.main_plusone_fil, r.adv, r.has_ad_discount_file));
                for (const sqlite_fil& f : r.fils)
                    theirs.back().insert(theirs.back().end(), {f.fil, f.located, f.has_coords, f.x, f.y});
                their_names.push_back(r.name);
            });
            bench_goal::requireSame(ours == theirs && our_names == their_names,
                                    "the list of rubric " + std::to_string(q.first) + " in district " +
                                        std::to_string(q.second) + ": ours " + listed(ours) + ", SQLite " +
                                        listed(theirs));
            organizations += unsigned(ours.size());
        }
        sqlite3_finalize(list);
        std::printf("organization lists: both sides list the same %u organizations\n", organizations);
    }
};

city& the_city()
{
    static city instance;
    return instance;
}

// One organization list per call, the queries in turn; the organizations listed.
std::function<unsigned int()> org_list_ours()
{
    return [next = std::size_t(0)]() mutable {
        city& c = the_city();
        const auto& q = c.queries[next++ % c.queries.size()];
        const auto list = c.base->get_table<tbl_org>()->get_list_by_params_query();
        list->set_rubric(q.first);
        list->set_district(q.second);
        return list->run([](const tbl_org::orgdata& data) { return benchmark::DoNotOptimize(data), true; });
    };
}

std::function<unsigned int()> org_list_sqlite()
{
    struct statement
    {
        sqlite3_stmt* list = the_city().twin.prepare(sqlite_list);
        ~statement() { sqlite3_finalize(list); }
    };
    auto prepared = std::make_shared<statement>();
    return [prepared, next = std::size_t(0), record = sqlite_org()]() mutable {
        city& c = the_city();
        const auto& q = c.queries[next++ % c.queries.size()];
        return run_sqlite(prepared->list, q.first, q.second, record,
                          [](const sqlite_org& data) { benchmark::DoNotOptimize(data); });
    };
}

// One sorted rubric search per call, the prefixes in turn; the rubrics found.
std::function<unsigned int()> rubric_prefix_search()
{
    return [next = std::size_t(0)]() mutable {
        city& c = the_city();
        const std::wstring& prefix = c.prefixes[next++ % c.prefixes.size()];
        return c.base->get_table<tbl_rub3>()->scan_names_sorted(
            [](unsigned int row, const wchar_t*) { return benchmark::DoNotOptimize(row), true; }, prefix.c_str());
    };
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    try {
        city& c = the_city();
        unsigned int rubrics = 0;
        auto search = rubric_prefix_search();
        for (std::size_t i = 0; i < c.prefixes.size(); ++i)
            rubrics += search();
        bench_goal::require(rubrics >= c.prefixes.size(), "a rubric prefix search found nothing");
        std::printf("rubric prefix search: %zu prefixes find %u rubrics\n", c.prefixes.size(), rubrics);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "refusing to run: %s\n", e.what());
        return 2;
    }
    bench_timing::add("organization list ours", org_list_ours())->Unit(benchmark::kMicrosecond);
    bench_timing::add("organization list SQLite", org_list_sqlite())->Unit(benchmark::kMicrosecond);
    bench_timing::add("rubric prefix search", rubric_prefix_search())->Unit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();
    bench_timing::compare("organization list by rubric and district", "SQLite",
                          bench_goal::pairedSecondsPerCall(org_list_ours(), org_list_sqlite()),
                          bench_goal::Direction::AtLeast, 2);
    bench_goal::absolute("rubric prefix search", bench_goal::secondsPerCall(rubric_prefix_search()) * 1e3, "ms", 5);
    benchmark::Shutdown();
    return 0;
}
