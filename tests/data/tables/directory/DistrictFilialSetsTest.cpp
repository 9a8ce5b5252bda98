#include "tests/data/tables/base/DatabaseFixture.h"

#include "data/tables/directory/district_filial_sets.h"
#include "data/tables/directory/tbl_fil.h"
#include "tools/demo_city/demo_columns.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

std::vector<std::uint32_t> members(const VortData::row_set& rows)
{
    std::vector<std::uint32_t> found;
    for (std::uint32_t row = rows.next_from(1); row != 0; row = rows.next_from(row + 1))
        found.push_back(row);
    return found;
}

} // namespace

// The small demo city (60 filials) with a district index of chosen groups.
TEST(DistrictFilialSets, KeepTheListedFilialsAndTheirOrganizations)
{
    demo_city::city_tables tables = demo_data();
    datafile_builder::index_spec index = demo_city::demo_index();
    index.groups = {{1, {2, 5, 7, 7}}, {2, {7, 5}}, {3, {4, 100000}}, {5, {}}};
    tables.add("district_to_fil", index);
    const auto base = open_database(tables);
    const VortData::tbl_fil& fil = *base->get_table<VortData::tbl_fil>();
    VortData::district_filial_sets sets(*base);
    auto orgs_of = [&](std::vector<std::uint32_t> filials) {
        std::set<std::uint32_t> orgs;
        for (std::uint32_t f : filials)
            orgs.insert(fil.org_of_fil(f));
        return std::vector<std::uint32_t>(orgs.begin(), orgs.end());
    };
    const struct
    {
        std::uint32_t district;
        bool usable;
        std::vector<std::uint32_t> filials;   // as kept: ascending, once each, within the table
    } cases[] = {
        {1, true, {2, 5, 7}},
        {2, false, {}},   // stored out of order: the index cursor serves it
        {3, true, {4}},
        {4, true, {}},    // not in the index
        {5, true, {}},    // an empty group
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.district);
        const auto kept = sets.of(c.district);
        ASSERT_EQ(kept != nullptr, c.usable);
        if (!kept)
            continue;
        EXPECT_EQ(members(kept->filials), c.filials);
        EXPECT_EQ(members(kept->orgs), orgs_of(c.filials));
        EXPECT_EQ(sets.of(c.district), kept);   // read once, then kept
    }
}

TEST(DistrictFilialSets, NoneWithoutTheIndex)
{
    demo_city::city_tables tables = demo_data();
    tables.add("district_to_fil", datafile_builder::directory());
    const auto base = open_database(tables);
    EXPECT_EQ(VortData::district_filial_sets(*base).of(1), nullptr);
}
