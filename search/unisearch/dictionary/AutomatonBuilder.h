#pragma once

#include "search/unisearch/dictionary/PackedAutomaton.h"

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

namespace UniSearch { namespace Dictionary { namespace Impl {

// Builds a deterministic acyclic automaton over signed labels (a character is its UTF-32 code;
// 0 and below are end markers) and packs it. States and transitions come from pools of 256;
// every transition and handle is a reference to its target, and a state left without any is
// deleted with what only it reached. A register of equivalent states shares common suffixes.
// One builder serves one construction on one thread; memory exhaustion throws std::bad_alloc.
class AutomatonBuilder
{
public:
    // Which transitions the numbering follows and the register hashes by target: in rule tables
    // every label but 0 (whose targets are leaves carrying a number), in search patterns the
    // labels above 0 (end markers lead to the end state).
    enum class Use
    {
        RuleTable,
        SearchPattern
    };

    struct State;
    struct Reference
    {
        State* target = nullptr;
        Reference* prev = nullptr;
        Reference* next = nullptr;
    };
    struct Transition : Reference
    {
        int32_t label = 0;
    };
    struct State
    {
        std::vector<Transition*> transitions;   // ascending signed labels
        Reference* references = nullptr;
        uint32_t number = 0;
        uint32_t work = 0;
        bool alive = false;
        bool listed = false;
        bool registered = false;
        bool visited = false;
        State* previous = nullptr;   // in the state list
        State* following = nullptr;
    };

    // A reference to a state held outside every state; dropping the last reference to a state
    // deletes it.
    class Handle
    {
    public:
        Handle() = default;
        Handle(AutomatonBuilder& builder, State* state);
        Handle(Handle&&) noexcept = default;
        Handle& operator=(Handle&& other) noexcept;
        ~Handle();
        State* get() const { return reference_ ? reference_->target : nullptr; }
        Reference* reference() const { return reference_.get(); }

    private:
        AutomatonBuilder* builder_ = nullptr;
        std::unique_ptr<Reference> reference_;
    };

    explicit AutomatonBuilder(Use use);
    ~AutomatonBuilder();
    AutomatonBuilder(const AutomatonBuilder&) = delete;
    AutomatonBuilder& operator=(const AutomatonBuilder&) = delete;

    // A new state at the end of the state list.
    Handle NewState();
    // A state outside the list that carries a fixed number: the target of a rule table's end
    // marker.
    Handle NewLeaf(uint32_t number);
    State* EndState() { return &end_; }
    // The state's transition under `label`, made to `target` when there is none yet (an existing
    // one keeps its target).
    Transition* AddTransition(State* from, int32_t label, State* target);
    // The transition under `label`, or null.
    static Transition* FindTransition(const State* from, int32_t label);
    // Points a transition or handle at `target`; its old target goes when left without references.
    void Retarget(Reference* reference, State* target);
    // The registered state equivalent to `state` (same labels to the same targets); `state` is
    // registered when there is none, else its references move over and it is deleted.
    State* ReplaceOrRegister(State* state);
    // Merges `b`'s transitions into `a`; a state shared with other paths is copied before it
    // changes, so no other path sees the change. `b` stays as it was.
    void Union(State* a, State* b);
    // Numbers the states in a topological order (the state whose walk ends last, the start
    // state, is 0; the end state is the count) and packs them.
    PackedAutomaton Pack();

    uint32_t StateCount() const { return count_; }
    bool IsFollowed(int32_t label) const { return use_ == Use::RuleTable ? label != 0 : label > 0; }

private:
    template <typename T>
    class Pool
    {
    public:
        T* Take();
        void Give(T* object) { free_.push_back(object); }

    private:
        std::vector<std::unique_ptr<T[]>> blocks_;
        std::size_t used_ = 256;
        std::vector<T*> free_;
    };
    struct StateHash
    {
        const AutomatonBuilder* builder;
        std::size_t operator()(const State* state) const;
    };
    struct StateEqual
    {
        bool operator()(const State* a, const State* b) const;
    };

    State* Allocate();
    static void Link(Reference* reference, State* target);
    static void Unlink(Reference* reference);
    // Deletes the state, and in turn what only it reached, when nothing refers to it.
    void Collect(State* state);
    void Unregister(State* state);
    void UnionStep(State* a, State* b);
    void Number();

    const Use use_;
    State end_;
    State* head_ = nullptr;
    State* tail_ = nullptr;
    uint32_t count_ = 0;
    Pool<State> states_;
    Pool<Transition> transitions_;
    std::unordered_set<State*, StateHash, StateEqual> register_;
    std::map<std::pair<State*, State*>, State*> memo_;
    int unionDepth_ = 0;
};

}}} // namespace UniSearch::Dictionary::Impl
