// Reading one filial card (the card's fields, all its contacts, its addresses with their
// street names, and its own and its organization's rubrics) and listing every address of a
// street on the large demo city, against the same rows in an SQLite file with the indexes a
// careful user would add. Prints the time per query for both and the ratio SQLite/ours.
#include "bench/bench_city.h"
#include "data/tables/address/tbl_address_elem.h"
#include "data/tables/directory/tbl_fil.h"
#include "data/tables/directory/tbl_fil_contact.h"
#include "data/tables/directory/tbl_fil_rub.h"
#include "data/tables/directory/tbl_org_rub.h"

#include <cstdio>
#include <cwchar>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace VortData;
using bench_city::check;

// The large demo city, an SQLite file of the same rows, the filials and the streets to read.
struct city : bench_city::demo
{
    std::vector<std::uint32_t> filials, streets;

    city()
    {
        build_sqlite();
        std::mt19937 rng(11);
        std::uniform_int_distribution<std::uint32_t> row(1, base->get_table<tbl_fil>()->row_count());
        for (int i = 0; i < 256; ++i)
            filials.push_back(row(rng));
        std::uniform_int_distribution<std::uint32_t> street(1, plan.streets);
        for (int i = 0; i < 256; ++i)
            streets.push_back(street(rng));
    }

    void build_sqlite()
    {
        twin.exec("BEGIN");
        twin.copy(tables, "fil", {"org", "office", "title", "http", "mailto", "real_fil"});
        twin.copy(tables, "fil_contact", {"fil", "type", "phone", "eaddr", "comment", "grpname", "ph_ext", "ph_format"});
        twin.copy(tables, "fil_address", {"fil", "address"});
        twin.copy(tables, "address_elem", {"street", "building", "map_oid"});
        twin.copy(tables, "street", {"name"});
        twin.copy(tables, "fil_rub", {"fil", "rub"});
        twin.copy(tables, "org_rub", {"org", "rub"});
        twin.exec("COMMIT");
        twin.exec("CREATE INDEX fil_contact_fil ON fil_contact(fil, row); CREATE INDEX fil_address_fil ON fil_address(fil, row);"
                  "CREATE INDEX fil_rub_fil ON fil_rub(fil, row); CREATE INDEX org_rub_org ON org_rub(org, row);"
                  "CREATE INDEX address_elem_street ON address_elem(street, row); ANALYZE;");
    }
};

city& the_city()
{
    static city instance;
    return instance;
}

void BM_FilialCard(benchmark::State& state)
{
    city& c = the_city();
    const auto card = c.base->get_table<tbl_fil>()->get_cardscan_query();
    const auto contacts = tbl_fil_contact::get_cardscan_query(*c.base);
    const auto fil_rub = c.base->get_table<tbl_fil_rub>()->get_query();
    const auto org_rub = c.base->get_table<tbl_org_rub>()->get_query();
    const auto orgs = c.base->get_table<tbl_fil>()->get_org_query();
    std::size_t i = 0, read = 0;
    for (auto _ : state) {
        const std::uint32_t fil = c.filials[i++ % c.filials.size()];
        if (!card->select_row(fil))
            state.SkipWithError("no filial");
        read += std::wcslen(card->get_title()) + std::wcslen(card->get_office()) + std::wcslen(card->get_http());
        for (const auto& address : card->get_addresses())
            read += address.building.size() + address.id;
        for (bool found = contacts->select(fil); found; found = contacts->next())
            read += contacts->get_type() + contacts->get_phone().size() + std::wcslen(contacts->get_eaddr()) +
                    std::wcslen(contacts->get_comment());
        for (bool found = fil_rub->select(fil); found; found = fil_rub->next())
            read += fil_rub->get_rub();
        for (bool found = org_rub->select(orgs->org_of(fil)); found; found = org_rub->next())
            read += org_rub->get_rub();
    }
    benchmark::DoNotOptimize(read);
    state.SetItemsProcessed(state.iterations());
}

