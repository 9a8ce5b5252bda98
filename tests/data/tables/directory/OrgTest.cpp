#include "tests/data/tables/base/DatabaseFixture.h"

#include "data/tables/directory/tbl_metarub.h"
#include "data/tables/directory/tbl_metarub_org.h"
#include "data/tables/directory/tbl_org.h"
#include "data/tables/directory/tbl_org_alias.h"
#include "data/tables/directory/tbl_org_firstpage.h"
#include "tools/demo_city/demo_columns.h"

#include <boost/function.hpp>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

namespace {

namespace db = datafile_builder;
using demo_city::demo_column;
using VortData::tbl_org;

using namespace demo_city::column_kinds;

// An "org" table with names and ids and the given further columns (value per row, in order).
db::table org_table(std::initializer_list<db::column_spec> extra, std::initializer_list<std::vector<db::cell>> rows)
{
    db::table table;
    table.column(demo_column("name", wide, separate)).column(demo_column("id", u32, separate));
    for (const db::column_spec& spec : extra)
        table.column(spec);
    for (const auto& row : rows)
        table.row(row);
    return table;
}

std::vector<unsigned int> rows_of(const tbl_org& table, std::function<unsigned int(tbl_org::org_callback)> enumerate)
{
    std::vector<unsigned int> rows;
    enumerate([&](const tbl_org::orgdata& data) {
        rows.push_back(data.row);
        return true;
    });
    return rows;
}

} // namespace

TEST(OrgTable, NameAndIdOnly)
{
    demo_city::city_tables tables;
    tables.add("org", org_table({}, {{L"Alpha", 11u}, {L"Beta", 12u}}));
    const auto base = open_database(tables);
    const tbl_org& org = *base->get_table<tbl_org>();
    const auto card = org.get_cardscan_query();
    ASSERT_TRUE(card->select(2));
    EXPECT_EQ(card->get_id(), 12u);
    EXPECT_STREQ(card->get_name(), L"Beta");
    EXPECT_EQ(card->get_ad_level() + card->get_ad_file() + card->get_ad_comment_warning() +
                  card->get_ad_microcomment_warning() + card->get_ad_banner_warning() + card->get_real_fil_count() +
                  card->get_main_plusone_fil(),
              0u);
    EXPECT_EQ(card->get_ad_comment(), nullptr);
    EXPECT_EQ(card->get_ad_microcomment(), nullptr);
    EXPECT_EQ(card->get_ad_comment_html(), nullptr);
    EXPECT_FALSE(card->has_ad_discount_file() || card->has_discounts() || card->is_service());
    EXPECT_FALSE(card->select(0));
    EXPECT_FALSE(card->select(3));
    EXPECT_EQ(org.get_popularity_query()->get_popularity(1), 0u);
    EXPECT_EQ(org.get_real_fil_count_query(), nullptr);
    EXPECT_EQ(org.get_real_fil_count(1), 0u);
    EXPECT_EQ(org.get_listpos_query()->get_listpos(1), 0u);
    const auto discount = org.get_discount_article(1);
    ASSERT_NE(discount, nullptr);
    EXPECT_EQ(discount->file, 0u);
    EXPECT_EQ(discount->article, L"");
    EXPECT_EQ(org.get_ad_article(1), nullptr);
    EXPECT_EQ(org.row_count(), 2u);
    EXPECT_EQ(org.name_of(0), L"");
    EXPECT_EQ(org.name_of(1), L"Alpha");
    EXPECT_EQ(org.get_info_query()->get_name(5), L"");
}

