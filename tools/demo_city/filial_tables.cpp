#include "tools/demo_city/demo_columns.h"
#include "tools/demo_city/table_groups.h"

#include <algorithm>
#include <string>
#include <vector>

namespace demo_city {

namespace {

namespace db = datafile_builder;

using namespace column_kinds;

// The first uid word of each table's rows; the second is the row.
constexpr std::uint32_t district_gtk = 0xD1000, division_gtk = 0xD2000, fil_gtk = 0xF1000;

db::table& add_uid_columns(db::table& table)
{
    return table.column(demo_column("uid_gtk", u32, grouped)).column(demo_column("uid_pk", u32, separate));
}

// A text of one or two names, Russian or English.
std::wstring draw_title(std::mt19937& rng)
{
    std::wstring name = pick_name(rng, draw_between(rng, 0, 1) == 0);
    if (draw_between(rng, 0, 2) == 0)
        name += L" " + pick_name(rng, true);
    return name;
}

// One administrative area table ("district", "division") with its aliases: every area names a
// city of the plan and has a map object beyond the buildings.
void add_areas(const city_plan& plan, std::mt19937& rng, city_tables& tables, const char* name, std::uint32_t count,
               std::uint32_t gtk, std::uint32_t first_map_oid)
{
    db::table areas;
    areas.column(demo_column("name", wide, separate))
        .column(demo_column("map_oid", u32, separate))
        .column(demo_column("city", u32, grouped));
    add_uid_columns(areas);
    db::table aliases = alias_table(name);
    for (std::uint32_t row = 1; row <= count; ++row) {
        const std::uint32_t map_oid = std::min(first_map_oid + row, plan.map_objects);
        areas.row({draw_title(rng), map_oid, draw_between(rng, 1, plan.cities), gtk, row});
        if (row % 2 == 1)
            aliases.row({row, pick_name(rng, false)});
    }
    tables.add(name, areas);
    tables.add(std::string(name) + "_alias", aliases);
}

// The organization of each filial, ascending: every organization has one, the rest drawn.
std::vector<std::uint32_t> draw_filial_orgs(const city_plan& plan, std::mt19937& rng)
{
    std::vector<std::uint32_t> orgs;
    orgs.reserve(plan.filials);
    for (std::uint32_t row = 1; row <= plan.filials; ++row)
        orgs.push_back(row <= plan.organizations ? row : draw_between(rng, 1, plan.organizations));
    std::sort(orgs.begin(), orgs.end());
    return orgs;
}

void add_filials(const city_plan& plan, std::mt19937& rng, const std::vector<std::uint32_t>& orgs, city_tables& tables)
{
    db::table fil;
    fil.column(demo_column("org", u32, grouped, true))
        .column(demo_column("office", wide, grouped))
        .column(demo_column("ad_comment", wide, grouped))
        .column(demo_column("title", wide, grouped))
        .column(demo_column("http", wide, grouped))
        .column(demo_column("mailto", wide, grouped))
        .column(demo_column("real_fil", flag, grouped))
        .column(demo_column("show_rovena_link", flag, grouped))
        .column(demo_column("rovena_review_count", u32, grouped))
        .column(demo_column("district", u32, grouped));
    add_uid_columns(fil);
    for (std::uint32_t row = 1; row <= plan.filials; ++row) {
        const std::uint32_t reviews = draw_between(rng, 0, 3) == 0 ? draw_between(rng, 1, 500) : 0;
        const std::wstring ad = draw_between(rng, 0, 9) == 0 ? L"\u0421\u043a\u0438\u0434\u043a\u0438 " + draw_title(rng) : L"";
        const std::wstring office = draw_between(rng, 0, 3) == 0 ? L"\u043e\u0444. " + std::to_wstring(row % 300) : L"";
        const std::wstring site = L"www.fil" + std::to_wstring(row) + L".example";
        fil.row({orgs[row - 1], office, ad, draw_title(rng), site, L"info@fil" + std::to_wstring(row) + L".example",
                 draw_between(rng, 0, 9) != 0, reviews != 0, reviews, draw_between(rng, 1, plan.districts), fil_gtk, row});
    }
    tables.add("fil", fil);
}

// Rows of a table keyed by filial: `per_filial` draws how many each filial gets, `add` adds one.
template <class Count, class Add>
void add_per_filial(const city_plan& plan, Count per_filial, Add add)
{
    for (std::uint32_t row = 1; row <= plan.filials; ++row) {
        const std::uint32_t count = per_filial();
        for (std::uint32_t i = 0; i < count; ++i)
            add(row, i);
    }
}

std::wstring draw_phone(std::mt19937& rng)
{
    std::wstring phone = L"8 (383) ";
    for (int i = 0; i < 7; ++i)
        phone += wchar_t(L'0' + draw_between(rng, 0, 9));
    return phone;
}

void add_contacts(const city_plan& plan, std::mt19937& rng, city_tables& tables)
{
    db::table formats;
    formats.column(demo_column("format", wide, separate));
    formats.row({L"000-00-00"}).row({L"00-00-00"}).row({L"0-000-000-00-00"});
    tables.add("phone_format", formats);

    db::table contacts;
    contacts.column(demo_column("fil", u32, grouped, true))
        .column(demo_column("type", u32, separate))
        .column(demo_column("phone", wide, separate))
        .column(demo_column("eaddr", wide, separate))
        .column(demo_column("comment", wide, grouped))
        .column(demo_column("grpname", wide, grouped))
        .column(demo_column("ph_ext", wide, grouped))
        .column(demo_column("ph_format", u32, grouped))
        .column(demo_column("eaddr_name", wide, grouped))
        .column(demo_column("eaddr_pure", wide, grouped));
    db::table phones;
    phones.column(demo_column("fil", u32, grouped, true))
        .column(demo_column("phone", wide, separate))
        .column(demo_column("type", u32, separate))
        .column(demo_column("comment", wide, grouped));
    const wchar_t* const office = L"\u041e\u0444\u0438\u0441";
    add_per_filial(plan, [&] { return draw_between(rng, 0, 4); }, [&](std::uint32_t fil, std::uint32_t i) {
        const std::wstring number = std::to_wstring(fil);
        if (i == 0 || i == 1) {
            const std::uint32_t kind = i == 0 ? 'p' : 'f';
            const std::wstring phone = draw_phone(rng);
            const std::uint32_t format = draw_between(rng, 0, 3);
            contacts.row({fil, kind, phone, L"", L"", office, i == 0 ? L"12" : L"", format});
            phones.row({fil, phone, kind == 'p' ? 0u : 1u, L""});
        } else if (i == 2) {
            contacts.row({fil, std::uint32_t('w'), L"", L"http://www.fil" + number + L".example", L"", L"", L"", 0u,
                          L"fil" + number, L"www.fil" + number + L".example"});
        } else {
            contacts.row({fil, std::uint32_t('m'), L"", L"info@fil" + number + L".example",
                          L"\u043f\u043e \u0431\u0443\u0434\u043d\u044f\u043c"});
        }
    });
    tables.add("fil_contact", contacts);
    tables.add("fil_phone", phones);
}

void add_payments(const city_plan& plan, std::mt19937& rng, city_tables& tables)
{
    db::table kinds;
    kinds.column(demo_column("code", wide, separate)).column(demo_column("name", wide, separate));
    kinds.row({L"cash", L"\u041d\u0430\u043b\u0438\u0447\u043d\u044b\u0435"})
        .row({L"card", L"\u0411\u0430\u043d\u043a\u043e\u0432\u0441\u043a\u0430\u044f \u043a\u0430\u0440\u0442\u0430"})
        .row({L"transfer", L"Bank transfer"})
        .row({L"online", L"\u041e\u043d\u043b\u0430\u0439\u043d"});
    tables.add("payment_type", kinds);

    db::table payments;
    payments.column(demo_column("fil", u32, grouped, true)).column(demo_column("payment", u32, separate));
    add_per_filial(plan, [&] { return draw_between(rng, 0, 3); },
                   [&](std::uint32_t fil, std::uint32_t i) { payments.row({fil, i + 1}); });
    tables.add("fil_payment", payments);
}

void add_links(const city_plan& plan, std::mt19937& rng, city_tables& tables)
{
    db::table addresses;
    addresses.column(demo_column("fil", u32, grouped, true)).column(demo_column("address", u32, separate));
    add_per_filial(plan, [&] { return draw_between(rng, 0, 9) == 0 ? 0 : draw_between(rng, 1, 2); },
                   [&](std::uint32_t fil, std::uint32_t) { addresses.row({fil, draw_between(rng, 1, plan.addresses)}); });
    tables.add("fil_address", addresses);

    db::table fil_rub;
    fil_rub.column(demo_column("fil", u32, grouped, true)).column(demo_column("rub", u32, separate));
    add_per_filial(plan, [&] { return draw_between(rng, 0, 3) == 0 ? 1 : 0; },
                   [&](std::uint32_t fil, std::uint32_t) { fil_rub.row({fil, draw_between(rng, 1, plan.rubrics3)}); });
    tables.add("fil_rub", fil_rub);

    db::table org_rub;
    org_rub.column(demo_column("org", u32, grouped, true)).column(demo_column("rub", u32, separate));
    for (std::uint32_t org = 1; org <= plan.organizations; ++org) {
        const std::uint32_t count = draw_between(rng, 1, 3);
        for (std::uint32_t i = 0; i < count; ++i)
            org_rub.row({org, draw_between(rng, 1, plan.rubrics3)});
        if (plan.in_long_rubric(org))
            org_rub.row({org, plan.long_rubric});
    }
    tables.add("org_rub", org_rub);
}

} // namespace

void add_filial_tables(const city_plan& plan, city_tables& tables)
{
    std::mt19937 rng = plan.rng("filial");
    add_areas(plan, rng, tables, "district", plan.districts, district_gtk, plan.buildings);
    add_areas(plan, rng, tables, "division", plan.districts, division_gtk, plan.buildings + plan.districts);
    add_filials(plan, rng, draw_filial_orgs(plan, rng), tables);
    add_contacts(plan, rng, tables);
    add_payments(plan, rng, tables);
    add_links(plan, rng, tables);
}

} // namespace demo_city
