#include "tests/data/tables/base/DatabaseFixture.h"

#include "data/query/qit_table_filter.h"
#include "data/tables/index/idx_district_to_fil.h"
#include "data/tables/map/tbl_adprop.h"
#include "data/tables/directory/tbl_fil.h"
#include "data/tables/directory/tbl_org_rub.h"
#include "data/tables/directory/tbl_org.h"
#include "data/tables/directory/tbl_org_list.h"
#include "data/tables/directory/tbl_org_list_filters.h"
#include "tools/demo_city/demo_columns.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <thread>
#include <vector>

namespace {

namespace db = datafile_builder;
using demo_city::demo_column;
using VortData::tbl_org;

using namespace demo_city::column_kinds;

db::table link_table(const char* key, std::initializer_list<std::pair<unsigned int, unsigned int>> links)
{
    db::table table;
    table.column(demo_column(key, u32, grouped, true)).column(demo_column("rub", u32, separate));
    for (const auto& link : links)
        table.row({link.first, link.second});
    return table;
}

db::table named(std::initializer_list<const wchar_t*> names, const char* parent = nullptr)
{
    db::table table;
    table.column(demo_column("name", wide, separate));
    if (parent != nullptr)
        table.column(demo_column(parent, u32, grouped, true));
    for (const wchar_t* name : names)
        table.row(parent != nullptr ? std::vector<db::cell>{name, 1u} : std::vector<db::cell>{name});
    return table;
}

// Five organizations (the fourth without filials) and eight filials; rubric 1 belongs to
// organization 2 and to filial 5 (of organization 3), rubric 2 to filial 7 (of organization 5).
demo_city::city_tables small_directory()
{
    demo_city::city_tables tables;
    db::table org;
    org.column(demo_column("name", wide, separate))
        .column(demo_column("id", u32, separate))
        .column(demo_column("ad_level", u32, grouped));
    org.row({L"Alpha", 1u, 0u}).row({L"Bravo", 2u, 2u}).row({L"Charlie", 3u, 0u}).row({L"Delta", 4u, 1u});
    org.row({L"Echo", 5u, 0u});
    tables.add("org", org);
    db::table fil;
    fil.column(demo_column("org", u32, grouped, true)).column(demo_column("office", wide, separate));
    for (unsigned int owner : {1u, 1u, 2u, 3u, 3u, 3u, 5u, 5u})
        fil.row({owner, L""});
    tables.add("fil", fil);
    tables.add("rub1", named({L"All"}));
    tables.add("rub2", named({L"Some"}, "rub1"));
    tables.add("rub3", named({L"One", L"Two"}, "rub2"));
    tables.add("org_rub", link_table("org", {{2, 1}}));
    tables.add("fil_rub", link_table("fil", {{5, 1}, {7, 2}}));
    return tables;
}

using listing = std::map<unsigned int, std::vector<unsigned int>>;   // organization -> filials

listing run(tbl_org::i_list_by_params& list)
{
    listing found;
    list.run([&](const tbl_org::orgdata& data) {
        std::vector<unsigned int>& fils = found[data.row];
        for (const auto& fil : data.fils)
            if (!fil.added)   // the always-shown filials the list did not find
                fils.push_back(fil.fil);
        return true;
    });
    return found;
}

class row_predicate : public tbl_org::i_external_index_filter
{
public:
    explicit row_predicate(std::function<bool(unsigned int)> accept) : accept_(std::move(accept)) {}
    int distance_to_accepted(unsigned int row) override { return accept_(row) ? 0 : 1; }

private:
    std::function<bool(unsigned int)> accept_;
};

struct org_list : ::testing::Test
{
    std::unique_ptr<VortData::database> base = open_database(small_directory());
    const tbl_org& org = *base->get_table<tbl_org>();
    std::unique_ptr<tbl_org::i_list_by_params> list = org.get_list_by_params_query();
};

TEST_F(org_list, ParametersSelectOrganizationsAndTheirFilials)
{
    const struct
    {
        const char* what;
        std::function<void(tbl_org::i_list_by_params&)> set;
        listing expected;
    } cases[] = {
        {"nothing", [](auto&) {}, {{1, {1, 2}}, {2, {3}}, {3, {4, 5, 6}}, {4, {}}, {5, {7, 8}}}},
        {"rubric 1", [](auto& l) { l.set_rubric(1); }, {{2, {3}}, {3, {5}}}},
        {"rubric 2", [](auto& l) { l.set_rubric(2); }, {{5, {7}}}},
        {"advertisers", [](auto& l) { l.set_ad_level_only(); }, {{2, {3}}, {4, {}}}},
        {"name", [](auto& l) { l.set_name(L"CH"); }, {{3, {4, 5, 6}}, {5, {7, 8}}}},
        {"phone without phone tables", [](auto& l) { l.set_phone(L"123", 0); },
         {{1, {1, 2}}, {2, {3}}, {3, {4, 5, 6}}, {5, {7, 8}}}},
        {"organization filter",
         [](auto& l) { l.add_org_filter(boost::make_shared<row_predicate>([](unsigned int r) { return r % 2 == 0; })); },
         {{2, {3}}, {4, {}}}},
        {"filial filter",
         [](auto& l) { l.add_fil_filter(boost::make_shared<row_predicate>([](unsigned int r) { return r == 8 || r == 4; })); },
         {{3, {4}}, {5, {8}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto query = org.get_list_by_params_query();
        c.set(*query);
        EXPECT_EQ(run(*query), c.expected);
        EXPECT_EQ(run(*query), c.expected);   // a second run finds the same
    }
    EXPECT_TRUE(list->can_filter_by_name());
    EXPECT_TRUE(list->can_filter_by_ad_level());
    EXPECT_FALSE(list->can_filter_by_phone());
    EXPECT_FALSE(list->can_filter_by_rubric());   // no "rub_to_org"
}

TEST_F(org_list, ByFilialAndStoppingEarly)
{
    listing found;
    auto collect = [&](const tbl_org::orgdata& data) {
        for (const auto& fil : data.fils)
            found[data.row].push_back(fil.fil);
        return true;
    };
    EXPECT_EQ(org.get_by_fil(collect, 0), 0u);
    EXPECT_EQ(org.get_by_fil(collect, 9), 0u);
    EXPECT_EQ(org.get_by_fil(collect, 5), 1u);
    EXPECT_EQ(found, (listing{{3, {5}}}));
    EXPECT_EQ(list->run([](const tbl_org::orgdata&) { return false; }), 1u);
}

TEST(OrgListFilters, CandidateSetDistances)
{
    using VortData::org_list::candidate_filter;
    const candidate_filter empty(boost::make_shared<std::vector<std::uint32_t>>());
    EXPECT_FALSE(candidate_filter(empty).seek(1));
    candidate_filter set(boost::make_shared<std::vector<std::uint32_t>>(std::vector<std::uint32_t>{5, 9}));
    const struct
    {
        std::uint32_t row;
        bool found;
        int distance;
    } steps[] = {{3, true, 2}, {5, true, 0}, {6, true, 3}, {9, true, 0}, {10, false, -1}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.row);
        EXPECT_EQ(set.seek(step.row), step.found);
        EXPECT_EQ(set.distance(), step.distance);
    }
}

// The filials of each district by the index, grouped by organization: what a list by district
// alone must show.
listing district_listing(VortData::database& base, std::uint32_t district)
{
    const VortData::tbl_fil& fil = *base.get_table<VortData::tbl_fil>();
    listing expected;
    if (const auto fils = base.get_table<VortData::idx_district_to_fil>()->lookup_all(district))
        for (unsigned int f : *fils)
            expected[fil.org_of_fil(f)].push_back(f);
    return expected;
}

TEST(OrgListDemo, DistrictListsAgreeWithTheTablesOnEveryRunAndThread)
{
    const auto base = open_database(demo_data());
    const tbl_org& org = *base->get_table<tbl_org>();
    auto list_of = [&](std::uint32_t district) {
        const auto list = org.get_list_by_params_query();
        list->set_district(district);
        return run(*list);
    };
    // District 99 is not in the index: nothing is listed.
    for (std::uint32_t district : {1u, 2u, 3u, 99u}) {
        SCOPED_TRACE(testing::Message() << "district " << district);
        const listing expected = district_listing(*base, district);
        // Two threads meet the district first at the same time; later runs use what was kept.
        listing first, second;
        std::thread one([&] { first = list_of(district); }), two([&] { second = list_of(district); });
        one.join();
        two.join();
        EXPECT_EQ(first, expected);
        EXPECT_EQ(second, expected);
        EXPECT_EQ(list_of(district), expected);
        EXPECT_EQ(expected.empty(), district == 99u);
    }
}

TEST(OrgListDemo, RubricAndDistrictAgreeWithTheTables)
{
    const auto base = open_database(demo_data());
    const tbl_org& org = *base->get_table<tbl_org>();
    const VortData::tbl_fil& fil = *base->get_table<VortData::tbl_fil>();
    const VortData::srv_idx_impl& districts = *base->get_table<VortData::idx_district_to_fil>();
    const auto org_rub = base->get_table<VortData::tbl_org_rub>()->get_query();
    auto has = [](VortData::itf_rub::i_query_rub& query, std::uint32_t key, std::uint32_t rubric) {
        for (bool found = query.select(key); found; found = query.next())
            if (query.get_rub() == rubric)
                return true;
        return false;
    };
    unsigned int nonempty = 0;
    for (std::uint32_t rubric = 1; rubric <= 12; ++rubric) {
        for (std::uint32_t district = 1; district <= 3; ++district) {
            listing expected;
            if (const auto fils = districts.lookup_all(district))
                for (unsigned int f : *fils) {
                    const std::uint32_t owner = fil.org_of_fil(f);
                    // The rubric's index lists the organizations holding it themselves.
                    if (has(*org_rub, owner, rubric))
                        expected[owner].push_back(f);
                }
            const auto list = org.get_list_by_params_query();
            list->set_rubric(rubric);
            list->set_district(district);
            SCOPED_TRACE(testing::Message() << "rubric " << rubric << " district " << district);
            EXPECT_EQ(run(*list), expected);
            nonempty += !expected.empty();
        }
    }
    EXPECT_GT(nonempty, 3u);
}

// Within a rubric a record's banner, micro-comment and list position are the rubric's
// advertising properties of the organization (none for an organization without them); its
// other fields stay the organization's own.
TEST(OrgListDemo, RubricRecordsCarryTheRubricsAdvertisingProperties)
{
    const auto base = open_database(demo_data());
    const tbl_org& org = *base->get_table<tbl_org>();
    const auto cards = org.get_cardscan_query();
    unsigned int with_properties = 0, without = 0;
    for (std::uint32_t rubric = 1; rubric <= 12; ++rubric) {
        SCOPED_TRACE(testing::Message() << "rubric " << rubric);
        const auto properties = base->get_table<VortData::tbl_adprop>()->get_query_orgadprop();
        properties->seek(rubric);
        const auto list = org.get_list_by_params_query();
        list->set_rubric(rubric);
        list->run([&](const tbl_org::orgdata& r) {
            SCOPED_TRACE(r.row);
            EXPECT_TRUE(cards->select(r.row));
            EXPECT_EQ(r.id, cards->get_id());
            EXPECT_EQ(r.ad_level, cards->get_ad_level());
            EXPECT_EQ(std::wstring(r.name), std::wstring(cards->get_name()));
            const bool has = properties->find_org(r.row);
            EXPECT_EQ(r.ad_listpos, has ? properties->ad_listpos() : 0u);
            EXPECT_EQ(r.ad_banner, has ? properties->ad_banner() : 0u);
            EXPECT_EQ(r.ad_banner_warning, has ? properties->ad_banner_warning() : 0u);
            EXPECT_EQ(r.ad_microcomment_warning, has ? properties->ad_microcomment_warning() : 0u);
            const wchar_t* micro = has ? properties->ad_microcomment() : nullptr;
            EXPECT_EQ(r.ad_microcomment == nullptr, micro == nullptr);
            if (r.ad_microcomment != nullptr && micro != nullptr)
                EXPECT_EQ(std::wstring(r.ad_microcomment), std::wstring(micro));
            ++(has ? with_properties : without);
            return true;
        });
    }
    EXPECT_GT(with_properties, 0u);
    EXPECT_GT(without, 0u);
}

} // namespace
