#include "search/unisearch/dictionary/PatternBuilders.h"

#include "search/unisearch/dictionary/AutomatonBuilder.h"
#include "search/unisearch/dictionary/TextNormalizers.h"

#include <map>

namespace UniSearch { namespace Dictionary { namespace Impl {
namespace {

using Builder = AutomatonBuilder;
using State = AutomatonBuilder::State;

// Follows `text` from `from`, adding a state for every character that has no transition yet.
State* InsertString(Builder& builder, State* from, const std::wstring& text)
{
    State* state = from;
    for (wchar_t c : text) {
        Builder::Transition* next = Builder::FindTransition(state, int32_t(c));
        if (next == nullptr) {
            Builder::Handle fresh = builder.NewState();
            next = builder.AddTransition(state, int32_t(c), fresh.get());
        }
        state = next->target;
    }
    return state;
}

// Passes every state reachable from `state` through the register, targets first.
void Minimise(Builder& builder, State* state)
{
    if (state->visited)
        return;
    state->visited = true;
    for (std::size_t i = 0; i < state->transitions.size(); ++i) {
        Builder::Transition* transition = state->transitions[i];
        if (!builder.IsFollowed(transition->label))
            continue;
        Minimise(builder, transition->target);
        builder.Retarget(transition, builder.ReplaceOrRegister(transition->target));
    }
}

// The composition of a linear word automaton with the transliteration tables.
class Composer
{
public:
    Composer(Builder& builder, const PackedAutomaton& sources, const PackedAutomaton& alternatives, uint32_t root)
        : builder_(builder), sources_(sources), alternatives_(alternatives), root_(root)
    {
    }

    // The composed start of the word spelled by `chain` (its states from start to final), or the
    // end state when nothing came of it. Images are made from the last state to the first, so
    // each needs only images made before it.
    State* Compose(const std::vector<State*>& chain)
    {
        images_.clear();
        images_.resize(chain.size());
        for (std::size_t k = chain.size(); k-- > 0;) {
            chain[k]->work = uint32_t(k + 1);
            ComposeState(chain, k);
        }
        State* start = images_.front().get();
        return start->transitions.empty() ? builder_.EndState() : start;
    }

private:
    State* ImageOf(const State* state) const { return images_[state->work - 1].get(); }

    void ComposeState(const std::vector<State*>& chain, std::size_t k)
    {
        State* s = chain[k];
        images_[k] = builder_.NewState();
        bool final = false;
        for (Builder::Transition* transition : s->transitions) {
            if (transition->label == 0) {
                final = true;
            } else if (transition->label < 0) {
                builder_.AddTransition(images_[k].get(), transition->label, transition->target);
                final = true;
            } else {
                State* image = ImageOf(transition->target);
                if (image != builder_.EndState())
                    image = builder_.ReplaceOrRegister(image);
                builder_.AddTransition(images_[k].get(), transition->label, image);
            }
        }
        if (final)
            builder_.AddTransition(images_[k].get(), TransliteratedEndLabel, builder_.EndState());
        ApplyRules(images_[k].get(), s, root_);
    }

    // Follows the word from `s` along the sources from `a`; where a whole source is spelled, the
    // image `current` gains its alternatives, continued by the image of the word after it.
    void ApplyRules(State* current, State* s, uint32_t a)
    {
        for (Builder::Transition* transition : s->transitions) {
            if (transition->label <= 0)
                continue;
            const auto found = sources_.FindTransitions(a, transition->label);
            if (found.first != found.second)
                ApplyRules(current, transition->target, sources_.transitionTargets[found.first]);
        }
        const auto range = sources_.TransitionRange(a);
        if (range.first == range.second || sources_.transitionLabels[range.first] != 0)
            return;
        State* after = ImageOf(s);
        if (after->transitions.empty())
            return;
        memo_.clear();
        memo_.resize(alternatives_.StateCount());
        State* copy = CopyAlternatives(sources_.transitionTargets[range.first], after);
        builder_.Union(current, copy);
        memo_.clear();
    }

    State* CopyAlternatives(uint32_t b, State* after)
    {
        if (b >= memo_.size())
            return builder_.EndState();
        if (memo_[b].get() != nullptr)
            return memo_[b].get();
        Builder::Handle copy = builder_.NewState();
        const auto range = alternatives_.TransitionRange(b);
        bool ends = false;
        for (uint32_t t = range.first; t < range.second; ++t) {
            const int32_t label = int32_t(alternatives_.transitionLabels[t]);
            if (label == 0) {
                ends = true;
                continue;
            }
            State* target = CopyAlternatives(alternatives_.transitionTargets[t], after);
            builder_.AddTransition(copy.get(), label, target);
        }
        if (ends)
            builder_.Union(copy.get(), after);
        State* kept = builder_.ReplaceOrRegister(copy.get());
        memo_[b] = Builder::Handle(builder_, kept);
        return kept;
    }