TEST(OrgTable, ArticlesAndTheDiscountPair)
{
    const struct
    {
        bool with_file, with_article;
        std::uint32_t file;
        const wchar_t* article;
    } cases[] = {{true, true, 7, L"offer"}, {true, false, 0, L""}, {false, true, 0, L""}};
    for (const auto& c : cases) {
        db::table table;
        table.column(demo_column("name", wide, separate)).column(demo_column("id", u32, separate));
        table.column(demo_column("ad_file", u32, grouped)).column(demo_column("ad_article", wide, grouped));
        if (c.with_file)
            table.column(demo_column("ad_discount_file", u32, grouped));
        if (c.with_article)
            table.column(demo_column("ad_discount_article", wide, grouped));
        std::vector<db::cell> first = {L"A", 1u, 3u, L"art"}, second = {L"B", 2u, 0u, L"art"}, third = {L"C", 3u, 4u, L""};
        for (auto* row : {&first, &second, &third}) {
            if (c.with_file)
                row->push_back(7u);
            if (c.with_article)
                row->push_back(L"offer");
        }
        table.row(first).row(second).row(third);
        demo_city::city_tables tables;
        tables.add("org", table);
        const auto base = open_database(tables);
        const tbl_org& org = *base->get_table<tbl_org>();
        const auto discount = org.get_discount_article(1);
        EXPECT_EQ(discount->file, c.file);
        EXPECT_EQ(discount->article, c.article);
        const auto card = org.get_cardscan_query();
        ASSERT_TRUE(card->select(1));
        EXPECT_EQ(card->has_ad_discount_file(), c.file != 0);
        const auto article = org.get_ad_article(1);
        ASSERT_NE(article, nullptr);
        EXPECT_EQ(article->file, 3u);
        EXPECT_EQ(article->article, L"art");
        EXPECT_EQ(org.get_ad_article(2), nullptr);   // file 0
        EXPECT_EQ(org.get_ad_article(3), nullptr);   // empty article
    }
}

TEST(OrgTable, DemoCardAndEnumerations)
{
    const auto base = open_database(demo_data());
    const tbl_org& org = *base->get_table<tbl_org>();
    const std::uint32_t count = org.row_count();
    ASSERT_GT(count, 10u);
    const auto card = org.get_cardscan_query();
    ASSERT_TRUE(card->select(1));   // the demo's first organization advertises
    EXPECT_EQ(card->get_id(), 100001u);
    EXPECT_GT(card->get_ad_level(), 0u);
    EXPECT_NE(card->get_ad_comment(), nullptr);

    std::vector<unsigned int> all(count);
    for (unsigned int row = 1; row <= count; ++row)
        all[row - 1] = row;
    EXPECT_EQ(rows_of(org, [&](auto cb) { return org.get_by_name(cb, nullptr); }), all);
    EXPECT_EQ(rows_of(org, [&](auto cb) { return org.get_by_name(cb, L""); }), all);
    EXPECT_EQ(rows_of(org, [&](auto cb) { return org.get_by_name(cb, L"\u00d1\u00d1\u00d1nothing"); }),
              std::vector<unsigned int>());
    const std::wstring name = org.name_of(3);
    const std::vector<unsigned int> named = rows_of(org, [&](auto cb) { return org.get_by_name(cb, name.c_str()); });
    EXPECT_NE(std::find(named.begin(), named.end(), 3u), named.end());
    EXPECT_EQ(rows_of(org, [&](auto cb) { return org.get_by_org(cb, 0); }), std::vector<unsigned int>());
    EXPECT_EQ(rows_of(org, [&](auto cb) { return org.get_by_org(cb, count + 1); }), std::vector<unsigned int>());
    EXPECT_EQ(rows_of(org, [&](auto cb) { return org.get_by_org(cb, 4); }), std::vector<unsigned int>{4});

    EXPECT_EQ(org.get_by_name([](const tbl_org::orgdata&) { return false; }, nullptr), 1u);
    EXPECT_EQ(org.get_names([](unsigned int, const wchar_t*) { return false; }, nullptr), 0u);
    std::map<unsigned int, std::wstring> names;
    EXPECT_EQ(org.get_names(
                  [&](unsigned int row, const wchar_t* text) {
                      names[row] = text;
                      return true;
                  },
                  nullptr),
              count);
    EXPECT_EQ(names[3], name);
    EXPECT_THROW(org.get_by_org(tbl_org::org_callback(), 1), boost::bad_function_call);

    // Records carry the organization's own columns; the micro-comment of a later
    // organization without one is null again.
    std::map<unsigned int, tbl_org::orgdata> records;
    org.get_by_name(
        [&](const tbl_org::orgdata& data) {
            records[data.row] = data;
            records[data.row].ad_microcomment = data.ad_microcomment ? L"set" : nullptr;
            return true;
        },
        nullptr);
    EXPECT_EQ(records[1].id, 100001u);
    EXPECT_TRUE(records[1].adv);
    EXPECT_EQ(records[1].ad_kind, 1);   // file and comment: the file wins
    EXPECT_NE(records[1].ad_microcomment, nullptr);
    EXPECT_EQ(records[2].ad_microcomment, nullptr);
    EXPECT_EQ(records[2].ad_microcomment_warning, 0u);
    EXPECT_EQ(records[11].ad_kind, 2);  // comment, no file
    EXPECT_TRUE(records[7].has_ad_discount_file);
    EXPECT_TRUE(records[2].mark1);
    EXPECT_FALSE(records[2].mark2);
}

