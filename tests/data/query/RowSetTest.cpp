#include "data/query/row_set.h"

#include <gtest/gtest.h>

#include <vector>

using VortData::row_set;

// Dense sets are held as bits and sparse ones as a list: both must answer alike, also at the
// edges of a 64-row word.
TEST(RowSet, MembershipAndForwardSeeks)
{
    const struct
    {
        const char* what;
        std::vector<std::uint32_t> rows;
    } sets[] = {
        {"empty", {}},
        {"dense", {3, 4, 5, 63, 64, 65, 66, 127, 128, 130}},
        {"sparse", {1, 1000, 70000, 4000000000u}},
        {"one row", {4294967295u}},
        {"with 0 and repeats", {0, 2, 2, 9, 9, 9}},
    };
    for (const auto& s : sets) {
        SCOPED_TRACE(s.what);
        const row_set set(s.rows);
        std::vector<std::uint32_t> unique;
        for (std::uint32_t row : s.rows)
            if (row != 0 && (unique.empty() || unique.back() != row))
                unique.push_back(row);
        EXPECT_EQ(set.size(), unique.size());
        EXPECT_EQ(set.empty(), unique.empty());
        std::vector<std::uint32_t> probes = {0, 1, 2, 62, 63, 64, 129, 131, 999, 1001, 4294967295u};
        for (std::uint32_t row : unique) {
            probes.push_back(row - 1);
            probes.push_back(row);
            probes.push_back(row + 1);
        }
        for (std::uint32_t probe : probes) {
            SCOPED_TRACE(probe);
            std::uint32_t next = 0;
            for (std::uint32_t row : unique)
                if (row >= probe) {
                    next = row;
                    break;
                }
            EXPECT_EQ(set.next_from(probe), next);
            EXPECT_EQ(set.contains(probe), next == probe && probe != 0);
        }
    }
}
