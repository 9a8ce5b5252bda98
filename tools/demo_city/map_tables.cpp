#include "tools/demo_city/demo_columns.h"
#include "tools/demo_city/table_groups.h"

#include <algorithm>
#include <string>
#include <vector>

namespace demo_city {

namespace {

namespace db = datafile_builder;

using namespace column_kinds;

// Layer ids: rows of "map_layer".
enum layer : std::uint32_t { hous = 1, road, ulic, city, poif, ostp, landmark, prkp, lreg, pois, adm0, dvsn, plcs };

// The uid words of a table's rows: a tag of the table and the row.
constexpr std::uint32_t geo_gtk_base = 0x6E000;

void add_map_layers(city_tables& tables)
{
    struct entry
    {
        const char* code;
        int mul, add;
        bool station;
    };
    // Large multipliers make the hash codes wrap around 32 bits, as real layers do.
    const entry layers[] = {
        {"UMLRHOUS", 1000003, 7, false},   {"UMLRROAD", -2000003, 11, false}, {"UMLRULIC", 3, -5, false},
        {"UMLRCITY", 1, 0, false},         {"UMLRPOIF", 65537, 1, false},     {"UMLROSTP", 17, 2, true},
        {"LANDMARK", 2147483647, 3, false}, {"UMLRPRKP", 5, 5, false},        {"UMLRLREG", 7, -1, false},
        {"UMLRPOIS", 11, 4, false},        {"UMLRADM0", 13, 0, false},        {"UMLRDVSN", 19, 1, false},
        {"UMLRPLCS", 23, -3, false},
    };
    db::table table;
    table.column(demo_column("code", wide, separate))
        .column(demo_column("mul", sint, separate))
        .column(demo_column("add", sint, separate))
        .column(demo_column("is_station", flag, separate));
    for (const entry& e : layers) {
        const std::string code(e.code);
        table.row({std::wstring(code.begin(), code.end()), e.mul, e.add, e.station});
    }
    tables.add("map_layer", table);
}

// One geometry table over the map objects first..last, uids tagged by `tag`.
void add_geo(city_tables& tables, const char* name, std::uint32_t first, std::uint32_t last, std::uint32_t tag)
{
    db::table table;
    table.column(demo_column("map_oid", u32, separate))
        .column(demo_column("uid_gtk", u32, grouped))
        .column(demo_column("uid_pk", u32, separate));
    for (std::uint32_t oid = first, row = 1; oid <= last; ++oid, ++row)
        table.row({oid, geo_gtk_base + tag, row});
    tables.add(name, table);
}

// Buildings 1..plan.buildings: their dictionary names and purposes, post indexes, elevations.
void add_buildings(const city_plan& plan, std::mt19937& rng, city_tables& tables)
{
    const std::uint32_t names = 20, purposes = 6;
    db::table bld_name, bld_purpose;
    bld_name.column(demo_column("name", wide, separate));
    bld_purpose.column(demo_column("name", wide, separate));
    for (std::uint32_t i = 1; i <= names; ++i)
        bld_name.row({pick_name(rng, i % 2 == 0) + L" " + std::to_wstring(i)});
    const wchar_t* const purpose_texts[] = {L"\u0416\u0438\u043b\u043e\u0439 \u0434\u043e\u043c", L"Office",
                                            L"\u0428\u043a\u043e\u043b\u0430", L"Shopping centre",
                                            L"\u0421\u043a\u043b\u0430\u0434", L"Caf\u00e9"};
    for (std::uint32_t i = 0; i < purposes; ++i)
        bld_purpose.row({purpose_texts[i]});
    tables.add("bld_name", bld_name);
    tables.add("bld_purpose", bld_purpose);

    db::table building, info;
    building.column(demo_column("post_index", wide, grouped))
        .column(demo_column("purpose", u32, separate))
        .column(demo_column("name", u32, separate))
        .column(demo_column("inet_providers_cmp_link", wide, grouped));
    info.column(demo_column("map_oid", u32, separate, true))
        .column(demo_column("elev_min", u32, grouped))
        .column(demo_column("elev_add", u32, grouped))
        .column(demo_column("is_st_entrance", flag, grouped));
    db::index_spec map_to_building = demo_index();
    for (std::uint32_t b = 1; b <= plan.buildings; ++b) {
        const std::uint32_t name = b % 3 == 0 ? draw_between(rng, 1, names) : 0;
        const std::wstring link = b % 7 == 0 ? L"https://net.example/" + std::to_wstring(b) : std::wstring();
        building.row({L"6300" + std::to_wstring(10 + b % 40), draw_between(rng, 1, purposes), name, link});
        info.row({b, draw_between(rng, 0, 3), draw_between(rng, 1, 25), b % 11 == 0});
        map_to_building.groups.emplace_back(b, std::vector<std::uint32_t>{b});
    }
    tables.add("building", building);
    tables.add("bld_info", info);
    tables.add("map_to_building", map_to_building);
    add_geo(tables, "geo_umlrhous", 1, plan.buildings, hous);
}

// Named objects on the map objects after the buildings: landmarks, parkings, large areas.
void add_named_objects(const city_plan& plan, std::mt19937& rng, city_tables& tables)
{
    const std::uint32_t first = plan.buildings + 1;
    const std::uint32_t extra = plan.map_objects - plan.buildings;
    const std::uint32_t each = std::max<std::uint32_t>(extra / 6, 1);
    auto named = [&](const char* name, std::uint32_t offset) {
        db::table table = uid_table();
        table.column(demo_column("name", wide, separate))
            .column(demo_column("map_oid", u32, separate))
            .column(demo_column("description", wide, separate));
        for (std::uint32_t i = 1; i <= each; ++i)
            table.row({geo_gtk_base + 0x100 + offset, i, pick_name(rng, i % 2 == 1), first + offset * each + i - 1,
                       pick_name(rng, true) + L"<br>" + pick_name(rng, false)});
        tables.add(name, table);
    };
    named("landmark", 0);
    named("parking", 1);

    db::table larial = uid_table(), alias = alias_table("larial");
    larial.column(demo_column("name", wide, separate)).column(demo_column("map_oid", u32, separate));
    for (std::uint32_t i = 1; i <= each; ++i) {
        larial.row({geo_gtk_base + lreg, i, pick_name(rng, true), first + 2 * each + i - 1});
        for (std::uint32_t a = 0; a < i % 3; ++a)
            alias.row({i, pick_name(rng, a == 0)});
    }
    tables.add("larial", larial);
    tables.add("larial_alias", alias);

    const std::uint32_t roads = each;
    db::table road_name = uid_table();
    road_name.column(demo_column("name", wide, separate))
        .column(demo_column("name_v", wide, grouped))
        .column(demo_column("name_d", wide, grouped))
        .column(demo_column("map_oid", u32, separate));
    for (std::uint32_t i = 1; i <= roads; ++i)
        road_name.row({geo_gtk_base + road, i, pick_name(rng, i % 2 == 0) + L" \u0448\u043e\u0441\u0441\u0435",
                       i % 2 == 0 ? pick_name(rng, true) : std::wstring(), std::wstring(),
                       first + 3 * each + i - 1});
    tables.add("road_name", road_name);
    add_geo(tables, "geo_umlrroad", first + 3 * each, first + 4 * each - 1, road);
    add_geo(tables, "geo_umlrulic", first + 4 * each, first + 5 * each - 1, ulic);
    add_geo(tables, "geo_umlrcity", first + 5 * each, first + 5 * each + plan.cities - 1, city);
}

// Address texts for every other address element, through "address_elem_to_map_drilldown".
void add_drilldown(const city_plan& plan, std::mt19937& rng, city_tables& tables)
{
    db::table table;
    table.column(demo_column("address", wide, separate)).column(demo_column("map_address", wide, separate));
    db::index_spec index = demo_index();
    std::uint32_t row = 0;
    for (std::uint32_t a = 1; a <= plan.addresses; a += 2) {
        const std::wstring text = pick_name(rng, true) + L", " + std::to_wstring(a % 90 + 1);
        table.row({text, a % 4 == 1 ? text + L" (\u043a\u0430\u0440\u0442\u0430)" : std::wstring()});
        index.groups.emplace_back(a, std::vector<std::uint32_t>{++row});
    }
    tables.add("map_drilldown", table);
    tables.add("address_elem_to_map_drilldown", index);
}

// Indoor plans in every tenth building; their map objects and the generalized plans.
void add_indoor(const city_plan& plan, std::mt19937& rng, city_tables& tables)
{
    db::table plans, on_plan, on_gen;
    plans.column(demo_column("building_map_oid", u32, grouped, true))
        .column(demo_column("plan_id", u32, separate))
        .column(demo_column("name", wide, separate))
        .column(demo_column("default", flag, separate));
    on_plan.column(demo_column("map_oid", u32, separate, true))
        .column(demo_column("map_layer_id", u32, separate))
        .column(demo_column("indoor_plan", u32, separate));
    on_gen.column(demo_column("map_oid", u32, separate, true))
        .column(demo_column("map_layer_id", u32, separate))
        .column(demo_column("building_map_oid", u32, separate));
    std::uint32_t row = 0;
    for (std::uint32_t b = 10; b <= plan.buildings; b += 10) {
        const std::uint32_t floors = 1 + b / 10 % 3;
        for (std::uint32_t f = 1; f <= floors; ++f)
            plans.row({b, 100 * b + f, L"\u042d\u0442\u0430\u0436 " + std::to_wstring(f), f == 1});
        on_plan.row({b, hous, row + 1});
        on_gen.row({b, b % 20 == 0 ? poif : hous, b});
        row += floors;
    }
    (void)rng;
    tables.add("indoor_plan", plans);
    tables.add("map_of_indoor_plan", on_plan);
    tables.add("map_of_gen_indoor_plan", on_gen);
}

// Links from map objects: to directory objects (the buildings' own geometry rows), to doors,
// and click and selection forwarding from every fifth building to its neighbour.
void add_map_links(const city_plan& plan, city_tables& tables)
{
    db::table to_object, doors, click, select;
    to_object.column(demo_column("map_oid", u32, separate, true))
        .column(demo_column("map_layer_id", u32, separate))
        .column(demo_column("dir_object_gtk", u32, separate))
        .column(demo_column("dir_object_pk", u32, separate));
    doors.column(demo_column("obj_map_oid", u32, separate, true))
        .column(demo_column("obj_layer_id", u32, separate))
        .column(demo_column("door_map_oid", u32, separate));
    for (db::table* forw : {&click, &select})
        forw->column(demo_column("src_map_oid", u32, separate, true))
            .column(demo_column("src_map_layer_id", u32, separate))
            .column(demo_column("dst_map_oid", u32, separate))
            .column(demo_column("dst_map_layer_id", u32, separate));
    for (std::uint32_t b = 1; b <= plan.buildings; ++b) {
        to_object.row({b, hous, geo_gtk_base + hous, b});
        if (b % 4 == 0)
            for (std::uint32_t d = 0; d < 1 + b % 3; ++d)
                doors.row({b, hous, plan.buildings + 1 + (b + d * 7) % (plan.map_objects - plan.buildings)});
        if (b % 5 == 0 && b < plan.buildings) {
            click.row({b, hous, b + 1, hous});
            select.row({b, hous, b + 1, hous});
            select.row({b, hous, b - 1, hous});
        }
    }
    tables.add("map_to_object", to_object);
    tables.add("map_to_doors", doors);
    tables.add("map_click_forw", click);
    tables.add("map_sel_forw", select);
}

// Interchanges of the road graph: odd ones crossroads of four edges, even ones ring roads.
void add_interchanges(const city_plan& plan, std::mt19937& rng, city_tables& tables)
{
    const std::uint32_t count = plan.size == city_size::large ? 2000 : 6;
    db::table kinds, cross, ring, attr, desc;
    kinds.column(demo_column("type", u32, grouped));
    cross.column(demo_column("interchange", u32, grouped, true));
    ring.column(demo_column("interchange", u32, grouped, true));
    for (db::table* t : {&cross, &ring})
        t->column(demo_column("edge", u32, separate))
            .column(demo_column("type", u32, grouped))
            .column(demo_column("num", u32, separate));
    cross.column(demo_column("azimuth", u32, separate));
    ring.column(demo_column("exit", u32, separate)).column(demo_column("azimuth", u32, separate));
    std::uint32_t edge = 1;
    for (std::uint32_t i = 1; i <= count; ++i) {
        const bool is_ring = i % 2 == 0;
        kinds.row({is_ring ? 1u : 0u});
        for (std::uint32_t e = 0; e < 4; ++e, ++edge) {
            const std::uint32_t azimuth = (e * 90 + draw_between(rng, 0, 20)) % 360;
            if (is_ring)
                ring.row({i, edge, e % 2, e, e / 2 + 1, azimuth});
            else
                cross.row({i, edge, e % 2, e, azimuth});
        }
    }
    tables.add("road_interchange", kinds);
    tables.add("interchange_crossroad", cross);
    tables.add("interchange_ringroad", ring);

    desc.column(demo_column("data", wide, separate));
    desc.row({L"\u041f\u043b\u0430\u0442\u043d\u044b\u0439 \u0443\u0447\u0430\u0441\u0442\u043e\u043a"})
        .row({L"Ferry crossing"})
        .row({L"\u0411\u0440\u043e\u0434"});
    attr.column(demo_column("route_edge_from", u32, separate))
        .column(demo_column("route_edge_to", u32, separate, true))
        .column(demo_column("attr_desc", u32, separate))
        .column(demo_column("attr_cmt", wide, grouped));
    for (std::uint32_t to = 2; to < edge; to += 3)
        for (std::uint32_t from = to > 3 ? to - 3 : 1; from < to; from += 2)
            attr.row({from, to, 1 + (from + to) % 3, from % 2 == 0 ? L"\u0434\u043e 20:00" : L""});
    tables.add("route_attr_desc", desc);
    tables.add("route_attr", attr);
}


// UTF-8 bytes of a wide text of code points below 0x800.
db::bytes utf8(const std::wstring& text)
{
    db::bytes out;
    for (const wchar_t c : text) {
        if (c < 0x80) {
            out.push_back((unsigned char)c);
        } else {
            out.push_back((unsigned char)(0xC0 | (c >> 6)));
            out.push_back((unsigned char)(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

// Warnings, discounts of every fourth filial and of some organizations, advertising
// properties of organizations in rubrics, and articles of every fifth organization.
void add_advertising(const city_plan& plan, std::mt19937& rng, city_tables& tables)
{
    db::table warnings, discounts, adprop, articles;
    warnings.column(demo_column("warning", wide, separate));
    warnings.row({L"\u0418\u043c\u0435\u044e\u0442\u0441\u044f \u043f\u0440\u043e\u0442\u0438\u0432\u043e\u043f\u043e\u043a\u0430\u0437\u0430\u043d\u0438\u044f"})
        .row({L"Not an offer"})
        .row({L"18+"});
    tables.add("ad_warnings", warnings);

    discounts.column(demo_column("header", wide, separate))
        .column(demo_column("description", wide, separate))
        .column(demo_column("conditions", wide, separate))
        .column(demo_column("promocode", wide, separate))
        .column(demo_column("web_coupon_href", wide, grouped))
        .column(demo_column("web_coupon_alias", wide, grouped))
        .column(demo_column("begin_time", u32, separate))
        .column(demo_column("end_time", u32, separate))
        .column(demo_column("warning", u32, grouped))
        .column(demo_column("pict", u32, grouped))
        .column(demo_column("fil", u32, separate))
        .column(demo_column("org", u32, separate));
    auto discount = [&](std::uint32_t fil, std::uint32_t org) {
        // Begun up to 400 days before the demo moment, ended up to 45 days before it or ending up
        // to 45 days after it.
        constexpr std::int64_t day = 86400;
        const std::uint32_t begin = std::uint32_t(demo_moment - day * (1 + draw_between(rng, 0, 400)));
        discounts.row({L"\u0421\u043a\u0438\u0434\u043a\u0430 " + std::to_wstring(draw_between(rng, 5, 50)) + L"%",
                       pick_name(rng, true), pick_name(rng, false), L"PROMO" + std::to_wstring(fil + org),
                       L"https://coupon.example/" + std::to_wstring(fil), L"coupon", begin,
                       std::uint32_t(demo_moment + day * (std::int64_t(draw_between(rng, 1, 90)) - 46)),
                       draw_between(rng, 0, 3), draw_between(rng, 0, 9), fil, org});
    };
    for (std::uint32_t f = 4; f <= plan.filials; f += 4)
        for (std::uint32_t n = 0; n < 1 + f % 2; ++n)
            discount(f, 0);
    for (std::uint32_t o = 3; o <= plan.organizations; o += 9)
        discount(0, o);
    tables.add("ad_discounts", discounts);

    adprop.column(demo_column("rub", u32, grouped, true))
        .column(demo_column("org", u32, separate))
        .column(demo_column("ad_listpos", u32, grouped))
        .column(demo_column("ad_banner", u32, grouped))
        .column(demo_column("ad_banner_warning", u32, grouped))
        .column(demo_column("ad_microcomment", wide, grouped))
        .column(demo_column("ad_microcomment_warning", u32, grouped))
        .column(demo_column("ad_comment", wide, separate))
        .column(demo_column("ad_comment_warning", u32, grouped))
        .column(demo_column("ad_link", wide, separate))
        .column(demo_column("ad_link_text", wide, separate));
    auto advertise = [&](std::mt19937& draw, std::uint32_t rub, std::uint32_t org, std::uint32_t pos) {
        const bool comment = org % 3 == 0;
        adprop.row({rub, org, pos, org % 4, org % 4 != 0 ? 1u : 0u, comment ? pick_name(draw, true) : std::wstring(),
                    comment ? 2u : 0u, comment ? pick_name(draw, false) : std::wstring(), 0u,
                    org % 2 == 0 ? L"https://ads.example/" + std::to_wstring(org) : std::wstring(),
                    org % 2 == 0 ? pick_name(draw, false) : std::wstring()});
    };
    for (std::uint32_t rub = 1; rub <= plan.rubrics3; ++rub) {
        std::uint32_t pos = 0;
        if (rub == plan.long_rubric && plan.long_rubric_step != 0) {
            // Every tenth organization of the long list, drawn apart from the other rubrics.
            std::mt19937 own = plan.rng("long rubric");
            std::uint32_t member = 0;
            for (std::uint32_t org = 1; org <= plan.organizations; ++org)
                if (plan.in_long_rubric(org) && member++ % 10 == 0)
                    advertise(own, rub, org, ++pos);
            continue;
        }
        if (rub % 2 == 0)
            continue;
        // About a dozen organizations per rubric, ascending.
        const std::uint32_t stride = std::max<std::uint32_t>(plan.organizations / 12, 1) + rub % 7;
        for (std::uint32_t org = 1 + rub % 5; org <= plan.organizations; org += stride)
            advertise(rng, rub, org, ++pos);
    }
    tables.add("org_adprop", adprop);

    articles.column(demo_column("data", blob, separate));
    for (std::uint32_t org = 1; org <= plan.organizations; ++org)
        articles.row({org % 5 == 0 ? utf8(L"<h1>" + pick_name(rng, true) + L"</h1>") : db::bytes()});
    tables.add("chm_store", articles);
}

} // namespace

void add_map_tables(const city_plan& plan, city_tables& tables)
{
    std::mt19937 rng = plan.rng("map");
    add_map_layers(tables);
    add_buildings(plan, rng, tables);
    add_named_objects(plan, rng, tables);
    add_drilldown(plan, rng, tables);
    add_indoor(plan, rng, tables);
    add_map_links(plan, tables);
    add_interchanges(plan, rng, tables);
    add_advertising(plan, rng, tables);
}

} // namespace demo_city
