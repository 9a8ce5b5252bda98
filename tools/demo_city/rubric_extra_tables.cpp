#include "tools/demo_city/demo_columns.h"
#include "tools/demo_city/table_groups.h"

#include <boost/variant/get.hpp>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace demo_city {

namespace {

namespace db = datafile_builder;
using namespace column_kinds;

// The "uid_gtk" of each table's rows, apart from every other table's.
constexpr std::uint32_t advertisement_gtk = 0x5241, extra_attr_gtk = 0x5245, sight_gtk = 0x5347;

// A dictionary: one "name" per row.
db::table name_table(std::initializer_list<const wchar_t*> names)
{
    db::table table;
    table.column(demo_column("name", wide, separate));
    for (const wchar_t* name : names)
        table.row({std::wstring(name)});
    return table;
}

// The organization of each filial (index: filial row - 1), read from the filial group's table;
// empty without it.
std::vector<std::uint32_t> filial_orgs(const city_tables& tables)
{
    std::vector<std::uint32_t> orgs;
    const db::table* fil = tables.find("fil");
    if (fil == nullptr)
        return orgs;
    for (std::size_t c = 0; c < fil->columns().size(); ++c)
        if (fil->columns()[c].name == "org")
            for (const db::cell& cell : fil->values(c))
                orgs.push_back(boost::get<std::uint32_t>(cell));
    return orgs;
}

// One to three advertisements for two rubrics in three, by the advertising organizations (every
// tenth from the first); every fourth carries a warning.
void add_advertisements(const city_plan& plan, std::mt19937& rng, city_tables& tables)
{
    db::table ads;
    ads.column(demo_column("rub", u32, grouped, true))
        .column(demo_column("org", u32, separate))
        .column(demo_column("caption", wide, grouped))
        .column(demo_column("text", wide, grouped))
        .column(demo_column("warning", u32, grouped));
    with_uid_columns(ads);
    const std::uint32_t advertisers = (plan.organizations + 9) / 10;
    std::uint32_t row = 0;
    for (std::uint32_t rub = 1; rub <= plan.rubrics3; ++rub) {
        if (rub % 3 == 0)
            continue;
        const std::uint32_t count = draw_between(rng, 1, 3);
        for (std::uint32_t i = 0; i < count; ++i) {
            ++row;
            const std::uint32_t org = 1 + 10 * draw_between(rng, 0, advertisers - 1);
            const std::wstring caption = pick_name(rng, row % 2 == 0);
            ads.row({rub, org, caption, L"\u0421\u043a\u0438\u0434\u043a\u0438 \u2014 " + pick_name(rng, row % 2 == 1),
                     row % 4 == 0 ? draw_between(rng, 1, 3) : 0u, advertisement_gtk, row});
        }
    }
    tables.add("rub3_advertisement", ads);
}

// Extra attributes for every second rubric: one to three of a fixed set.
void add_extra_attributes(const city_plan& plan, std::mt19937& rng, city_tables& tables)
{
    static const std::pair<const char*, const wchar_t*> kAttributes[] = {
        {"wifi", L"Wi-Fi"},
        {"parking", L"\u041f\u0430\u0440\u043a\u043e\u0432\u043a\u0430"},
        {"card", L"\u041e\u043f\u043b\u0430\u0442\u0430 \u043a\u0430\u0440\u0442\u043e\u0439"},
        {"delivery", L"Delivery"},
    };
    db::table attrs;
    attrs.column(demo_column("rub3", u32, separate))
        .column(demo_column("attr_tag", narrow, grouped))
        .column(demo_column("attr_name", wide, grouped));
    with_uid_columns(attrs);
    std::uint32_t row = 0;
    for (std::uint32_t rub = 1; rub <= plan.rubrics3; rub += 2) {
        const std::uint32_t first = draw_between(rng, 0, 3), count = draw_between(rng, 1, 3);
        for (std::uint32_t i = 0; i < count; ++i) {
            const auto& attribute = kAttributes[(first + i) % 4];
            attrs.row({rub, std::string(attribute.first), std::wstring(attribute.second), extra_attr_gtk, ++row});
        }
    }
    tables.add("rub3_extra_attr", attrs);

    // Every second attribute has an alternative name.
    db::table aliases = alias_table("extra_attr");
    for (std::uint32_t attr = 2; attr <= row; attr += 2)
        aliases.row({attr, std::wstring(L"alt ") + std::to_wstring(attr)});
    tables.add("extra_attr_alias", aliases);
}

// Every fifth building is served by one to three organizations, each of another kind of service
// and mostly through one of its filials.
void add_service_organizations(const city_plan& plan, std::mt19937& rng, city_tables& tables)
{
    tables.add("service_org_type",
               name_table({L"\u0423\u043f\u0440\u0430\u0432\u043b\u044f\u044e\u0449\u0430\u044f "
                           L"\u043a\u043e\u043c\u043f\u0430\u043d\u0438\u044f",
                           L"Internet provider",
                           L"\u042d\u043b\u0435\u043a\u0442\u0440\u043e\u0441\u043d\u0430\u0431\u0436\u0435\u043d\u0438\u0435",
                           L"Security"}));

    const std::vector<std::uint32_t> orgs = filial_orgs(tables);
    db::table served;
    served.column(demo_column("map_oid", u32, grouped, true))
        .column(demo_column("type", u32, grouped))
        .column(demo_column("org", u32, separate))
        .column(demo_column("fil", u32, separate));
    for (std::uint32_t building = 5; building <= plan.buildings; building += 5) {
        const std::uint32_t count = draw_between(rng, 1, 3), first_kind = draw_between(rng, 1, 4 - count + 1);
        for (std::uint32_t kind = first_kind; kind < first_kind + count; ++kind) {
            const std::uint32_t fil = orgs.empty() || kind == 4 ? 0 : draw_between(rng, 1, std::uint32_t(orgs.size()));
            const std::uint32_t org = fil != 0 ? orgs[fil - 1] : draw_between(rng, 1, plan.organizations);
            served.row({building, kind, org, fil});
        }
    }
    tables.add("service_org", served);
}

std::wstring sight_info(std::mt19937& rng, std::uint32_t n)
{
    return L"<sight_info><author>" + pick_name(rng, n % 2 == 0) + L"</author><dates>" +
           std::to_wstring(1850 + n % 150) + L"</dates><description>" + pick_name(rng, true) + L" \u2014 " +
           pick_name(rng, false) + L"</description></sight_info>";
}

// Sights on points of interest (every third map object after the buildings), each in a
// building; the last has no type, every second has an alias.
void add_sights(const city_plan& plan, std::mt19937& rng, city_tables& tables)
{
    tables.add("sight_type",
               name_table({L"\u041f\u0430\u043c\u044f\u0442\u043d\u0438\u043a", L"Museum", L"\u0425\u0440\u0430\u043c"}));

    const std::uint32_t count = plan.size == city_size::large ? 400 : 6;
    const std::uint32_t points = (plan.map_objects - plan.buildings + 2) / 3;
    db::table sight;
    sight.column(demo_column("name", wide, separate))
        .column(demo_column("map_oid", u32, separate))
        .column(demo_column("type", u32, grouped))
        .column(demo_column("map_oid_bld", u32, separate))
        .column(demo_column("info", wide, separate));
    with_uid_columns(sight);
    db::table alias = alias_table("sight");
    for (std::uint32_t n = 1; n <= count; ++n) {
        const std::uint32_t map_oid = plan.buildings + 1 + 3 * ((n - 1) * points / count);
        const std::uint32_t type = n == count ? 0 : 1 + n % 3;
        sight.row({pick_name(rng, n % 2 == 1), map_oid, type, draw_between(rng, 1, plan.buildings),
                   sight_info(rng, n), sight_gtk, n});
        if (n % 2 == 0)
            alias.row({n, pick_name(rng, n % 4 == 0)});
    }
    tables.add("sight", sight);
    tables.add("sight_alias", alias);
}

} // namespace

void add_rubric_extra_tables(const city_plan& plan, city_tables& tables)
{
    std::mt19937 rng = plan.rng("rubext");
    add_advertisements(plan, rng, tables);
    add_extra_attributes(plan, rng, tables);
    add_service_organizations(plan, rng, tables);
    add_sights(plan, rng, tables);
    tables.add("plusone_type",
               name_table({L"\u0410\u043a\u0446\u0438\u044f", L"Discount", L"\u041d\u043e\u0432\u0438\u043d\u043a\u0430"}));
}

} // namespace demo_city