    Builder& builder_;
    const PackedAutomaton& sources_;
    const PackedAutomaton& alternatives_;
    const uint32_t root_;
    std::vector<Builder::Handle> images_;
    std::vector<Builder::Handle> memo_;
};

} // namespace

TranslitPatternBuilder::TranslitPatternBuilder()
{
    Compile({});
}

TranslitPatternBuilder::TranslitPatternBuilder(const uint8_t* section, uint32_t size, uint32_t table)
{
    std::vector<std::pair<std::wstring, std::wstring>> pairs;
    if (table != 0) {
        const uint64_t one_way = ReadRuleWord(section, size, table);
        const uint64_t two_way = ReadRuleWord(section, size, uint64_t(table) + 4);
        const auto rules = ReadRulePairs(section, size, uint64_t(table) + 8, one_way + two_way);
        for (std::size_t i = 0; i < rules.size(); ++i) {
            pairs.push_back(rules[i]);
            if (i >= one_way)
                pairs.emplace_back(rules[i].second, rules[i].first);
        }
    }
    Compile(pairs);
}

void TranslitPatternBuilder::Compile(const std::vector<std::pair<std::wstring, std::wstring>>& pairs)
{
    Builder source_builder(Builder::Use::RuleTable);
    Builder alternative_builder(Builder::Use::SearchPattern);
    Builder::Handle start = source_builder.NewState();
    // The alternatives' start of each source, in the order sources first appear.
    std::map<std::wstring, std::size_t> starts_of;
    std::vector<std::pair<State*, Builder::Handle>> starts;
    for (const auto& pair : pairs) {
        if (pair.first.empty())
            continue;
        State* end_of_source = InsertString(source_builder, start.get(), pair.first);
        auto known = starts_of.find(pair.first);
        if (known == starts_of.end()) {
            known = starts_of.emplace(pair.first, starts.size()).first;
            starts.emplace_back(end_of_source, alternative_builder.NewState());
        }
        State* alternative = starts[known->second].second.get();
        State* end_of_target = InsertString(alternative_builder, alternative, pair.second);
        alternative_builder.AddTransition(end_of_target, 0, alternative_builder.EndState());
    }
    for (auto& entry : starts) {
        Minimise(alternative_builder, entry.second.get());
        alternative_builder.ReplaceOrRegister(entry.second.get());
    }
    alternatives = alternative_builder.Pack();
    for (auto& entry : starts) {
        Builder::Handle leaf = source_builder.NewLeaf(entry.second.get()->number);
        source_builder.AddTransition(entry.first, 0, leaf.get());
    }
    sources = source_builder.Pack();
    root = start.get()->number;
}

void TranslitPatternBuilder::BuildPattern(Pattern& pattern, const std::wstring& word, int mode) const
{
    Builder builder(Builder::Use::SearchPattern);
    // The word from its last character to its first; `chain` keeps its states in word order.
    std::vector<Builder::Handle> chain_handles;
    Builder::Handle current = builder.NewState();
    builder.AddTransition(current.get(), 0, builder.EndState());
    for (std::size_t i = word.size(); i-- > 0;) {
        State* next = builder.ReplaceOrRegister(current.get());
        chain_handles.emplace_back(builder, next);
        current = builder.NewState();
        builder.AddTransition(current.get(), int32_t(word[i]), next);
    }
    chain_handles.emplace_back(builder, builder.ReplaceOrRegister(current.get()));
    current = Builder::Handle();
    std::vector<State*> chain;
    for (auto it = chain_handles.rbegin(); it != chain_handles.rend(); ++it)
        chain.push_back(it->get());

    Builder::Handle chosen(builder, chain.front());
    if (mode == 1 && alternatives.StateCount() > 0 && chain.front() != builder.EndState()) {
        Composer composer(builder, sources, alternatives, root);
        State* composed = composer.Compose(chain);
        if (composed != builder.EndState()) {
            Builder::Handle held(builder, composed);
            builder.Union(composed, chain.front());
            chosen = Builder::Handle(builder, builder.ReplaceOrRegister(held.get()));
        }
    }
    chain.clear();
    chain_handles.clear();

    State* start = chosen.get();
    if (start->transitions.empty()) {
        pattern = Pattern();
        return;
    }
    pattern.automaton = builder.Pack();
    pattern.root = start->number;
}

}}} // namespace UniSearch::Dictionary::Impl
