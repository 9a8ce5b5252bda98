#include "system/objects/ObjectEntry.h"

#include <gtest/gtest.h>

TEST(ObjectEntry, EntriesAppendWithTheirPositionInTheIdList)
{
    QList<System::ObjectEntry> entries;
    System::MakeObjectEntries(entries, 7, {});
    EXPECT_TRUE(entries.isEmpty());
    entries.append({99, 1, 5});
    System::MakeObjectEntries(entries, 7, {30, 10, 30});
    ASSERT_EQ(entries.size(), 4);
    const int expected[][3] = {{99, 1, 5}, {30, 7, 0}, {10, 7, 1}, {30, 7, 2}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(entries[i].id, expected[i][0]) << i;
        EXPECT_EQ(entries[i].typeId, expected[i][1]) << i;
        EXPECT_EQ(entries[i].position, expected[i][2]) << i;
    }
}
