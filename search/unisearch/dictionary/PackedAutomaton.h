#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace UniSearch { namespace Dictionary { namespace Impl {

// The frozen form of an acyclic automaton over characters: per state (by number) the index of
// its first transition; per transition its target's number and its label (a signed label as its
// 32-bit pattern). A state's transitions run up to the next state's first one and ascend in
// signed label order, so end markers (0 and the negative labels) come first. Read-only.
struct PackedAutomaton
{
    std::vector<uint32_t> stateOffsets;
    std::vector<uint32_t> transitionTargets;
    std::vector<uint32_t> transitionLabels;

    uint32_t StateCount() const { return uint32_t(stateOffsets.size()); }
    // [first, end) of the state's transitions; empty for a number past the states.
    std::pair<uint32_t, uint32_t> TransitionRange(uint32_t state) const;
    // The state's transitions carrying `label` (at most one); empty when there is none.
    std::pair<uint32_t, uint32_t> FindTransitions(uint32_t state, int32_t label) const;
};

}}} // namespace UniSearch::Dictionary::Impl