// One prepared statement per part of the card.
struct statements
{
    explicit statements(sqlite3* sql)
    {
        const char* const texts[] = {
            "SELECT org, title, office, http FROM fil WHERE row = ?1",
            "SELECT a.row, a.building, s.name, a.map_oid FROM fil_address f JOIN address_elem a ON a.row = f.address "
            "JOIN street s ON s.row = a.street WHERE f.fil = ?1 ORDER BY f.row",
            "SELECT type, phone, eaddr, comment FROM fil_contact WHERE fil = ?1 ORDER BY row",
            "SELECT rub FROM fil_rub WHERE fil = ?1 ORDER BY row",
            "SELECT rub FROM org_rub WHERE org = ?1 ORDER BY row",
        };
        for (const char* text : texts) {
            sqlite3_stmt* statement = nullptr;
            check(sqlite3_prepare_v2(sql, text, -1, &statement, nullptr), SQLITE_OK, sql, text);
            all.push_back(statement);
        }
    }
    ~statements()
    {
        for (sqlite3_stmt* statement : all)
            sqlite3_finalize(statement);
    }
    // Runs statement i with `key`; the sum of its rows' column sizes. `first` gets column 0 of row 1.
    std::size_t run(std::size_t i, std::int64_t key, std::int64_t* first = nullptr)
    {
        sqlite3_stmt* statement = all[i];
        sqlite3_bind_int64(statement, 1, key);
        std::size_t read = 0;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            if (first != nullptr && read == 0)
                *first = sqlite3_column_int64(statement, 0);
            for (int column = 0; column < sqlite3_column_count(statement); ++column)
                read += sqlite3_column_bytes(statement, column) + 1;
        }
        sqlite3_reset(statement);
        return read;
    }
    std::vector<sqlite3_stmt*> all;
};

void BM_FilialCardSqlite(benchmark::State& state)
{
    city& c = the_city();
    statements queries(c.sql);
    std::size_t i = 0, read = 0;
    for (auto _ : state) {
        const std::uint32_t fil = c.filials[i++ % c.filials.size()];
        std::int64_t org = 0;
        read += queries.run(0, fil, &org) + queries.run(1, fil) + queries.run(2, fil) + queries.run(3, fil) +
                queries.run(4, org);
    }
    benchmark::DoNotOptimize(read);
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_FilialCard)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FilialCardSqlite)->Unit(benchmark::kMicrosecond);

void BM_StreetAddresses(benchmark::State& state)
{
    city& c = the_city();
    const tbl_address_elem& addresses = *c.base->get_table<tbl_address_elem>();
    std::size_t i = 0, read = 0, found = 0;
    for (auto _ : state) {
        const std::uint32_t street = c.streets[i++ % c.streets.size()];
        found += addresses.enum_street_addresses(
            [&](std::uint32_t row, const wchar_t* building) {
                read += row + (building != nullptr ? std::wcslen(building) : 0);
                return true;
            },
            street, nullptr);
    }
    benchmark::DoNotOptimize(read);
    state.counters["addresses"] = benchmark::Counter(double(found), benchmark::Counter::kAvgIterations);
}

void BM_StreetAddressesSqlite(benchmark::State& state)
{
    city& c = the_city();
    sqlite3_stmt* query = c.twin.prepare("SELECT row, building FROM address_elem WHERE street = ?1 ORDER BY row");
    std::size_t i = 0, read = 0, found = 0;
    for (auto _ : state) {
        sqlite3_bind_int64(query, 1, c.streets[i++ % c.streets.size()]);
        while (sqlite3_step(query) == SQLITE_ROW) {
            read += std::size_t(sqlite3_column_int64(query, 0)) + std::size_t(sqlite3_column_bytes(query, 1));
            ++found;
        }
        sqlite3_reset(query);
    }
    sqlite3_finalize(query);
    benchmark::DoNotOptimize(read);
    state.counters["addresses"] = benchmark::Counter(double(found), benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_StreetAddresses)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StreetAddressesSqlite)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    bench_city::ratio_reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.print_ratio("filial card", "BM_FilialCard", "BM_FilialCardSqlite");
    reporter.print_ratio("addresses of a street", "BM_StreetAddresses", "BM_StreetAddressesSqlite");
    return 0;
}
