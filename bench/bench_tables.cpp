// Reading one filial card (the card's fields, all its contacts, its addresses with their
// street names, and its own and its organization's rubrics) and listing every address of a
// street on the large demo city, against the same rows in an SQLite file with the indexes a
// careful user would add, opened read-only and memory-mapped. Both sides must read the same
// cards and addresses before anything is timed. Goal: ours at least twice as fast on each.
#include "bench/bench_city.h"
#include "bench/bench_timing.h"
#include "data/tables/address/tbl_address_elem.h"
#include "data/tables/directory/tbl_fil.h"
#include "data/tables/directory/tbl_fil_contact.h"
#include "data/tables/directory/tbl_fil_rub.h"
#include "data/tables/directory/tbl_org_rub.h"

#include <codecvt>
#include <cstdio>
#include <cwchar>
#include <functional>
#include <locale>
#include <memory>
#include <random>
#include <string>
#include <utility>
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
        twin.reopen_read_only();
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

// The card readers of ours, opened once.
struct card_readers
{
    explicit card_readers(database& base)
        : card(base.get_table<tbl_fil>()->get_cardscan_query()), contacts(tbl_fil_contact::get_cardscan_query(base)),
          fil_rub(base.get_table<tbl_fil_rub>()->get_query()), org_rub(base.get_table<tbl_org_rub>()->get_query()),
          orgs(base.get_table<tbl_fil>()->get_org_query())
    {
    }
    decltype(std::declval<tbl_fil>().get_cardscan_query()) card;
    decltype(tbl_fil_contact::get_cardscan_query(std::declval<database&>())) contacts;
    decltype(std::declval<tbl_fil_rub>().get_query()) fil_rub;
    decltype(std::declval<tbl_org_rub>().get_query()) org_rub;
    decltype(std::declval<tbl_fil>().get_org_query()) orgs;
};

// One filial card per call, the filials in turn; the characters and numbers read.
std::function<std::size_t()> card_ours()
{
    auto r = std::make_shared<card_readers>(*the_city().base);
    return [r, i = std::size_t(0)]() mutable {
        const std::vector<std::uint32_t>& filials = the_city().filials;
        const std::uint32_t fil = filials[i++ % filials.size()];
        if (!r->card->select_row(fil))
            throw std::runtime_error("no filial " + std::to_string(fil));
        std::size_t read = std::wcslen(r->card->get_title()) + std::wcslen(r->card->get_office()) +
                           std::wcslen(r->card->get_http());
        for (const auto& address : r->card->get_addresses())
            read += address.building.size() + address.name.size() + address.id;
        for (bool found = r->contacts->select(fil); found; found = r->contacts->next())
            read += r->contacts->get_type() + r->contacts->get_phone().size() + std::wcslen(r->contacts->get_eaddr()) +
                    std::wcslen(r->contacts->get_comment());
        for (bool found = r->fil_rub->select(fil); found; found = r->fil_rub->next())
            read += r->fil_rub->get_rub();
        for (bool found = r->org_rub->select(r->orgs->org_of(fil)); found; found = r->org_rub->next())
            read += r->org_rub->get_rub();
        return read;
    };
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
    statements(const statements&) = delete;
    statements& operator=(const statements&) = delete;

    // Runs statement i with `key`, calling row(statement) for each row.
    template <class Row>
    void run(std::size_t i, std::int64_t key, Row row)
    {
        sqlite3_stmt* statement = all[i];
        sqlite3_bind_int64(statement, 1, key);
        while (sqlite3_step(statement) == SQLITE_ROW)
            row(statement);
        sqlite3_reset(statement);
    }
    // The sum of the sizes of the rows' columns; `first` gets column 0 of the first row.
    std::size_t sizes(std::size_t i, std::int64_t key, std::int64_t* first = nullptr)
    {
        std::size_t read = 0;
        run(i, key, [&](sqlite3_stmt* statement) {
            if (first != nullptr && read == 0)
                *first = sqlite3_column_int64(statement, 0);
            for (int column = 0; column < sqlite3_column_count(statement); ++column)
                read += std::size_t(sqlite3_column_bytes(statement, column)) + 1;
        });
        return read;
    }
    std::vector<sqlite3_stmt*> all;
};

std::function<std::size_t()> card_sqlite()
{
    auto queries = std::make_shared<statements>(the_city().twin.handle());
    return [queries, i = std::size_t(0)]() mutable {
        const std::vector<std::uint32_t>& filials = the_city().filials;
        const std::uint32_t fil = filials[i++ % filials.size()];
        std::int64_t org = 0;
        const std::size_t read = queries->sizes(0, fil, &org) + queries->sizes(1, fil) + queries->sizes(2, fil) +
                                 queries->sizes(3, fil);
        return read + queries->sizes(4, org);
    };
}

// A card as text, line by line, for the check that both sides read the same cards.
std::string utf8(const std::wstring& text)
{
    return std::wstring_convert<std::codecvt_utf8<wchar_t>>().to_bytes(text);
}

std::string card_text_ours(card_readers& r, std::uint32_t fil)
{
    if (!r.card->select_row(fil))
        return "no filial";
    std::string text = utf8(r.card->get_title()) + "|" + utf8(r.card->get_office()) + "|" + utf8(r.card->get_http());
    for (const auto& address : r.card->get_addresses())
        text += "\naddress " + std::to_string(address.id) + "|" + utf8(address.building) + "|" + utf8(address.name);
    for (bool found = r.contacts->select(fil); found; found = r.contacts->next())
        text += "\ncontact " + std::to_string(r.contacts->get_type()) + "|" + utf8(r.contacts->get_phone()) + "|" +
                utf8(r.contacts->get_eaddr()) + "|" + utf8(r.contacts->get_comment());
    for (bool found = r.fil_rub->select(fil); found; found = r.fil_rub->next())
        text += "\nrubric " + std::to_string(r.fil_rub->get_rub());
    for (bool found = r.org_rub->select(r.orgs->org_of(fil)); found; found = r.org_rub->next())
        text += "\norganization rubric " + std::to_string(r.org_rub->get_rub());
    return text;
}

