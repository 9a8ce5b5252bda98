#include "search/unisearch/dictionary/AutomatonBuilder.h"

#include <algorithm>

namespace UniSearch { namespace Dictionary { namespace Impl {
namespace {

void HashCombine(std::size_t& seed, std::size_t value)
{
    seed ^= value + 0x9e3779b9 + (seed << 6) + (seed >> 2);
}

bool LabelBelow(const AutomatonBuilder::Transition* transition, int32_t label)
{
    return transition->label < label;
}

} // namespace

template <typename T>
T* AutomatonBuilder::Pool<T>::Take()
{
    if (!free_.empty()) {
        T* object = free_.back();
        free_.pop_back();
        return object;
    }
    if (used_ == 256) {
        blocks_.push_back(std::unique_ptr<T[]>(new T[256]));
        used_ = 0;
    }
    return &blocks_.back()[used_++];
}

AutomatonBuilder::Handle::Handle(AutomatonBuilder& builder, State* state)
    : builder_(&builder), reference_(new Reference)
{
    Link(reference_.get(), state);
}

AutomatonBuilder::Handle& AutomatonBuilder::Handle::operator=(Handle&& other) noexcept
{
    if (this != &other) {
        Handle dropped(std::move(*this));
        builder_ = other.builder_;
        reference_ = std::move(other.reference_);
    }
    return *this;
}

AutomatonBuilder::Handle::~Handle()
{
    if (!reference_ || reference_->target == nullptr)
        return;
    State* target = reference_->target;
    Unlink(reference_.get());
    builder_->Collect(target);
}

AutomatonBuilder::AutomatonBuilder(Use use)
    : use_(use), register_(256, StateHash{this}, StateEqual())
{
    end_.alive = true;
}

AutomatonBuilder::~AutomatonBuilder() = default;

void AutomatonBuilder::Link(Reference* reference, State* target)
{
    reference->target = target;
    reference->prev = nullptr;
    reference->next = target->references;
    if (target->references != nullptr)
        target->references->prev = reference;
    target->references = reference;
}

void AutomatonBuilder::Unlink(Reference* reference)
{
    State* target = reference->target;
    if (target == nullptr)
        return;
    if (reference->prev != nullptr)
        reference->prev->next = reference->next;
    else
        target->references = reference->next;
    if (reference->next != nullptr)
        reference->next->prev = reference->prev;
    reference->target = nullptr;
    reference->prev = reference->next = nullptr;
}

AutomatonBuilder::State* AutomatonBuilder::Allocate()
{
    State* state = states_.Take();
    state->transitions.clear();
    state->references = nullptr;
    state->number = state->work = 0;
    state->alive = true;
    state->listed = state->registered = state->visited = false;
    state->previous = state->following = nullptr;
    return state;
}

AutomatonBuilder::Handle AutomatonBuilder::NewState()
{
    State* state = Allocate();
    state->listed = true;
    state->previous = tail_;
    if (tail_ != nullptr)
        tail_->following = state;
    else
        head_ = state;
    tail_ = state;
    ++count_;
    return Handle(*this, state);
}

AutomatonBuilder::Handle AutomatonBuilder::NewLeaf(uint32_t number)
{
    State* state = Allocate();
    state->number = number;
    return Handle(*this, state);
}

AutomatonBuilder::Transition* AutomatonBuilder::FindTransition(const State* from, int32_t label)
{
    const auto found = std::lower_bound(from->transitions.begin(), from->transitions.end(), label, LabelBelow);
    return found != from->transitions.end() && (*found)->label == label ? *found : nullptr;
}

AutomatonBuilder::Transition* AutomatonBuilder::AddTransition(State* from, int32_t label, State* target)
{
    const auto at = std::lower_bound(from->transitions.begin(), from->transitions.end(), label, LabelBelow);
    if (at != from->transitions.end() && (*at)->label == label)
        return *at;
    Transition* transition = transitions_.Take();
    transition->label = label;
    transition->target = nullptr;
    from->transitions.insert(at, transition);
    Link(transition, target);
    return transition;
}

void AutomatonBuilder::Retarget(Reference* reference, State* target)
{
    State* old = reference->target;
    if (old == target)
        return;
    // The new target is linked first: it may be reachable only through the old one.
    Unlink(reference);
    Link(reference, target);
    if (old != nullptr)
        Collect(old);
}

void AutomatonBuilder::Collect(State* state)
{
    // A work list instead of recursion: a long chain of states goes without a deep stack.
    std::vector<State*> pending{state};
    while (!pending.empty()) {
        State* dead = pending.back();
        pending.pop_back();
        if (dead == &end_ || !dead->alive || dead->references != nullptr)
            continue;
        Unregister(dead);
        if (dead->listed) {
            (dead->previous != nullptr ? dead->previous->following : head_) = dead->following;
            (dead->following != nullptr ? dead->following->previous : tail_) = dead->previous;
            --count_;
        }
        for (Transition* transition : dead->transitions) {
            State* target = transition->target;
            Unlink(transition);
            transitions_.Give(transition);
            if (target->references == nullptr)
                pending.push_back(target);
        }
        dead->transitions.clear();
        dead->alive = false;
        states_.Give(dead);
    }
}

void AutomatonBuilder::Unregister(State* state)
{
    if (!state->registered)
        return;
    register_.erase(state);
    state->registered = false;
}

std::size_t AutomatonBuilder::StateHash::operator()(const State* state) const
{
    std::size_t seed = 0;
    for (const Transition* transition : state->transitions) {
        HashCombine(seed, std::size_t(uint32_t(transition->label)));
        if (builder->IsFollowed(transition->label))
            HashCombine(seed, std::size_t(reinterpret_cast<std::uintptr_t>(transition->target)));
    }
    return seed;
}

bool AutomatonBuilder::StateEqual::operator()(const State* a, const State* b) const
{
    if (a->transitions.size() != b->transitions.size())
        return false;
    for (std::size_t i = 0; i < a->transitions.size(); ++i)
        if (a->transitions[i]->label != b->transitions[i]->label ||
            a->transitions[i]->target != b->transitions[i]->target)
            return false;
    return true;
}

AutomatonBuilder::State* AutomatonBuilder::ReplaceOrRegister(State* state)
{
    const auto found = register_.find(state);
    if (found == register_.end()) {
        register_.insert(state);
        state->registered = true;
        return state;
    }
    State* kept = *found;
    if (kept == state)
        return state;
    while (state->references != nullptr) {
        Reference* reference = state->references;
        Unlink(reference);
        Link(reference, kept);
    }
    Collect(state);
    return kept;
}

void AutomatonBuilder::Union(State* a, State* b)
{
    Unregister(a);
    ++unionDepth_;
    try {
        UnionStep(a, b);
    } catch (...) {
        if (--unionDepth_ == 0)
            memo_.clear();
        throw;
    }
    if (--unionDepth_ == 0)
        memo_.clear();
}

void AutomatonBuilder::UnionStep(State* a, State* b)
{
    // The handles keep b's targets alive while a changes.
    std::vector<std::pair<int32_t, Handle>> theirs;
    theirs.reserve(b->transitions.size());
    for (const Transition* transition : b->transitions)
        theirs.emplace_back(transition->label, Handle(*this, transition->target));

    for (auto& entry : theirs) {
        const int32_t label = entry.first;
        State* t = entry.second.get();
        Transition* x = FindTransition(a, label);
        if (x == nullptr) {
            AddTransition(a, label, t);
            continue;
        }
        State* u = x->target;
        if (u == t)
            continue;
        const auto key = std::make_pair(t, u);
        const auto known = memo_.find(key);
        if (known != memo_.end()) {
            Retarget(x, known->second);
            continue;
        }
        memo_[key] = u;
        Handle keep_u(*this, u);
        Unlink(x);
        State* v = u;
        Handle keep_v;
        if (u->references != keep_u.reference() || u->references->next != nullptr) {
            keep_v = NewState();
            v = keep_v.get();
            for (const Transition* transition : u->transitions)
                AddTransition(v, transition->label, transition->target);
        } else {
            Unregister(u);
        }
        Link(x, v);
        keep_u = Handle();
        UnionStep(v, t);
        memo_[key] = ReplaceOrRegister(v);
    }
}

void AutomatonBuilder::Number()
{
    for (State* state = head_; state != nullptr; state = state->following)
        state->visited = false;
    std::vector<State*> finished;
    finished.reserve(count_);
    std::vector<std::pair<State*, std::size_t>> stack;
    for (State* root = head_; root != nullptr; root = root->following) {
        if (root->visited)
            continue;
        root->visited = true;
        stack.emplace_back(root, root->transitions.size());
        while (!stack.empty()) {
            auto& top = stack.back();
            // Targets are walked in descending label order.
            if (top.second == 0) {
                finished.push_back(top.first);
                stack.pop_back();
                continue;
            }
            const Transition* transition = top.first->transitions[--top.second];
            State* target = transition->target;
            if (IsFollowed(transition->label) && target->listed && !target->visited) {
                target->visited = true;
                stack.emplace_back(target, target->transitions.size());
            }
        }
    }
    // Each finished walk moved its state to the front: the list is the reverse finishing order.
    head_ = tail_ = nullptr;
    uint32_t number = 0;
    for (auto it = finished.rbegin(); it != finished.rend(); ++it) {
        State* state = *it;
        state->number = number++;
        state->previous = tail_;
        state->following = nullptr;
        (tail_ != nullptr ? tail_->following : head_) = state;
        tail_ = state;
    }
    end_.number = count_;
}

PackedAutomaton AutomatonBuilder::Pack()
{
    Number();
    PackedAutomaton packed;
    std::size_t transitions = 0;
    for (const State* state = head_; state != nullptr; state = state->following)
        transitions += state->transitions.size();
    packed.stateOffsets.reserve(count_);
    packed.transitionTargets.reserve(transitions);
    packed.transitionLabels.reserve(transitions);
    for (const State* state = head_; state != nullptr; state = state->following) {
        packed.stateOffsets.push_back(uint32_t(packed.transitionTargets.size()));
        for (const Transition* transition : state->transitions) {
            packed.transitionTargets.push_back(transition->target->number);
            packed.transitionLabels.push_back(uint32_t(transition->label));
        }
    }
    return packed;
}

}}} // namespace UniSearch::Dictionary::Impl
