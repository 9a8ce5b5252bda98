#include "tools/demo_city/demo_columns.h"
#include "tools/demo_city/table_groups.h"

#include <string>
#include <vector>

namespace demo_city {

namespace {

namespace db = datafile_builder;
using namespace column_kinds;

// The "uid_gtk" of each table's rows, so that uids of different tables never meet.
constexpr std::uint32_t street_gtk = 0x5354;
constexpr std::uint32_t territory_gtk = 0x5445;
constexpr std::uint32_t crossroad_gtk = 0x4352;

// Territories and crossroads show on the map objects after the buildings, counted down from
// the last one in steps of three: those that lie `residue` past a multiple of three after the
// buildings. The points of interest take residue 1; territories take 2 and crossroads 0.
std::uint32_t tail_map_object(const city_plan& plan, std::uint32_t n, std::uint32_t residue)
{
    const std::uint32_t span = plan.map_objects - plan.buildings;
    return plan.buildings + span - (span + 3 - residue) % 3 - 3 * n;
}

struct street
{
    std::wstring name, name_d, name_v;
};

street draw_street(std::mt19937& rng, bool russian)
{
    static const wchar_t* const kRussianKinds[][3] = {
        {L"\u0443\u043b\u0438\u0446\u0430", L"\u0443\u043b\u0438\u0446\u0435", L"\u0443\u043b\u0438\u0446\u0443"},
        {L"\u043f\u0440\u043e\u0441\u043f\u0435\u043a\u0442", L"\u043f\u0440\u043e\u0441\u043f\u0435\u043a\u0442\u0443",
         L"\u043f\u0440\u043e\u0441\u043f\u0435\u043a\u0442"},
        {L"\u043f\u0435\u0440\u0435\u0443\u043b\u043e\u043a", L"\u043f\u0435\u0440\u0435\u0443\u043b\u043a\u0443",
         L"\u043f\u0435\u0440\u0435\u0443\u043b\u043e\u043a"}};
    static const wchar_t* const kEnglishKinds[] = {L"Street", L"Avenue", L"Lane"};
    const std::wstring word = pick_name(rng, russian);
    const std::uint32_t kind = draw_between(rng, 0, 2);
    if (!russian) {
        const std::wstring name = word + L" " + kEnglishKinds[kind];
        return {name, name, name};
    }
    const auto& forms = kRussianKinds[kind];
    return {std::wstring(forms[0]) + L" " + word, std::wstring(forms[1]) + L" " + word,
            std::wstring(forms[2]) + L" " + word};
}

// The city of a street: the first three fifths of the streets lie in city 1 (the default
// city), the rest in runs over the other cities. No street goes without a city, so that the
// default city keeps its meaning.
std::uint32_t city_of_street(const city_plan& plan, std::uint32_t row)
{
    const std::uint32_t in_main = plan.streets * 3 / 5;
    if (plan.cities < 2 || row <= in_main)
        return 1;
    const std::uint32_t others = plan.cities - 1;
    return 2 + (row - in_main - 1) * others / (plan.streets - in_main);
}

std::vector<std::wstring> add_streets(const city_plan& plan, std::mt19937& rng, city_tables& tables)
{
    db::table table;
    table.column(demo_column("city", u32, grouped))
        .column(demo_column("name", wide, separate))
        .column(demo_column("is_map", flag, grouped))
        .column(demo_column("is_dir", flag, grouped))
        .column(demo_column("importance", u32, grouped))
        .column(demo_column("name_d", wide, grouped))
        .column(demo_column("name_v", wide, grouped));
    with_uid_columns(table);
    std::vector<std::wstring> names;
    for (std::uint32_t row = 1; row <= plan.streets; ++row) {
        const street s = draw_street(rng, row % 3 != 0);
        table.row({city_of_street(plan, row), s.name, draw_between(rng, 0, 9) != 0, draw_between(rng, 0, 7) != 0,
                   draw_between(rng, 0, 4), s.name_d, s.name_v, street_gtk, 1000 + row * 7});
        names.push_back(s.name);
    }
    tables.add("street", table);
    return names;
}

// Every fourth street has one or two other names.
void add_street_aliases(const city_plan& plan, std::mt19937& rng, city_tables& tables)
{
    db::table table = alias_table("street");
    for (std::uint32_t row = 4; row <= plan.streets; row += 4)
        for (std::uint32_t n = draw_between(rng, 1, 2); n > 0; --n)
            table.row({row, draw_street(rng, n == 1).name});
    tables.add("street_alias", table);
}

void add_territories(const city_plan& plan, std::mt19937& rng, city_tables& tables)
{
    const std::uint32_t count = plan.size == city_size::large ? 40 : 4;
    db::table territories;
    territories.column(demo_column("name", wide, separate)).column(demo_column("map_oid", u32, separate));
    with_uid_columns(territories);
    db::table aliases = alias_table("territory");
    for (std::uint32_t row = 1; row <= count; ++row) {
        const bool russian = row % 2 == 1;
        const std::wstring word = pick_name(rng, russian);
        territories.row({russian ? L"\u043c\u0438\u043a\u0440\u043e\u0440\u0430\u0439\u043e\u043d " + word
                                 : word + L" Quarter",
                         tail_map_object(plan, row - 1, 2), territory_gtk, 500 + row});
        if (row % 2 == 0)
            aliases.row({row, word + L" \u00c9state"});
    }
    tables.add("territory", territories);
    tables.add("territory_alias", aliases);
}

// Crossroads of two streets, named after both.
void add_crossroads(const city_plan& plan, const std::vector<std::wstring>& streets, std::mt19937& rng,
                    city_tables& tables)
{
    const std::uint32_t count = plan.size == city_size::large ? 500 : 6;
    db::table table;
    table.column(demo_column("name", wide, separate))
        .column(demo_column("map_oid", u32, separate))
        .column(demo_column("importance", u32, grouped));
    with_uid_columns(table);
    const auto last = std::uint32_t(streets.size() - 1);
    for (std::uint32_t row = 1; row <= count && !streets.empty(); ++row) {
        const std::wstring name = streets[draw_between(rng, 0, last)] + L" / " + streets[draw_between(rng, 0, last)];
        table.row({name, tail_map_object(plan, row - 1, 0), draw_between(rng, 0, 3), crossroad_gtk, 700 + row});
    }
    tables.add("crossroad", table);
}

} // namespace

void add_street_tables(const city_plan& plan, city_tables& tables)
{
    std::mt19937 rng = plan.rng("street");
    const std::vector<std::wstring> names = add_streets(plan, rng, tables);
    add_street_aliases(plan, rng, tables);
    add_territories(plan, rng, tables);
    add_crossroads(plan, names, rng, tables);
}

} // namespace demo_city
