// Every uid of the demo city leads back to its own row through the search lists.
#include "tests/data/tables/base/DatabaseFixture.h"

#include "data/tables/base/table_with_uid.h"

#include <gtest/gtest.h>

#include <set>

using VortData::object_uid;
using VortData::record_ref;
using VortData::table_with_uid;

TEST(UidSearch, EveryDemoUidFindsItsRow)
{
    const auto db = open_database(demo_data());
    const auto search = table_with_uid::make_uid_to_record_ref_query(db.get());
    ASSERT_NE(search, nullptr);
    const auto& all = table_with_uid::uid_search_list_all();
    const auto& main = table_with_uid::uid_search_list_main();
    EXPECT_EQ(all.size(), 25u);
    EXPECT_EQ(main.size(), 20u);

    std::set<const void*> main_tables;
    for (const auto& entry : main)
        main_tables.insert(entry.table(db.get()));
    int tables_with_rows = 0;
    for (const auto& entry : all) {
        VortData::table_base* table = entry.table(db.get());
        auto* with_uid = dynamic_cast<table_with_uid*>(table);
        if (with_uid == nullptr || entry.index(db.get()) == nullptr)
            continue;
        SCOPED_TRACE(&entry - all.data());
        const auto uids = with_uid->get_uid_query();
        int checked = 0;
        for (std::uint32_t row = 1; checked < 5 && uids->has_uid(row); ++row, ++checked) {
            const object_uid uid = uids->uid(row);
            ASSERT_NE(uid.pk, 0u);
            // A map-layer row may share its object's uid with another table (a road and its
            // name): the first table of the list that holds it answers.
            const record_ref found = search->query_all(uid);
            ASSERT_FALSE(found.empty()) << row;
            EXPECT_EQ(dynamic_cast<table_with_uid*>(found.table)->get_uid_query()->uid(found.row), uid) << row;
            const record_ref in_main = search->query_main(uid);
            if (main_tables.count(table) != 0)
                EXPECT_FALSE(in_main.empty()) << row;
            if (!in_main.empty())
                EXPECT_EQ(main_tables.count(in_main.table), 1u) << row;
        }
        tables_with_rows += checked > 0;
    }
    EXPECT_GE(tables_with_rows, 15);
    EXPECT_TRUE(search->query_all(object_uid{0xFFFFFFFFu, 0xFFFFFFFFu}).empty());
}
