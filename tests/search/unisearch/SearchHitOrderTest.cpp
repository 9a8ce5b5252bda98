#include "search/unisearch/SearchHitOrder.h"

#include <gtest/gtest.h>

namespace {

using UniSearch::Structural::SearchHit;

// A hit of record, quality, relevance and flags.
SearchHit Hit(uint32_t record, uint32_t quality, uint32_t relevance, uint32_t flags)
{
    return SearchHit{record, 0, quality, relevance, 0, 0, flags};
}

} // namespace

TEST(SearchHitOrder, QualityThenRelevanceThenScore)
{
    const struct
    {
        const char* what;
        SearchHit a, b;
        int order;
    } cases[] = {
        {"higher quality first", Hit(1, 0x10000, 0, 8), Hit(2, 0xFFFF, 0x10000, 0), -1},
        {"lower quality last", Hit(1, 0x8000, 0x10000, 0), Hit(2, 0x9000, 0, 0), 1},
        {"higher relevance first", Hit(1, 0x10000, 0x9000, 2), Hit(2, 0x10000, 0x8000, 0), -1},
        {"equal relevance", Hit(1, 0x10000, 0x8000, 2), Hit(2, 0x10000, 0x8000, 0), 0},
        // a has a record and no alternative end, b neither: relevance alone decides.
        {"record against a recordless alternative end", Hit(1, 0x10000, 0x1000, 0), Hit(0, 0x10000, 0x2000, 8), 1},
        {"equal relevance, recordless alternative end", Hit(1, 0x10000, 0x2000, 0), Hit(0, 0x10000, 0x2000, 8), 0},
        // Otherwise the score: 0.15 for the exact form, 0.25 without an alternative end, 0.6 x relevance.
        {"alternative end outweighs a quarter of relevance", Hit(1, 0x10000, 0x8000, 8), Hit(2, 0x10000, 0x4000, 0), 1},
        {"but not a whole relevance", Hit(1, 0x10000, 0x10000, 8), Hit(2, 0x10000, 0x8000, 0), -1},
        {"recordless a against alternative end b", Hit(0, 0x10000, 0x1000, 0), Hit(2, 0x10000, 0x2000, 8), -1},
        {"equal scores", Hit(1, 0x10000, 0x4000, 8), Hit(2, 0x10000, 0x4000, 8), 0},
        {"other form costs 0.15", Hit(1, 0x10000, 0x4000, 8 | 2), Hit(2, 0x10000, 0x4000, 8), 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UniSearch::Structural::SearchHitOrder(c.a, c.b), c.order) << c.what;
        EXPECT_EQ(UniSearch::Structural::SearchHitLess(c.a, c.b), c.order == -1) << c.what;
    }
}

TEST(SearchHitOrder, BestHitOfAList)
{
    using UniSearch::Structural::BestSearchHit;
    const auto empty = BestSearchHit({});
    EXPECT_EQ(empty.quality, 0u);
    EXPECT_EQ(empty.relevance, 0u);
    EXPECT_EQ(empty.flags, -1);

    const auto best = BestSearchHit({Hit(1, 0x8000, 9, 0), Hit(2, 0x10000, 1, 8 | 16), Hit(3, 0x10000, 2, 4 | 16),
                                     Hit(4, 0x10000, 3, 4), Hit(5, 0x9000, 4, 0)});
    EXPECT_EQ(best.quality, 0x10000u);
    EXPECT_EQ(best.relevance, 2u); // flags 4 beat 8; flag 16 does not count, the earlier wins
    EXPECT_EQ(best.flags, 4 | 16);
}
