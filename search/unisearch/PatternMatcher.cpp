#include "search/unisearch/PatternMatcher.h"

#include <algorithm>

namespace UniSearch { namespace Dictionary { namespace Impl {

MatchCost CostLimits::EditCostAt(uint32_t d) const
{
    const auto& costs = params->edit_costs;
    if (costs.empty())
        return {budget, 0};
    return {d < costs.size() ? costs[d] : costs.back(), 0};
}

PatternMatcher::PatternMatcher(const CostLimits& limits, const TranslitPattern& pattern, uint32_t stateCount)
    : limit_{limits.budget, 0}, limits_(limits), pattern_(&pattern), index_(stateCount, -1),
      template_{0, 0, pattern.start}, stateCount_(stateCount)
{
    PushLevel(0);
    if (pattern.start < stateCount) {
        active_.push_back(template_);
        index_[pattern.start] = 0;
    }
    Close();
}

PatternMatcher::EdgeRange PatternMatcher::EdgesOf(uint32_t state) const
{
    if (state >= stateCount_)
        return {0, 0};
    const uint32_t edges = uint32_t(pattern_->targets.size());
    const uint32_t begin = std::min(pattern_->firstEdges[state], edges);
    const uint32_t end = state + 1 < stateCount_ ? std::min(pattern_->firstEdges[state + 1], edges) : edges;
    return {begin, std::max(begin, end)};
}

PatternMatcher::EdgeRange PatternMatcher::LabelRange(uint32_t state, int32_t label) const
{
    const EdgeRange all = EdgesOf(state);
    const auto first = pattern_->labels.begin();
    const auto lo = std::lower_bound(first + all.begin, first + all.end, label);
    const auto hi = std::upper_bound(lo, first + all.end, label);
    return {uint32_t(lo - first), uint32_t(hi - first)};
}

int64_t PatternMatcher::AddState(MatchCost pair, uint32_t state)
{
    if (state >= stateCount_)
        return -1;
    const int32_t at = index_[state];
    if (at != -1) {
        ActiveState& entry = active_[size_t(at)];
        if (pair < MatchCost{entry.cost, entry.flags}) {
            entry.cost = pair.cost;
            entry.flags = pair.flags;
        }
        return at;
    }
    index_[state] = int32_t(active_.size());
    active_.push_back({pair.cost, pair.flags, state});
    return index_[state];
}

void PatternMatcher::PushLevel(int32_t label)
{
    levels_.push_back({limit_, limit_, uint32_t(active_.size()), label});
}

void PatternMatcher::Advance()
{
    const size_t L = levels_.size();
    if (L < 2)
        return;
    const uint32_t d = uint32_t(L - 1);
    const int32_t ch = levels_[L - 1].label;
    const int32_t previous = levels_[L - 2].label;
    const MatchCost edit = limits_.EditCostAt(d);
    if (d >= 2) {
        const uint32_t from = levels_[L - 3].first_active, to = levels_[L - 2].first_active;
        for (uint32_t i = from; i < to; ++i) {
            const ActiveState a = active_[i];
            const MatchCost pair = Plus(a, edit);
            if (!Below(pair))
                continue;
            const EdgeRange first = LabelRange(a.state, ch);
            if (first.begin == first.end)
                continue;
            const EdgeRange second = LabelRange(pattern_->targets[first.begin], previous);
            if (second.begin != second.end)
                AddState(pair, pattern_->targets[second.begin]);
        }
    }
    const uint32_t from = levels_[L - 2].first_active, to = levels_[L - 1].first_active;
    for (uint32_t i = from; i < to; ++i) {
        const ActiveState a = active_[i];
        const EdgeRange match = LabelRange(a.state, ch);
        if (match.begin != match.end)
            AddState({a.cost, a.flags}, pattern_->targets[match.begin]);
        const MatchCost pair = Plus(a, edit);
        if (!Below(pair))
            continue;
        AddState(pair, a.state);
        const EdgeRange all = EdgesOf(a.state);
        for (uint32_t e = all.begin; e < all.end; ++e)
            AddState(pair, pattern_->targets[e]);
    }
}

void PatternMatcher::Close()
{
    MatchLevel& level = levels_.back();
    const MatchCost deletion = limits_.EditCostAt(uint32_t(levels_.size() - 1));
    // Deletion closure. An entry that was already expanded and gets cheaper is expanded again.
    auto expand = [&](size_t position, size_t scanned) {
        const ActiveState a = active_[position];
        const MatchCost pair = Plus(a, deletion);
        if (!Below(pair))
            return;
        const EdgeRange all = EdgesOf(a.state);
        for (uint32_t e = all.begin; e < all.end; ++e) {
            const uint32_t target = pattern_->targets[e];
            const int32_t before = target < stateCount_ ? index_[target] : -1;
            const bool lowers = before >= 0 && pair < MatchCost{active_[size_t(before)].cost, active_[size_t(before)].flags};
            AddState(pair, target);
            if (lowers && size_t(before) <= scanned && size_t(before) != position)
                redo_.push_back(size_t(before));
        }
    };
    for (size_t position = level.first_active; position < active_.size(); ++position) {
        expand(position, position);
        while (!redo_.empty()) {
            const size_t again = redo_.back();
            redo_.pop_back();
            expand(again, position);
        }
    }
    const auto& labels = pattern_->labels;
    for (size_t i = level.first_active; i < active_.size(); ++i) {
        const ActiveState& a = active_[i];
        index_[a.state] = -1;
        level.best = std::min(level.best, MatchCost{a.cost, a.flags});
        const EdgeRange all = EdgesOf(a.state);
        for (uint32_t e = all.begin; e < all.end && labels[e] <= 0; ++e) {
            MatchCost end{a.cost, a.flags};
            if (labels[e] == AlternativeEndLabel) {
                end.cost += limits_.params->alternative_end_penalty;
                end.flags |= 8;
            }
            level.final = std::min(level.final, end);
        }
    }
}

void PatternMatcher::PopLevel()
{
    if (levels_.size() <= 1)
        return;
    active_.resize(levels_.back().first_active);
    levels_.pop_back();
}

}}} // namespace UniSearch::Dictionary::Impl
