#include "tools/demo_city/demo_columns.h"
#include "tools/demo_city/table_groups.h"

#include <algorithm>
#include <string>
#include <vector>

namespace demo_city {

namespace {

namespace db = datafile_builder;

using namespace column_kinds;

// The "uid_gtk" of each table's rows, so that uids of different tables never meet.
constexpr std::uint32_t rub1_gtk = 0x5231, rub2_gtk = 0x5232, rub3_gtk = 0x5233, metarub_gtk = 0x4d52,
                        org_gtk = 0x4f52;

// The parent of child `row` of `children` spread evenly over `parents`: ascending, every
// parent gets a run.
std::uint32_t parent_of(std::uint32_t row, std::uint32_t children, std::uint32_t parents)
{
    return 1 + std::uint32_t(std::uint64_t(row - 1) * parents / children);
}

// Rubric names alternate Russian and English; every third ends in a number, so that natural
// order has numbers to sort.
std::wstring rubric_name(std::mt19937& rng, std::uint32_t row)
{
    std::wstring name = pick_name(rng, row % 2 == 1);
    if (row % 3 == 0)
        name += L" " + std::to_wstring(draw_between(rng, 1, 120));
    return name;
}

void add_rubrics(const city_plan& plan, std::mt19937& rng, city_tables& tables)
{
    db::table rub1;
    rub1.column(demo_column("name", wide, separate));
    with_uid_columns(rub1)
        .column(demo_column("pict", u32, separate))
        .column(demo_column("priority", u32, grouped));
    for (std::uint32_t row = 1; row <= plan.rubrics1; ++row)
        rub1.row({rubric_name(rng, row), rub1_gtk, row, draw_between(rng, 1, 40), row <= plan.rubrics1 / 2 ? 1u : 2u});
    tables.add("rub1", rub1);

    db::table rub2;
    rub2.column(demo_column("name", wide, separate));
    with_uid_columns(rub2).column(demo_column("rub1", u32, grouped, true));
    for (std::uint32_t row = 1; row <= plan.rubrics2; ++row)
        rub2.row({rubric_name(rng, row), rub2_gtk, row, parent_of(row, plan.rubrics2, plan.rubrics1)});
    tables.add("rub2", rub2);

    db::table rub3;
    rub3.column(demo_column("name", wide, separate));
    with_uid_columns(rub3)
        .column(demo_column("rub2", u32, grouped, true))
        .column(demo_column("id", u32, separate))
        .column(demo_column("real_fil_count", u32, separate))
        .column(demo_column("logo_layer", u32, separate))
        .column(demo_column("priority", u32, grouped))
        .column(demo_column("popularity", u32, separate))
        .column(demo_column("ads_distance_limit", u32, separate));
    for (std::uint32_t row = 1; row <= plan.rubrics3; ++row)
        rub3.row({rubric_name(rng, row), rub3_gtk, row, parent_of(row, plan.rubrics3, plan.rubrics2), 9000 + row,
                  draw_between(rng, 0, 50), draw_between(rng, 0, 3), row % 4 == 0 ? 1u : 0u, draw_between(rng, 0, 1000),
                  row % 5 == 0 ? 0u : 500 * draw_between(rng, 1, 6)});
    tables.add("rub3", rub3);

    // One alias for every second rubric, a keyword for every third.
    db::table alias = alias_table("rub3");
    db::table keyword;
    keyword.column(demo_column("kwd", wide, separate)).column(demo_column("rub3", u32, separate));
    for (std::uint32_t row = 1; row <= plan.rubrics3; ++row) {
        if (row % 2 == 0)
            alias.row({row, pick_name(rng, true)});
        if (row % 3 == 0)
            keyword.row({pick_name(rng, false), row});
    }
    tables.add("rub3_alias", alias);
    tables.add("rub3_keyword", keyword);
}

void add_metarubrics(const city_plan& plan, std::mt19937& rng, city_tables& tables)
{
    const std::uint32_t count = std::max<std::uint32_t>(2, plan.rubrics1);
    db::table metarub;
    metarub.column(demo_column("name", wide, separate));
    with_uid_columns(metarub)
        .column(demo_column("tag", wide, separate))
        .column(demo_column("ads_distance_limit", u32, separate));
    db::table members;
    members.column(demo_column("metarub", u32, grouped, true)).column(demo_column("org", u32, separate));
    for (std::uint32_t row = 1; row <= count; ++row) {
        metarub.row({pick_name(rng, row % 2 == 1), metarub_gtk, row, L"meta" + std::to_wstring(row), 1000 * row});
        // The last metarubric has no organizations.
        const std::uint32_t size = row == count ? 0 : draw_between(rng, 1, 6);
        for (std::uint32_t i = 0; i < size; ++i)
            members.row({row, draw_between(rng, 1, plan.organizations)});
        if (row == plan.long_metarubric)
            for (std::uint32_t org = 1; org <= plan.organizations; ++org)
                if (plan.in_long_metarubric(org))
                    members.row({row, org});
    }
    tables.add("metarub", metarub);
    tables.add("metarub_org", members);
}

void add_organizations(const city_plan& plan, std::mt19937& rng, city_tables& tables)
{
    db::table org;
    org.column(demo_column("name", wide, separate)).column(demo_column("id", u32, separate));
    with_uid_columns(org);
    for (const char* text : {"ad_comment", "ad_article", "ad_microcomment", "ad_comment_html", "ad_discount_article"})
        org.column(demo_column(text, wide, grouped));
    for (const char* number : {"ad_banner", "ad_file", "ad_level", "ad_listpos", "ad_discount_file",
                               "ad_microcomment_warning", "ad_comment_warning", "ad_banner_warning", "popularity"})
        org.column(demo_column(number, u32, grouped));
    for (const char* bit : {"adv", "has_discounts", "is_service"})
        org.column(demo_column(bit, flag, grouped));
    org.column(demo_column("real_fil_count", u32, separate)).column(demo_column("main_plusone_fil", u32, separate));
    db::table alias = alias_table("org");
    db::table firstpage;
    firstpage.column(demo_column("org", u32, separate));
    for (std::uint32_t row = 1; row <= plan.organizations; ++row) {
        // Every tenth organization advertises; every seventh has a discount file.
        const bool advertiser = row % 10 == 1;
        const std::uint32_t level = advertiser ? draw_between(rng, 1, 3) : 0;
        const std::wstring comment = advertiser ? pick_name(rng, true) + L" \u2014 " + pick_name(rng, false) : L"";
        const std::uint32_t file = advertiser && row % 20 == 1 ? row : 0;
        const std::uint32_t discount = row % 7 == 0 ? row : 0;
        org.row({pick_name(rng, row % 2 == 0), 100000 + row, org_gtk, row, comment,
                 file != 0 ? L"article " + std::to_wstring(row) : L"", advertiser ? L"\u0421\u043a\u0438\u0434\u043a\u0430" : L"",
                 advertiser ? L"<b>" + comment + L"</b>" : L"", discount != 0 ? L"offer " + std::to_wstring(row) : L"",
                 advertiser ? row : 0u, file, level, advertiser ? draw_between(rng, 1, 5) : 0u, discount,
                 advertiser ? 1u : 0u, 0u, 0u, draw_between(rng, 0, 1000), advertiser, discount != 0, row % 13 == 0,
                 draw_between(rng, 1, 4), 0u});
        if (row % 4 == 0)
            alias.row({row, pick_name(rng, true)});
        if (advertiser)
            firstpage.row({row});
    }
    tables.add("org", org);
    tables.add("org_alias", alias);
    tables.add("org_firstpage", firstpage);
}

} // namespace

void add_org_tables(const city_plan& plan, city_tables& tables)
{
    std::mt19937 rng = plan.rng("org");
    add_rubrics(plan, rng, tables);
    add_metarubrics(plan, rng, tables);
    add_organizations(plan, rng, tables);
}

} // namespace demo_city
