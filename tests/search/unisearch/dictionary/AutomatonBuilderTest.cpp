#include "search/unisearch/dictionary/AutomatonBuilder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using UniSearch::Dictionary::Impl::AutomatonBuilder;
using UniSearch::Dictionary::Impl::PackedAutomaton;
using State = AutomatonBuilder::State;

// The strings the packed automaton accepts from `state`, each followed by its end marker in
// brackets; markers are read as signed labels.
void Spell(const PackedAutomaton& packed, uint32_t state, const std::string& prefix, std::vector<std::string>& out)
{
    const auto range = packed.TransitionRange(state);
    for (uint32_t t = range.first; t < range.second; ++t) {
        const int32_t label = int32_t(packed.transitionLabels[t]);
        if (label <= 0)
            out.push_back(prefix + "[" + std::to_string(label) + "]");
        else
            Spell(packed, packed.transitionTargets[t], prefix + char(label), out);
    }
}

std::vector<std::string> Spelled(AutomatonBuilder& builder, const AutomatonBuilder::Handle& root)
{
    const PackedAutomaton packed = builder.Pack();
    std::vector<std::string> out;
    Spell(packed, root.get()->number, "", out);
    return out;
}

// A chain spelling `word` from `from`, ending with marker 0 at the end state.
void AddWord(AutomatonBuilder& builder, State* from, const std::string& word)
{
    State* state = from;
    for (char c : word) {
        AutomatonBuilder::Transition* next = AutomatonBuilder::FindTransition(state, c);
        if (next == nullptr) {
            AutomatonBuilder::Handle fresh = builder.NewState();
            next = builder.AddTransition(state, c, fresh.get());
        }
        state = next->target;
    }
    builder.AddTransition(state, 0, builder.EndState());
}

TEST(AutomatonBuilder, AnExistingLabelKeepsItsTarget)
{
    AutomatonBuilder builder(AutomatonBuilder::Use::SearchPattern);
    auto root = builder.NewState();
    auto first = builder.NewState();
    auto second = builder.NewState();
    builder.AddTransition(root.get(), 'a', first.get());
    EXPECT_EQ(builder.AddTransition(root.get(), 'a', second.get())->target, first.get());
}

TEST(AutomatonBuilder, EquivalentStatesAreSharedAndTheRestDeleted)
{
    AutomatonBuilder builder(AutomatonBuilder::Use::SearchPattern);
    auto root = builder.NewState();
    AddWord(builder, root.get(), "ab");
    AddWord(builder, root.get(), "cb");
    EXPECT_EQ(builder.StateCount(), 5u);
    // Bottom-up: the two "b" states, then their parents.
    State* after_a = AutomatonBuilder::FindTransition(root.get(), 'a')->target;
    State* after_c = AutomatonBuilder::FindTransition(root.get(), 'c')->target;
    State* end_a = AutomatonBuilder::FindTransition(after_a, 'b')->target;
    State* end_c = AutomatonBuilder::FindTransition(after_c, 'b')->target;
    EXPECT_EQ(builder.ReplaceOrRegister(end_a), end_a);
    EXPECT_EQ(builder.ReplaceOrRegister(end_c), end_a);
    EXPECT_EQ(builder.ReplaceOrRegister(after_a), after_a);
    EXPECT_EQ(builder.ReplaceOrRegister(after_c), after_a);
    EXPECT_EQ(builder.StateCount(), 3u) << "the copies are deleted";
    EXPECT_EQ(Spelled(builder, root), (std::vector<std::string>{"ab[0]", "cb[0]"}));
}

TEST(AutomatonBuilder, UnionCopiesAStateThatAnotherPathShares)
{
    AutomatonBuilder builder(AutomatonBuilder::Use::SearchPattern);
    auto root = builder.NewState();
    auto other_root = builder.NewState();
    AddWord(builder, root.get(), "ab");
    // A third path reaches the state after "a" too.
    State* after_a = AutomatonBuilder::FindTransition(root.get(), 'a')->target;
    builder.AddTransition(other_root.get(), 'x', after_a);
    auto extra = builder.NewState();
    AddWord(builder, extra.get(), "ac");

    builder.Union(root.get(), extra.get());
    EXPECT_EQ(Spelled(builder, root), (std::vector<std::string>{"ab[0]", "ac[0]"}));
    EXPECT_EQ(Spelled(builder, other_root), (std::vector<std::string>{"xb[0]"})) << "the third path is untouched";
    EXPECT_EQ(Spelled(builder, extra), (std::vector<std::string>{"ac[0]"}));
}

TEST(AutomatonBuilder, AStateWithoutReferencesGoesWithWhatOnlyItReached)
{
    AutomatonBuilder builder(AutomatonBuilder::Use::SearchPattern);
    auto root = builder.NewState();
    {
        auto detached = builder.NewState();
        AddWord(builder, detached.get(), "long chain of states");
        EXPECT_EQ(builder.StateCount(), 2u + 20u);
    }
    EXPECT_EQ(builder.StateCount(), 1u);
    auto target = builder.NewState();
    auto* transition = builder.AddTransition(root.get(), 'q', target.get());
    AddWord(builder, target.get(), "zz");
    target = AutomatonBuilder::Handle();
    builder.Retarget(transition, builder.EndState());
    EXPECT_EQ(builder.StateCount(), 1u);
}

TEST(AutomatonBuilder, PacksInTopologicalOrderWithMarkersFirst)
{
    AutomatonBuilder single(AutomatonBuilder::Use::SearchPattern);
    auto only = single.NewState();
    const PackedAutomaton one = single.Pack();
    EXPECT_EQ(one.stateOffsets, std::vector<uint32_t>{0});
    EXPECT_TRUE(one.transitionTargets.empty());
    EXPECT_TRUE(one.transitionLabels.empty());

    AutomatonBuilder builder(AutomatonBuilder::Use::SearchPattern);
    auto tail = builder.NewState();
    auto root = builder.NewState();
    builder.AddTransition(root.get(), 'k', tail.get());
    builder.AddTransition(tail.get(), 'm', builder.EndState());
    builder.AddTransition(tail.get(), int32_t(0x80000001u), builder.EndState());
    builder.AddTransition(tail.get(), 0, builder.EndState());
    const PackedAutomaton packed = builder.Pack();
    EXPECT_EQ(root.get()->number, 0u) << "the start state comes first";
    EXPECT_EQ(tail.get()->number, 1u);
    EXPECT_EQ(packed.transitionLabels, (std::vector<uint32_t>{'k', 0x80000001u, 0, 'm'}));
    EXPECT_EQ(packed.transitionTargets, (std::vector<uint32_t>{1, 2, 2, 2}));

    struct Case
    {
        uint32_t state;
        int32_t label;
        bool found;
    };
    for (const Case c : {Case{1, int32_t(0x80000001u), true}, Case{1, 0, true}, Case{1, 'm', true}, Case{1, 'n', false},
                         Case{1, -5, false}, Case{0, 'k', true}, Case{0, 'm', false}, Case{7, 'k', false}}) {
        const auto range = packed.FindTransitions(c.state, c.label);
        EXPECT_EQ(range.first != range.second, c.found) << c.state << " " << c.label;
        if (c.found)
            EXPECT_EQ(int32_t(packed.transitionLabels[range.first]), c.label);
    }
}

} // namespace
