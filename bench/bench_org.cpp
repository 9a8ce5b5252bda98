// The organization list by rubric and district, against the same rows in SQLite, and the
// sorted rubric search by name prefix, both on the large demo city. Each prints the time per
// query; the list also the ratio SQLite/ours.
#include "bench/bench_city.h"
#include "data/query/qit_index_lookup.h"
#include "data/tables/index/idx_district_to_fil.h"
#include "data/tables/directory/tbl_fil.h"
#include "data/tables/directory/tbl_fil_rub.h"
#include "data/tables/directory/tbl_org.h"
#include "data/tables/directory/tbl_org_list.h"
#include "data/tables/directory/tbl_org_rub.h"
#include "data/tables/directory/tbl_rub3.h"

#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace VortData;
using bench_city::check;

// The large demo city, its SQLite twin of the rows the list reads, and the queries to run.
struct city : bench_city::demo
{
    std::vector<std::pair<std::uint32_t, std::uint32_t>> queries;   // (rubric, district)
    std::vector<std::wstring> prefixes;

    city()
    {
        build_sqlite();
        pick_queries();
    }

    void exec(const char* statement) { twin.exec(statement); }

    template <class Fill>
    void insert(const char* statement, Fill fill)
    {
        twin.insert_pairs(statement, fill);
    }

    void build_sqlite()
    {
        exec("CREATE TABLE fil(row INTEGER PRIMARY KEY, org INTEGER, district INTEGER);"
             "CREATE TABLE org_rub(org INTEGER, rub INTEGER); CREATE TABLE fil_rub(fil INTEGER, rub INTEGER);");
        exec("BEGIN");
        twin.copy(tables, "org", {"name"});
        const tbl_org& org = *base->get_table<tbl_org>();
        const tbl_fil& fil = *base->get_table<tbl_fil>();
        const srv_idx_impl& districts = *base->get_table<idx_district_to_fil>();
        std::vector<std::uint32_t> district_of(fil.row_count() + 1, 0);
        for (std::uint32_t district = 1; district <= plan.districts; ++district)
            if (const auto fils = districts.lookup_all(district))
                for (unsigned int f : *fils)
                    if (f < district_of.size())
                        district_of[f] = district;
        insert("INSERT INTO fil(org, district, row) VALUES(?, ?, NULL)", [&](auto add) {
            for (std::uint32_t row = 1; row <= fil.row_count(); ++row)
                add(fil.org_of_fil(row), district_of[row]);
        });
        auto links = [](itf_rub::i_query_rub& query, std::uint32_t keys, auto add) {
            for (std::uint32_t key = 1; key <= keys; ++key)
                for (bool found = query.select(key); found; found = query.next())
                    add(key, query.get_rub());
        };
        const auto org_rub = base->get_table<tbl_org_rub>()->get_query();
        insert("INSERT INTO org_rub VALUES(?, ?)", [&](auto add) { links(*org_rub, org.row_count(), add); });
        const auto fil_rub = base->get_table<tbl_fil_rub>()->get_query();
        insert("INSERT INTO fil_rub VALUES(?, ?)", [&](auto add) { links(*fil_rub, fil.row_count(), add); });
        exec("COMMIT");
        exec("CREATE INDEX fil_district ON fil(district, org); CREATE INDEX fil_org ON fil(org, district); CREATE INDEX org_rub_org ON org_rub(org, rub);"
             "CREATE INDEX org_rub_rub ON org_rub(rub, org); CREATE INDEX fil_rub_fil ON fil_rub(fil, rub); ANALYZE;");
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
};

city& the_city()
{
    static city instance;
    return instance;
}

void BM_OrgListRubricDistrict(benchmark::State& state)
{
    city& c = the_city();
    const tbl_org& org = *c.base->get_table<tbl_org>();
    std::size_t next = 0;
    unsigned int found = 0;
    for (auto _ : state) {
        const auto& q = c.queries[next++ % c.queries.size()];
        const auto list = org.get_list_by_params_query();
        list->set_rubric(q.first);
        list->set_district(q.second);
        found += list->run([](const tbl_org::orgdata& data) { return benchmark::DoNotOptimize(data.row), true; });
    }
    state.counters["organizations"] = benchmark::Counter(found, benchmark::Counter::kAvgIterations);
}

void BM_OrgListRubricDistrictSqlite(benchmark::State& state)
{
    city& c = the_city();
    sqlite3_stmt* query = nullptr;
    check(sqlite3_prepare_v2(c.sql,
                             "SELECT o.row, o.name FROM org o WHERE o.row IN (SELECT r.org FROM org_rub r WHERE r.rub = ?2)"
                             " AND EXISTS(SELECT 1 FROM fil f WHERE f.org = o.row AND f.district = ?1) ORDER BY o.row",
                             -1, &query, nullptr),
          SQLITE_OK, c.sql, "list");
    std::size_t next = 0;
    unsigned int found = 0;
    for (auto _ : state) {
        const auto& q = c.queries[next++ % c.queries.size()];
        sqlite3_bind_int64(query, 1, q.second);
        sqlite3_bind_int64(query, 2, q.first);
        while (sqlite3_step(query) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_text(query, 1));
            ++found;
        }
        sqlite3_reset(query);
    }
    sqlite3_finalize(query);
    state.counters["organizations"] = benchmark::Counter(found, benchmark::Counter::kAvgIterations);
}

void BM_RubricPrefixSearch(benchmark::State& state)
{
    city& c = the_city();
    const tbl_rub3& rub3 = *c.base->get_table<tbl_rub3>();
    std::size_t next = 0;
    unsigned int found = 0;
    for (auto _ : state) {
        const std::wstring& prefix = c.prefixes[next++ % c.prefixes.size()];
        found += rub3.scan_names_sorted([](unsigned int row, const wchar_t*) { return benchmark::DoNotOptimize(row), true; },
                                        prefix.c_str());
    }
    state.counters["rubrics"] = benchmark::Counter(found, benchmark::Counter::kAvgIterations);
}

} // namespace

BENCHMARK(BM_OrgListRubricDistrict)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OrgListRubricDistrictSqlite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RubricPrefixSearch)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    bench_city::ratio_reporter report;
    benchmark::RunSpecifiedBenchmarks(&report);
    report.print_ratio("organization list by rubric and district", "BM_OrgListRubricDistrict",
                       "BM_OrgListRubricDistrictSqlite");
    return 0;
}
