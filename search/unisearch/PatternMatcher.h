#pragma once

#include "search/unisearch/DictTables.h"

#include <vector>

namespace UniSearch { namespace Dictionary { namespace Impl {

// The label of an alternative word end.
constexpr int32_t AlternativeEndLabel = int32_t(0x80000001u);

// The spellings a query word may stand for, as a small automaton. Edges of a state are sorted
// by label as signed values, so end edges (0 and the alternative end) come first; they lead to
// the pseudo-state equal to the number of states.
struct TranslitPattern
{
    std::vector<uint32_t> firstEdges;
    std::vector<uint32_t> targets;
    std::vector<int32_t> labels;
    uint32_t start = 0;
};

// A cost with its flags, compared cost first.
struct MatchCost
{
    uint32_t cost;
    uint32_t flags;
    friend bool operator<(const MatchCost& a, const MatchCost& b)
    {
        return a.cost < b.cost || (a.cost == b.cost && a.flags < b.flags);
    }
};

// The cost parameters of one search with its budget.
struct CostLimits
{
    const WordSearchParams* params;
    uint32_t budget;

    // The cost of one edit at dictionary position `d`.
    MatchCost EditCostAt(uint32_t d) const;
};

// Weighted edit distance between dictionary prefixes and a query pattern, one level per
// dictionary character. Used by one search.
class PatternMatcher
{
public:
    PatternMatcher(const CostLimits& limits, const TranslitPattern& pattern, uint32_t stateCount);

    void PushLevel(int32_t label);
    void Advance();
    void Close();
    void Step(int32_t label)
    {
        PushLevel(label);
        Advance();
        Close();
    }
    bool IsAlive() const { return levels_.back().best < limit_; }
    void PopLevel();
    // The cost of ending the pattern at the newest level.
    MatchCost Final() const { return levels_.back().final; }
    size_t Depth() const { return levels_.size(); }
    const CostLimits& Limits() const { return limits_; }

private:
    struct ActiveState
    {
        uint32_t cost;
        uint32_t flags;
        uint32_t state;
    };
    struct MatchLevel
    {
        MatchCost best;
        MatchCost final;
        uint32_t first_active;
        int32_t label;
    };
    struct EdgeRange
    {
        uint32_t begin;
        uint32_t end;
    };

    EdgeRange EdgesOf(uint32_t state) const;
    EdgeRange LabelRange(uint32_t state, int32_t label) const;
    // Position of the state in the active list; -1 for the pseudo-state.
    int64_t AddState(MatchCost pair, uint32_t state);
    bool Below(MatchCost pair) const { return pair < limit_; }
    MatchCost Plus(const ActiveState& a, MatchCost edit) const
    {
        return {a.cost + edit.cost, a.flags | edit.flags};
    }

    std::vector<ActiveState> active_;
    std::vector<MatchLevel> levels_;
    MatchCost limit_;
    CostLimits limits_;
    const TranslitPattern* pattern_;
    std::vector<int32_t> index_;
    std::vector<size_t> redo_;
    ActiveState template_;
    uint32_t stateCount_;
};

}}} // namespace UniSearch::Dictionary::Impl
