#include "search/unisearch/StructuralMatcher.h"

#include "search/unisearch/HeapOps.h"
#include "search/unisearch/PhraseSearcher.h"

#include <algorithm>

namespace UniSearch { namespace Structural { namespace Impl {

namespace {
constexpr uint32_t kChunk = 32;
constexpr uint32_t kNoBound = 0xFFFFFFFF;
} // namespace

WordMatch* WordMatchPool::Allocate()
{
    if (!free_) {
        chunks_.emplace_back(new WordMatch[kChunk]());
        WordMatch* chunk = chunks_.back().get();
        for (uint32_t i = 0; i + 1 < kChunk; ++i)
            chunk[i].next = &chunk[i + 1];
        chunk[kChunk - 1].next = nullptr;
        free_ = chunk;
    }
    WordMatch* item = free_;
    free_ = item->next;
    return item;
}

WordMatch* WordMatchPool::MakeRing()
{
    WordMatch* item = Allocate();
    item->next = item;
    return item;
}

WordMatch* WordMatchPool::InsertAfter(WordMatch* previous)
{
    WordMatch* item = Allocate();
    item->next = previous->next;
    previous->next = item;
    return item;
}

void WordMatchPool::Release(WordMatch* ring)
{
    WordMatch* second = ring->next;
    ring->next = free_;
    free_ = second;
}

StructuralMatcher::StructuralMatcher(PhraseSearchResultsImpl& results, PhraseSearchHandler& handler,
                                     PhraseSearchProgress* progress, uint32_t matchBudget)
    : wordMatches_(results.WordMatches().data()), nodeRecords_(results.NodeRecords().data()),
      W_(uint32_t(results.Entries().size())), N_(uint32_t(results.Searcher().Tree().nodes.size())),
      nodes_(MakeArrayView(results.Searcher().Tree().nodes)), handler_(handler), progress_(progress)
{
    const auto& entries = results.Entries();
    // The cheapest lists, within the budget, are merged by copying.
    std::vector<std::pair<uint32_t, Dictionary::WordSearchResult*>> pairs;
    pairs.reserve(50);
    for (const PhraseWordEntry& entry : entries) {
        for (uint32_t n = 0; n < N_ && entry.results; ++n) {
            const auto found = entry.results->find(nodes_[n].table);
            if (found != entry.results->end() && found->second && found->second->GetCount())
                pairs.push_back({found->second->GetCount(), found->second.get()});
        }
    }
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    uint64_t sum = 0;
    for (const auto& pair : pairs) {
        sum += pair.first;
        if (sum >= matchBudget)
            break;
        pair.second->UseSimpleCursor();
    }
    cursors_.reserve(size_t(W_) * N_);
    heap_.reserve(size_t(W_) * N_);
    states_.assign(N_, NodeMatchState());
    const Dictionary::Table* root = results.Searcher().Tree().root;
    for (uint32_t w = 0; w < W_; ++w) {
        const PhraseWordEntry& entry = entries[w];
        joined_.push_back(entry.joinedToPrevious);
        WordMatch* global = nullptr;
        if (root && entry.results) {
            const auto found = entry.results->find(root);
            if (found != entry.results->end() && found->second) {
                auto iterator = found->second->MakeCursor();
                global = MakeTableLevelMatch(iterator.get(), N_);
            }
        }
        for (uint32_t n = 0; n < N_; ++n) {
            MatchCursor cursor;
            cursor.word = w;
            cursor.node = n;
            cursor.tableLevel = global;
            if (entry.results) {
                const auto found = entry.results->find(nodes_[n].table);
                if (found != entry.results->end() && found->second) {
                    cursor.iterator = found->second->MakeCursor();
                    WordMatch* local = MakeTableLevelMatch(cursor.iterator.get(), n);
                    if (local && (!global || local->similarity >= global->similarity))
                        cursor.tableLevel = local;
                }
            }
            TakeCurrent(cursor);
            cursors_.push_back(cursor);
        }
    }
}

void StructuralMatcher::TakeCurrent(MatchCursor& cursor)
{
    const Dictionary::DictionaryMatch* current = cursor.iterator ? cursor.iterator->Current() : nullptr;
    cursor.record = current && current->druidBegin ? NodeRecord{current->druidBegin, current->druidEnd} : NodeRecord{0, 1};
}

WordMatch* StructuralMatcher::MakeTableLevelMatch(Dictionary::MatchIterator* iterator, uint32_t node)
{
    const Dictionary::DictionaryMatch* current = iterator ? iterator->Current() : nullptr;
    if (!current || current->druidBegin != 0)
        return nullptr;
    uint32_t best = 0;
    for (; current; current = iterator->NextInGroup())
        best = std::max(best, current->listValueA);
    iterator->NextGroup();
    WordMatch* match = pool_.MakeRing();
    *match = WordMatch{0, 0, 0, 0, best, 0, node, match};
    return match;
}

bool StructuralMatcher::HeapBefore(const MatchCursor* a, const MatchCursor* b) const
{
    return a->record.rangeEnd < b->record.rangeEnd ||
           (a->record.rangeEnd == b->record.rangeEnd && a->record.druid > b->record.druid);
}

void StructuralMatcher::SiftDown(size_t i)
{
    UniSearch::SiftDown(heap_, i, [this](const MatchCursor* a, const MatchCursor* b) { return HeapBefore(a, b); });
}

void StructuralMatcher::SiftUp(size_t i)
{
    UniSearch::SiftUp(heap_, i, [this](const MatchCursor* a, const MatchCursor* b) { return HeapBefore(a, b); });
}

uint32_t StructuralMatcher::UpdateBound(uint32_t word, uint32_t node, uint32_t limit)
{
    const MatchCursor& cursor = Cursor(word, node);
    if (cursor.tableLevel)
        return 0;
    if (cursor.record.druid != 0 && cursor.record.druid <= limit)
        limit = cursor.record.druid;
    for (uint32_t k = node + 1; k != nodes_[node].subtreeEnd && k < N_; k = nodes_[k].subtreeEnd) {
        const uint32_t v = UpdateBound(word, k, limit);
        if (v <= limit)
            limit = v;
    }
    states_[node].bound = std::max(states_[node].bound, limit);
    return limit;
}

void StructuralMatcher::Advance(MatchCursor& cursor, uint32_t bound)
{
    bool exhausted = false;
    // A bound inside the current record only arises from damaged nesting: the record is
    // then passed over like a tried one, so the join always moves on.
    if (bound == 0 || bound < cursor.record.rangeEnd)
        cursor.iterator->NextGroup();
    else if (bound == kNoBound)
        exhausted = true;
    else
        cursor.iterator->SkipTo(bound);
    if (cursor.occurrences) {
        pool_.Release(cursor.occurrences);
        cursor.occurrences = nullptr;
    }
    if (exhausted)
        cursor.record = {0, 1};
    else
        TakeCurrent(cursor);
}

bool StructuralMatcher::Run()
{
    if (N_ == 0)
        return true;
    for (uint32_t g = 0; g < N_; g = nodes_[g].subtreeEnd) {
        const uint32_t e = nodes_[g].subtreeEnd;
        for (uint32_t w = 0; w < W_; ++w) {
            for (uint32_t n = g; n < e; ++n) {
                MatchCursor& cursor = Cursor(w, n);
                if (cursor.record.druid != 0) {
                    heap_.push_back(&cursor);
                    SiftUp(heap_.size() - 1);
                }
            }
            UpdateBound(w, g, kNoBound);
        }
        while (!heap_.empty()) {
            if (Cancelled())
                return false;
            MatchCursor& top = *heap_.front();
            currentDruid_ = top.record.druid;
            currentNode_ = top.node;
            const uint32_t bound = states_[currentNode_].bound;
            if (bound <= currentDruid_) {
                if (!TryNode())
                    return false;
                Advance(top, 0);
            } else {
                Advance(top, bound);
            }
            if (top.record.druid != 0) {
                SiftDown(0);
            } else {
                heap_.front() = heap_.back();
                heap_.pop_back();
                if (!heap_.empty())
                    SiftDown(0);
            }
            UpdateBound(top.word, g, kNoBound);
        }
    }
    return true;
}

bool StructuralMatcher::TryNode()
{
    if (!(nodes_[currentNode_].options & TableOptionResult))
        return true;
    if (!MatchWord(0))
        return false;
    for (uint32_t a = currentNode_; a < N_; a = nodes_[a].parent)
        nodeRecords_[a] = nullptr;
    return true;
}

WordMatch* StructuralMatcher::Occurrences(MatchCursor& cursor)
{
    if (cursor.occurrences)
        return cursor.occurrences;
    WordMatch* last = nullptr;
    for (auto* o = cursor.iterator->Current(); o; o = cursor.iterator->NextInGroup()) {
        last = last ? pool_.InsertAfter(last) : pool_.MakeRing();
        WordMatch* next = last->next;
        *last = WordMatch{o->slaveDruid, o->matchCode, o->druidLowByte, o->druidHighByte, o->listValueA,
                          o->listValueB, cursor.node, next};
        if (!cursor.occurrences)
            cursor.occurrences = last;
    }
    return cursor.occurrences;
}

bool StructuralMatcher::MatchWord(uint32_t w)
{
    if (Cancelled())
        return false;
    if (w == W_) {
        Report();
        return true;
    }
    const uint32_t s = currentNode_;
    for (uint32_t f = s; f < N_; f = nodes_[f].parent) {
        MatchCursor& cursor = Cursor(w, f);
        NodeMatchState& state = states_[f];
        if (cursor.record.druid != 0 && cursor.record.druid <= currentDruid_) {
            nodeRecords_[f] = &cursor.record;
            WordMatch* head = Occurrences(cursor);
            WordMatch* m = head;
            do {
                if (!m)
                    break;
                if (Cancelled())
                    return false;
                WordMatch* current = m;
                m = m->next == head ? nullptr : m->next;
                if (joined_[w]) {
                    const WordMatch* previous = wordMatches_[w - 1];
                    if (current->node != previous->node || current->subRecord != previous->subRecord ||
                        current->position != previous->position + 1)
                        continue;
                }
                if (current->subRecord && state.subRecord && state.subRecord != current->subRecord)
                    continue;
                uint64_t& positions = current->subRecord ? state.subRecordPositions : state.plainPositions;
                const uint64_t bit = uint64_t(1) << (current->position & 63);
                if (positions & bit)
                    continue;
                positions |= bit;
                const uint32_t saved = state.subRecord;
                if (current->subRecord)
                    state.subRecord = current->subRecord;
                wordMatches_[w] = current;
                const bool ok = MatchWord(w + 1);
                state.subRecord = saved;
                positions &= ~bit;
                if (!ok)
                    return false;
            } while (m);
        }
        if (heap_.front() == &Cursor(w, s))
            break;
        if (!joined_[w] && cursor.tableLevel) {
            WordMatch* t = cursor.tableLevel;
            wordMatches_[w] = t;
            const bool local = t->node != N_;
            if (local)
                ++state.tableLevelWords;
            const bool ok = MatchWord(w + 1);
            if (local)
                --state.tableLevelWords;
            if (!ok)
                return false;
        }
    }
    return true;
}

void StructuralMatcher::Report()
{
    bool needsParent = false;
    for (uint32_t x = currentNode_;;) {
        const NodeMatchState& state = states_[x];
        const bool A = state.plainPositions != 0, B = state.subRecordPositions != 0, O = state.tableLevelWords != 0;
        if ((needsParent || O) && !A && !B)
            return;
        needsParent = A && (nodes_[x].options & TableOptionNeedsParent);
        const uint32_t p = nodes_[x].parent;
        if (p >= N_)
            break;
        if ((nodes_[x].options & TableOptionNoSubRecordParent) && states_[p].subRecordPositions != 0)
            return;
        x = p;
    }
    if (needsParent)
        return;
    handler_.Handle(currentNode_);
}

}}} // namespace UniSearch::Structural::Impl