TEST(OrgTable, FirstPageOrdersByListPosition)
{
    demo_city::city_tables tables;
    tables.add("org", org_table({demo_column("ad_listpos", u32, grouped)},
                                {{L"A", 1u, 2u}, {L"B", 2u, 1u}, {L"C", 3u, 2u}, {L"D", 4u, 2u}}));
    db::table firstpage;
    firstpage.column(demo_column("org", u32, separate));
    firstpage.row({1u}).row({2u}).row({3u}).row({4u});
    tables.add("org_firstpage", firstpage);
    const auto base = open_database(tables);
    const VortData::tbl_org_firstpage* page = base->get_table<VortData::tbl_org_firstpage>();
    ASSERT_NE(page, nullptr);
    std::set<std::vector<unsigned int>> orders;
    for (int call = 0; call < 40; ++call) {
        const auto orgs = page->get_firstpage_orgs();
        ASSERT_NE(orgs, nullptr);
        ASSERT_EQ(orgs->size(), 4u);
        EXPECT_EQ(orgs->front(), 2u);
        EXPECT_EQ(std::set<unsigned int>(orgs->begin() + 1, orgs->end()), (std::set<unsigned int>{1, 3, 4}));
        orders.insert(*orgs);
    }
    EXPECT_GT(orders.size(), 1u);   // equal positions come in changing orders
    const tbl_org& org = *base->get_table<tbl_org>();
    EXPECT_EQ(rows_of(org, [&](auto cb) { return org.get_firstpage(cb); }).front(), 2u);

    demo_city::city_tables without;
    without.add("org", org_table({}, {{L"A", 1u}}));
    const auto other = open_database(without);
    EXPECT_EQ(other->get_table<tbl_org>()->get_firstpage([](const tbl_org::orgdata&) { return true; }), 0u);
    demo_city::city_tables orphan;   // a first page and an alias table without organizations
    orphan.add("org_firstpage", firstpage);
    db::table alias;
    alias.column(demo_column("org", u32, grouped, true)).column(demo_column("alias", wide, separate));
    alias.row({1u, L"x"});
    orphan.add("org_alias", alias);
    const auto lonely = open_database(orphan);
    EXPECT_EQ(lonely->get_table<VortData::tbl_org_firstpage>(), nullptr);
    EXPECT_EQ(lonely->get_table<VortData::tbl_org_alias>(), nullptr);
}

TEST(Metarubrics, QueriesAndMembers)
{
    const auto base = open_database(demo_data());
    const auto* metarub = base->get_table<VortData::tbl_metarub>();
    const auto* members = base->get_table<VortData::tbl_metarub_org>();
    ASSERT_NE(metarub, nullptr);
    ASSERT_NE(members, nullptr);
    const auto query = metarub->get_metarub_query();
    EXPECT_FALSE(query->get_name(1).empty());
    EXPECT_EQ(query->get_tag(2), L"meta2");
    EXPECT_EQ(query->get_ads_distance_limit(2), 2000u);
    const std::uint32_t last = metarub->row_count();
    EXPECT_EQ(query->get_name(last + 1), L"");
    EXPECT_EQ(query->get_ads_distance_limit(last + 1), 0u);
    const auto orgs = members->get_metarub_org_query();
    EXPECT_FALSE(orgs->select(last));   // the demo's last metarubric has no organizations
    ASSERT_TRUE(orgs->select(1));
    unsigned int visited = 0;
    do {
        EXPECT_NE(orgs->get_org(), 0u);
        ++visited;
    } while (orgs->next());
    EXPECT_GE(visited, 1u);
    EXPECT_LE(visited, 6u);

    demo_city::city_tables tables;   // no "tag", no distance limit, members lacking "org"
    db::table names;
    names.column(demo_column("name", wide, separate));
    names.row({L"M"});
    tables.add("metarub", names);
    db::table half;
    half.column(demo_column("metarub", u32, grouped, true));
    half.row({1u});
    tables.add("metarub_org", half);
    const auto bare = open_database(tables);
    const auto plain = bare->get_table<VortData::tbl_metarub>()->get_metarub_query();
    EXPECT_EQ(plain->get_tag(1), L"");
    EXPECT_EQ(plain->get_ads_distance_limit(1), 0u);
    EXPECT_FALSE(bare->get_table<VortData::tbl_metarub_org>()->get_metarub_org_query()->select(1));
}