std::string card_text_sqlite(statements& queries, std::uint32_t fil)
{
    const auto column = [](sqlite3_stmt* statement, int i) {
        const unsigned char* value = sqlite3_column_text(statement, i);
        return std::string(value != nullptr ? reinterpret_cast<const char*>(value) : "");
    };
    std::string text = "no filial";
    std::int64_t org = 0;
    queries.run(0, fil, [&](sqlite3_stmt* s) {
        org = sqlite3_column_int64(s, 0);
        text = column(s, 1) + "|" + column(s, 2) + "|" + column(s, 3);
    });
    queries.run(1, fil, [&](sqlite3_stmt* s) {
        text += "\naddress " + column(s, 0) + "|" + column(s, 1) + "|" + column(s, 2);
    });
    queries.run(2, fil, [&](sqlite3_stmt* s) {
        text += "\ncontact " + column(s, 0) + "|" + column(s, 1) + "|" + column(s, 2) + "|" + column(s, 3);
    });
    queries.run(3, fil, [&](sqlite3_stmt* s) { text += "\nrubric " + column(s, 0); });
    queries.run(4, org, [&](sqlite3_stmt* s) { text += "\norganization rubric " + column(s, 0); });
    return text;
}

// The addresses of one street per call, the streets in turn: rows and buildings.
std::function<std::size_t()> street_ours()
{
    return [i = std::size_t(0)]() mutable {
        city& c = the_city();
        std::size_t read = 0;
        c.base->get_table<tbl_address_elem>()->enum_street_addresses(
            [&](std::uint32_t row, const wchar_t* building) {
                read += row + (building != nullptr ? std::wcslen(building) : 0);
                return true;
            },
            c.streets[i++ % c.streets.size()], nullptr);
        return read;
    };
}

const char* const street_query = "SELECT row, building FROM address_elem WHERE street = ?1 ORDER BY row";

std::function<std::size_t()> street_sqlite()
{
    struct statement
    {
        sqlite3_stmt* query = the_city().twin.prepare(street_query);
        ~statement() { sqlite3_finalize(query); }
    };
    auto prepared = std::make_shared<statement>();
    return [prepared, i = std::size_t(0)]() mutable {
        city& c = the_city();
        sqlite3_stmt* query = prepared->query;
        sqlite3_bind_int64(query, 1, c.streets[i++ % c.streets.size()]);
        std::size_t read = 0;
        while (sqlite3_step(query) == SQLITE_ROW)
            read += std::size_t(sqlite3_column_int64(query, 0)) + std::size_t(sqlite3_column_bytes(query, 1));
        sqlite3_reset(query);
        return read;
    };
}

// Both sides must read the same cards and the same addresses of every street measured.
void check_same_reads()
{
    city& c = the_city();
    card_readers readers(*c.base);
    statements queries(c.twin.handle());
    for (std::uint32_t fil : c.filials) {
        const std::string ours = card_text_ours(readers, fil), theirs = card_text_sqlite(queries, fil);
        bench_goal::requireSame(ours == theirs, "the card of filial " + std::to_string(fil) + ":\nours:\n" + ours +
                                                    "\nSQLite:\n" + theirs);
    }
    sqlite3_stmt* query = c.twin.prepare(street_query);
    std::size_t addresses = 0;
    for (std::uint32_t street : c.streets) {
        std::string ours, theirs;
        c.base->get_table<tbl_address_elem>()->enum_street_addresses(
            [&](std::uint32_t row, const wchar_t* building) {
                ours += std::to_string(row) + "|" + utf8(building != nullptr ? building : L"") + "\n";
                return true;
            },
            street, nullptr);
        sqlite3_bind_int64(query, 1, street);
        while (sqlite3_step(query) == SQLITE_ROW) {
            const unsigned char* building = sqlite3_column_text(query, 1);
            theirs += std::to_string(sqlite3_column_int64(query, 0)) + "|" +
                      (building != nullptr ? reinterpret_cast<const char*>(building) : "") + "\n";
            ++addresses;
        }
        sqlite3_reset(query);
        bench_goal::requireSame(ours == theirs, "the addresses of street " + std::to_string(street) + ":\nours:\n" +
                                                    ours + "SQLite:\n" + theirs);
    }
    sqlite3_finalize(query);
    std::printf("both sides read the same %zu filial cards and the same %zu addresses of %zu streets\n",
                c.filials.size(), addresses, c.streets.size());
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    try {
        check_same_reads();
        bench_timing::add("filial card ours", card_ours())->Unit(benchmark::kMicrosecond);
        bench_timing::add("filial card SQLite", card_sqlite())->Unit(benchmark::kMicrosecond);
        bench_timing::add("addresses of a street ours", street_ours())->Unit(benchmark::kMicrosecond);
        bench_timing::add("addresses of a street SQLite", street_sqlite())->Unit(benchmark::kMicrosecond);
        benchmark::RunSpecifiedBenchmarks();
        bench_timing::compare("filial card", "SQLite", bench_goal::pairedSecondsPerCall(card_ours(), card_sqlite()),
                              bench_goal::Direction::AtLeast, 2);
        bench_timing::compare("addresses of a street", "SQLite",
                              bench_goal::pairedSecondsPerCall(street_ours(), street_sqlite()),
                              bench_goal::Direction::AtLeast, 2);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "refusing to run: %s\n", e.what());
        return 2;
    }
    benchmark::Shutdown();
    return 0;
}
