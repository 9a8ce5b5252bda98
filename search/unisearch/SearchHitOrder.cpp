#include "search/unisearch/SearchHitOrder.h"

namespace UniSearch {
namespace Structural {

namespace {

constexpr std::uint32_t kOtherForm = 2;
constexpr std::uint32_t kCompletion = 4;
constexpr std::uint32_t kAlternativeEnd = 8;

int Compare(double a, double b)
{
    return a > b ? -1 : a < b ? 1 : 0;
}

double Score(const SearchHit& hit)
{
    return ((hit.flags & kOtherForm) ? 0.0 : 0.15) + ((hit.flags & kAlternativeEnd) ? 0.0 : 0.25) +
           double(hit.rankSecondary) / 65536.0 * 0.6;
}

} // namespace

int SearchHitOrder(const SearchHit& a, const SearchHit& b)
{
    if (a.rankPrimary != b.rankPrimary)
        return a.rankPrimary > b.rankPrimary ? -1 : 1;
    const bool aEnd = (a.flags & kAlternativeEnd) != 0, bEnd = (b.flags & kAlternativeEnd) != 0;
    if ((!aEnd && !bEnd) || (a.record != 0 && !aEnd && b.record == 0 && bEnd))
        return Compare(a.rankSecondary, b.rankSecondary);
    return Compare(Score(a), Score(b));
}

bool SearchHitLess(const SearchHit& a, const SearchHit& b)
{
    return SearchHitOrder(a, b) == -1;
}

BestHit BestSearchHit(const std::vector<SearchHit>& hits)
{
    if (hits.empty())
        return {0, 0, -1};
    const std::uint32_t mask = kOtherForm | kCompletion | kAlternativeEnd;
    const SearchHit* best = &hits.front();
    for (const SearchHit& hit : hits)
        if (hit.rankPrimary > best->rankPrimary ||
            (hit.rankPrimary == best->rankPrimary && (hit.flags & mask) < (best->flags & mask)))
            best = &hit;
    return {best->rankPrimary, best->rankSecondary, std::int32_t(best->flags)};
}

} // namespace Structural
} // namespace UniSearch
