#include "tests/data/tables/base/DatabaseFixture.h"

#include "data/tables/index/idx_pk_to_table.h"
#include "data/tables/directory/tbl_plusone_type.h"
#include "data/tables/directory/tbl_rub3_advertisement.h"
#include "data/tables/directory/tbl_rub3_extra_attr.h"
#include "data/tables/directory/tbl_service_org.h"
#include "data/tables/directory/tbl_service_org_type.h"
#include "data/tables/map/tbl_sight.h"
#include "data/tables/map/tbl_sight_alias.h"
#include "data/tables/map/tbl_sight_type.h"

#include <boost/variant/get.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace VortData;

namespace {

struct demo_city_reads : ::testing::Test
{
    demo_city::city_plan plan = demo_city::make_plan(1, demo_city::city_size::small);
    demo_city::city_tables tables = demo_city::generate_tables(plan);
    std::unique_ptr<database> base = open_database(tables);

    // The unsigned values of a column of a demo table.
    std::vector<std::uint32_t> numbers(const char* table, const char* column) const
    {
        std::vector<std::uint32_t> out;
        const datafile_builder::table* t = tables.find(table);
        for (std::size_t c = 0; t != nullptr && c < t->columns().size(); ++c)
            if (t->columns()[c].name == column)
                for (const auto& cell : t->values(c))
                    out.push_back(boost::get<std::uint32_t>(cell));
        return out;
    }

    // Every row of T carries its uid, and the primary-key index leads back to the row.
    template <class T>
    void expect_uids(std::uint32_t rows)
    {
        T* table = base->get_table<T>();
        auto* index = base->get_table<idx_pk_to_table<T>>();
        ASSERT_NE(index, nullptr) << T::name_;
        auto uids = table->get_uid_query();
        auto to_row = table->get_uid_to_record_ref_query();
        for (std::uint32_t row = 1; row <= rows; ++row) {
            const object_uid uid = uids->uid(row);
            EXPECT_NE(uid.gtk, 0u);
            EXPECT_EQ(to_row->query_in_table(table, index, uid), row) << T::name_ << " row " << row;
        }
    }
};

TEST_F(demo_city_reads, RubricAdvertisementsCoverTheirRubricsInOrder)
{
    auto* table = base->get_table<tbl_rub3_advertisement>();
    ASSERT_NE(table, nullptr);
    auto by_rub = table->get_by_rub_query();
    auto cursor = table->get_rub_advertisement_query();
    auto rows = table->get_query();
    std::uint32_t next_row = 1;
    for (std::uint32_t rub = 1; rub <= plan.rubrics3 + 1; ++rub) {
        SCOPED_TRACE(rub);
        const row_range run = by_rub->rows_of_rub(rub);
        if (rub % 3 == 0 || rub > plan.rubrics3) {
            EXPECT_EQ(run, (row_range{1, 0}));
            EXPECT_FALSE(cursor->first(rub));
            continue;
        }
        EXPECT_EQ(run.first, next_row);
        ASSERT_GE(run.count, 1u);
        ASSERT_LE(run.count, 3u);
        next_row += run.count;
        std::uint32_t row = run.first;
        for (bool found = cursor->first(rub); found; found = cursor->next(), ++row) {
            EXPECT_EQ(cursor->row(), row);
            ASSERT_TRUE(rows->set_row(row));
            EXPECT_EQ(rows->org() % 10, 1u);
            EXPECT_LE(rows->org(), plan.organizations);
            EXPECT_NE(std::wstring(rows->caption()), L"");
            EXPECT_EQ(rows->caption(), by_rub->caption(row));
            EXPECT_EQ(rows->warning(), by_rub->warning(row));
        }
        EXPECT_EQ(row, run.first + run.count);
    }
    EXPECT_FALSE(rows->set_row(next_row));
    expect_uids<tbl_rub3_advertisement>(next_row - 1);
}

TEST_F(demo_city_reads, ExtraAttributesOfRubrics)
{
    auto* table = base->get_table<tbl_rub3_extra_attr>();
    ASSERT_NE(table, nullptr);
    auto query = table->get_query();
    std::uint32_t row = 1;
    for (; query->set_row(row); ++row) {
        EXPECT_EQ(query->rub3() % 2, 1u);
        EXPECT_LE(query->rub3(), plan.rubrics3);
        EXPECT_NE(std::string(query->attr_tag()), "");
        EXPECT_NE(std::wstring(query->attr_name()), L"");
    }
    EXPECT_GE(row - 1, (plan.rubrics3 + 1) / 2);
    expect_uids<tbl_rub3_extra_attr>(row - 1);
}

TEST_F(demo_city_reads, ServiceOrganizationsOfBuildings)
{
    auto* table = base->get_table<tbl_service_org>();
    auto* kinds = base->get_table<tbl_service_org_type>();
    ASSERT_NE(table, nullptr);
    ASSERT_NE(kinds, nullptr);
    const std::vector<std::uint32_t> filial_orgs = numbers("fil", "org");
    auto query = table->get_query();
    auto kind_names = kinds->get_query();
    for (std::uint32_t building = 0; building <= plan.buildings + 1; ++building) {
        SCOPED_TRACE(building);
        std::uint32_t count = 0, last_kind = 0;
        for (bool found = query->first(building); found; found = query->next(), ++count) {
            EXPECT_GT(query->type(), last_kind);
            last_kind = query->type();
            ASSERT_TRUE(kind_names->set_row(query->type()));
            EXPECT_NE(std::wstring(kind_names->name()), L"");
            ASSERT_LE(query->fil(), filial_orgs.size());
            if (query->fil() != 0)
                EXPECT_EQ(query->org(), filial_orgs[query->fil() - 1]);
            EXPECT_LE(query->org(), plan.organizations);
        }
        EXPECT_EQ(count != 0, building != 0 && building % 5 == 0 && building <= plan.buildings);
    }
}

TEST_F(demo_city_reads, SightsOnPointsOfInterest)
{
    auto* table = base->get_table<tbl_sight>();
    ASSERT_NE(table, nullptr);
    ASSERT_NE(base->get_table<tbl_sight_alias>(), nullptr);
    auto query = table->get_sight_query();
    std::uint32_t row = 1;
    const std::vector<std::uint32_t> poi_oids = numbers("poi", "map_oid");
    std::vector<std::wstring> type_names;
    for (; query->set_row(row); ++row) {
        SCOPED_TRACE(row);
        EXPECT_NE(std::wstring(query->name()), L"");
        EXPECT_NE(std::find(poi_oids.begin(), poi_oids.end(), query->map_oid()), poi_oids.end());
        EXPECT_GE(query->map_oid_bld(), 1u);
        EXPECT_LE(query->map_oid_bld(), plan.buildings);
        EXPECT_EQ(std::wstring(query->info()).rfind(L"<sight_info>", 0), 0u);
        type_names.push_back(query->type_name());
    }
    ASSERT_GT(type_names.size(), 2u);
    EXPECT_EQ(type_names.back(), L""); // the last sight has no type
    type_names.pop_back();
    EXPECT_EQ(std::count(type_names.begin(), type_names.end(), L""), 0);
    expect_uids<tbl_sight>(row - 1);
    auto* kinds = base->get_table<tbl_plusone_type>();
    ASSERT_NE(kinds, nullptr);
    EXPECT_NE(kinds->name_of(1), L"");
}

} // namespace
