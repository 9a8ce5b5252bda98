#pragma once

#include "search/unisearch/Structural.h"

#include <cstdint>
#include <vector>

namespace UniSearch {
namespace Structural {

// The order of hits in a result list: -1 when `a` goes first, 1 when `b` does, 0 when they are
// equivalent. Higher quality (rankPrimary) first; at equal quality the higher relevance
// (rankSecondary) first while neither hit is an alternative end (flag 8), or when only `b` is one
// and has no record; otherwise a score of exact form (flag 2 clear) 0.15, no alternative end 0.25
// and relevance 0.6 decides.
int SearchHitOrder(const SearchHit& a, const SearchHit& b);
// SearchHitOrder(a, b) is -1.
bool SearchHitLess(const SearchHit& a, const SearchHit& b);

// Quality, relevance and flags of the best hit of a list.
struct BestHit
{
    std::uint32_t quality;
    std::uint32_t relevance;
    std::int32_t flags; // -1 for an empty list
};
// The hit of highest quality; at equal quality the one whose flags 2, 4 and 8 make the smaller
// number; the earlier one on a full tie. (0, 0, -1) for an empty list.
BestHit BestSearchHit(const std::vector<SearchHit>& hits);

} // namespace Structural
} // namespace UniSearch
