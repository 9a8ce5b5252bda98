#include "search/unisearch/Suggestor.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace UniSearch { namespace Dictionary { namespace Impl {

namespace {

constexpr uint32_t kStateRecord = 8;
constexpr int32_t kAlternativeEndSymbol = AlternativeEndLabel;

// The match state a walk carries: the pattern matcher, or the position in a digit word.
class PatternWalk
{
public:
    explicit PatternWalk(PatternMatcher& matcher) : matcher_(matcher) {}
    MatchCost Final(MatchCost) const { return matcher_.Final(); }
    bool Enter(int32_t symbol)
    {
        if (!matcher_.IsAlive())
            return false;
        matcher_.Step(symbol);
        return true;
    }
    void Leave() { matcher_.PopLevel(); }

private:
    PatternMatcher& matcher_;
};

class ExactWalk
{
public:
    explicit ExactWalk(ExactRequest& request) : request_(request) {}
    MatchCost Final(MatchCost limit) const
    {
        if (request_.position == request_.n && request_.matching)
            return {0, 0};
        if (request_.position > request_.n)
            return {request_.limits.params->completion_penalty, HitCompletion};
        return limit;
    }
    bool Enter(int32_t symbol)
    {
        if (!request_.matching)
            return false;
        ExactRequest& r = request_;
        if (r.position < r.n)
            r.matching = int32_t(r.word[r.position]) == symbol;
        else if (r.position == r.n)
            r.matching = r.digitCompletion || symbol < '0' || symbol > '9';
        else
            r.matching = true;
        if (r.matching)
            ++r.position;
        entered_.push_back(r.matching);
        return true;
    }
    void Leave()
    {
        if (entered_.back())
            --request_.position;
        entered_.pop_back();
        request_.matching = true;
    }

private:
    ExactRequest& request_;
    std::vector<uint8_t> entered_;
};

} // namespace

template <class Transition>
class SuggestorImpl : public DictionarySearcher::Suggestor
{
public:
    SuggestorImpl(const Binary::SectionView& view, uint32_t symbols, uint32_t states, uint32_t root)
        : view_(view), symbols_(symbols), states_(states), count_(view.U32(states)), root_(root)
    {
    }

    void Validate() const;
    std::wstring GetWord(uint32_t number) const override;
    uint32_t GetWordLength(uint32_t number) const override { return uint32_t(GetWord(number).size()); }
    void SearchPattern(PatternMatcher& matcher, WordHitCollector& collector, int mode) const override
    {
        PatternWalk walk(matcher);
        Walk(walk, collector, mode, matcher.Limits());
    }
    void SearchExact(ExactRequest& request, WordHitCollector& collector, int mode) const override
    {
        ExactWalk walk(request);
        Walk(walk, collector, mode, request.limits);
    }

private:
    const uint8_t* Record(uint32_t state) const { return view_.data + states_ + 4 + size_t(state) * kStateRecord; }
    const uint8_t* Transitions(uint32_t state) const
    {
        const uint8_t* record = Record(state);
        return record + Binary::LoadI32(record);
    }
    uint32_t Words(uint32_t state) const { return Binary::LoadU32(Record(state) + 4); }
    int32_t Symbol(const uint8_t* transition) const
    {
        const int32_t label = Transition::Label(transition);
        if (!symbols_)
            return label;
        const uint32_t count = view_.U32(symbols_);
        if (label < 1 || uint32_t(label) > count)
            return 0;
        return Binary::LoadI32(view_.data + symbols_ + 4 * size_t(label));
    }

    template <class WalkState>
    void Walk(WalkState& walk, WordHitCollector& collector, int mode, const CostLimits& limits) const;
    // The first character transition of a state: the end transitions come before it.
    const uint8_t* FirstCharacter(uint32_t state) const
    {
        const uint8_t* t = Transitions(state);
        const uint8_t* end = Transitions(state + 1);
        while (t < end && Symbol(t) <= 0)
            t += Transition::Size;
        return t;
    }
    template <class WalkState>
    struct Visit;

    Binary::SectionView view_;
    uint32_t symbols_;
    uint32_t states_;
    uint32_t count_;
    uint32_t root_;
};

template <class Transition>
template <class WalkState>
struct SuggestorImpl<Transition>::Visit
{
    const SuggestorImpl& automaton;
    WalkState& walk;
    WordHitCollector& collector;
    int mode;
    const CostLimits& limits;
    MatchCost limit;
    uint32_t completionLimit;
    uint32_t counter;

    void operator()(uint32_t state, MatchCost carry, bool completing)
    {
        const MatchCost F = walk.Final(limit);
        MatchCost R = F, C = carry;
        if (completing) {
            R = carry;
        } else if (mode == 1) {
            R = std::min(F, carry);
            C = std::min(carry, MatchCost{F.cost + limits.params->completion_penalty, F.flags | HitCompletion});
        } else if (mode == 2) {
            R = {F.cost + limits.params->variant_penalty, F.flags | HitOtherForm};
        }
        const uint8_t* t = automaton.Transitions(state);
        const uint8_t* end = automaton.Transitions(state + 1);
        for (; t < end; t += Transition::Size) {
            const int32_t symbol = automaton.Symbol(t);
            if (symbol > 0)
                break;
            MatchCost candidate = R;
            if (symbol == kAlternativeEndSymbol) {
                candidate.cost += limits.params->alternative_end_penalty;
                candidate.flags |= HitAlternativeEnd;
            }
            if (candidate < limit && (!(candidate.flags & HitCompletion) || candidate.cost < completionLimit))
                collector.AddWord(counter, candidate.cost, candidate.flags);
            ++counter;
        }
        if (mode == 1)
            C = std::min(MatchCost{C.cost + limits.params->completion_step, C.flags}, limit);
        for (; t < end; t += Transition::Size) {
            const uint32_t target = Transition::Target(t);
            if (!completing && walk.Enter(automaton.Symbol(t))) {
                (*this)(target, C, false);
                walk.Leave();
            } else if (C < limit) {
                (*this)(target, C, true);
            } else {
                counter += automaton.Words(target);
            }
        }
    }
};

