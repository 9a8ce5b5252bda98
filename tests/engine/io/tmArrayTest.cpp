#include "engine/io/tmArray.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<int> Values(const tme::tmArray<int>& a)
{
    return std::vector<int>(a.begin(), a.end());
}

const auto Less = [](int a, int b) { return a < b; };

} // namespace

TEST(tmArray, GrowsByAShareOfTheUsedCount)
{
    const struct
    {
        std::uint32_t capacity; // filled completely before one more append
        std::uint32_t grownTo;
    } cases[] = {
        {0, 6},     // 1 + 5 while the capacity is 4 or less
        {4, 10},
        {5, 11},    // 5 + 1 + the used count
        {8, 17},
        {499, 999},
        {600, 751}, // 600 + 1 + a quarter of the used count from 500 on
    };
    for (const auto& c : cases) {
        tme::tmArray<int> a;
        a.reserve(c.capacity);
        for (std::uint32_t i = 0; i < c.capacity; ++i)
            a.append(int(i));
        ASSERT_EQ(a.capacity(), c.capacity);
        a.append(-1);
        EXPECT_EQ(a.capacity(), c.grownTo) << c.capacity;
        EXPECT_EQ(a[c.capacity], -1);
        EXPECT_EQ(a[0], c.capacity ? 0 : -1);
    }
    tme::tmArray<int> exact(0);
    for (int i = 0; i < 3; ++i)
        exact.append(i);
    EXPECT_EQ(exact.capacity(), 3u);
}

TEST(tmArray, AppendingItsOwnElementWhileGrowingCopiesTheValue)
{
    tme::tmArray<std::string> a;
    for (int i = 0; i < 6; ++i)
        a.append("element number " + std::to_string(i));
    ASSERT_EQ(a.size(), a.capacity());
    a.append(a[2]);
    EXPECT_EQ(a[6], "element number 2");
}

TEST(tmArray, SortRunsOnlyWhenNotKnownSorted)
{
    tme::tmArray<int> a;
    for (int v : {5, 3, 9, 1, 7, 3, 0, 8})
        a.append(v);
    EXPECT_FALSE(a.isSorted());
    a.sort(Less);
    EXPECT_EQ(Values(a), (std::vector<int>{0, 1, 3, 3, 5, 7, 8, 9}));
    EXPECT_TRUE(a.isSorted());

    // With the flag set nothing moves, even when the order asked for differs.
    a.sort([](int x, int y) { return x > y; });
    EXPECT_EQ(Values(a), (std::vector<int>{0, 1, 3, 3, 5, 7, 8, 9}));
    // Any append clears the flag, so the next sort sorts again.
    a.append(4);
    a.sort([](int x, int y) { return x > y; });
    EXPECT_EQ(Values(a), (std::vector<int>{9, 8, 7, 5, 4, 3, 3, 1, 0}));
}

TEST(tmArray, BinarySearchFindsEquivalentElements)
{
    tme::tmArray<int> a;
    for (int v = 0; v < 100; v += 3)
        a.append(v);
    a.sort(Less);
    for (int v = 0; v < 100; ++v) {
        const std::int32_t at = a.binarySearch(v, Less);
        if (v % 3 == 0)
            EXPECT_EQ(at, v / 3) << v;
        else
            EXPECT_EQ(at, -1) << v;
    }
    EXPECT_EQ(tme::tmArray<int>().binarySearch(1, Less), -1);
}

TEST(tmArray, ClearAndEraseKeepTheRest)
{
    tme::tmArray<std::string> a;
    for (const char* s : {"a", "b", "c", "d"})
        a.append(s);
    a.erase(1);
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a[0], "a");
    EXPECT_EQ(a[1], "c");
    EXPECT_EQ(a[2], "d");
    a.clear();
    EXPECT_EQ(a.size(), 0u);
    EXPECT_EQ(a.capacity(), 0u);
    EXPECT_TRUE(a.isSorted());
}
