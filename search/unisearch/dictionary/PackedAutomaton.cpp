#include "search/unisearch/dictionary/PackedAutomaton.h"

#include <algorithm>

namespace UniSearch { namespace Dictionary { namespace Impl {

std::pair<uint32_t, uint32_t> PackedAutomaton::TransitionRange(uint32_t state) const
{
    if (state >= stateOffsets.size())
        return {0, 0};
    const uint32_t end = state + 1 < stateOffsets.size() ? stateOffsets[state + 1] : uint32_t(transitionLabels.size());
    return {stateOffsets[state], end};
}

std::pair<uint32_t, uint32_t> PackedAutomaton::FindTransitions(uint32_t state, int32_t label) const
{
    const auto range = TransitionRange(state);
    // Labels ascend in signed order, so the search compares them signed.
    const auto first = transitionLabels.begin() + range.first;
    const auto last = transitionLabels.begin() + range.second;
    const auto found = std::lower_bound(first, last, label,
                                        [](uint32_t stored, int32_t wanted) { return int32_t(stored) < wanted; });
    if (found == last || int32_t(*found) != label)
        return {range.second, range.second};
    const uint32_t at = uint32_t(found - transitionLabels.begin());
    return {at, at + 1};
}

}}} // namespace UniSearch::Dictionary::Impl