template <class Transition>
template <class WalkState>
void SuggestorImpl<Transition>::Walk(WalkState& walk, WordHitCollector& collector, int mode,
                                     const CostLimits& limits) const
{
    if (count_ == 0 || !limits.params)
        return;
    const MatchCost limit{limits.budget, 0};
    Visit<WalkState> visit{*this, walk, collector, mode, limits, limit,
                           limits.params->completion_penalty + limits.EditCostAt(100).cost, 1};
    visit(root_, limit, false);
}

template <class Transition>
std::wstring SuggestorImpl<Transition>::GetWord(uint32_t number) const
{
    std::wstring word;
    if (number == 0 || count_ == 0 || number > Words(root_))
        return word;
    uint32_t r = number, state = root_;
    for (;;) {
        const uint8_t* t = Transitions(state);
        const uint8_t* end = Transitions(state + 1);
        bool descended = false;
        bool ends = true;
        for (; t < end; t += Transition::Size) {
            const int32_t symbol = Symbol(t);
            if (ends && symbol <= 0) {
                if (--r == 0) {
                    if (symbol == kAlternativeEndSymbol)
                        word.push_back(wchar_t(kAlternativeEndSymbol));
                    return word;
                }
                continue;
            }
            ends = false;
            const uint32_t target = Transition::Target(t);
            if (Words(target) >= r) {
                word.push_back(wchar_t(symbol));
                state = target;
                descended = true;
                break;
            }
            r -= Words(target);
        }
        if (!descended)
            return std::wstring();
    }
}

template <class Transition>
void SuggestorImpl<Transition>::Validate() const
{
    if (count_ == 0)
        return;
    if (!view_.Has(uint64_t(states_) + 4, (uint64_t(count_) + 1) * kStateRecord) || root_ >= count_)
        Binary::ThrowCorrupted();
    if (symbols_ && !view_.Has(symbols_, 4 + uint64_t(view_.U32(symbols_)) * 4))
        Binary::ThrowCorrupted();
    const uint8_t* sectionEnd = view_.data + view_.size;
    for (uint32_t state = 0; state < count_; ++state) {
        const int64_t begin = int64_t(states_) + 4 + int64_t(state) * kStateRecord + Binary::LoadI32(Record(state));
        const int64_t end =
            int64_t(states_) + 4 + int64_t(state + 1) * kStateRecord + Binary::LoadI32(Record(state + 1));
        if (begin < 0 || end < begin || end > int64_t(view_.size) || (end - begin) % Transition::Size != 0)
            Binary::ThrowCorrupted();
        for (const uint8_t* t = FirstCharacter(state); t < view_.data + end && t < sectionEnd; t += Transition::Size) {
            if (Transition::Target(t) >= count_)
                Binary::ThrowCorrupted();
        }
    }
    // Depth-first over the states reachable from the root: no cycles, bounded depth.
    std::vector<uint8_t> colour(count_, 0);
    std::vector<uint32_t> depth(count_, 0);
    struct Frame
    {
        uint32_t state;
        const uint8_t* next;
    };
    std::vector<Frame> stack{{root_, FirstCharacter(root_)}};
    colour[root_] = 1;
    while (!stack.empty()) {
        Frame& frame = stack.back();
        const uint8_t* end = Transitions(frame.state + 1);
        if (frame.next >= end) {
            colour[frame.state] = 2;
            const uint32_t done = depth[frame.state];
            stack.pop_back();
            if (!stack.empty())
                depth[stack.back().state] = std::max(depth[stack.back().state], done + 1);
            continue;
        }
        const uint32_t target = Transition::Target(frame.next);
        frame.next += Transition::Size;
        if (colour[target] == 1)
            Binary::ThrowCorrupted();
        if (colour[target] == 2) {
            depth[frame.state] = std::max(depth[frame.state], depth[target] + 1);
            continue;
        }
        if (stack.size() >= MaxAutomatonDepth)
            Binary::ThrowCorrupted();
        colour[target] = 1;
        stack.push_back({target, FirstCharacter(target)});
    }
    if (depth[root_] >= MaxAutomatonDepth)
        Binary::ThrowCorrupted();
}

template <class Transition>
boost::shared_ptr<DictionarySearcher::Suggestor> TryCreate(const Binary::SectionView& view, uint32_t header)
{
    if (header == 0 || !view.Has(header, 16))
        Binary::ThrowCorrupted();
    if (view.U32(header + 4) != Transition::WidthCode)
        return nullptr;
    const uint32_t symbols = view.Block(header + 8, 4);
    const uint32_t states = view.Block(header + 12, 4);
    if (states == 0)
        return nullptr;
    auto automaton = boost::make_shared<SuggestorImpl<Transition>>(view, symbols, states, view.U32(header));
    automaton->Validate();
    return automaton;
}

template boost::shared_ptr<DictionarySearcher::Suggestor>
TryCreate<Binary::TransitionData<8u, 24u>>(const Binary::SectionView&, uint32_t);
template boost::shared_ptr<DictionarySearcher::Suggestor>
TryCreate<Binary::TransitionData<16u, 16u>>(const Binary::SectionView&, uint32_t);
template boost::shared_ptr<DictionarySearcher::Suggestor>
TryCreate<Binary::TransitionData<32u, 32u>>(const Binary::SectionView&, uint32_t);

}}} // namespace UniSearch::Dictionary::Impl
