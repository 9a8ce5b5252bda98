#pragma once

#include "search/unisearch/Structural.h"

#include <memory>

namespace UniSearch { namespace Structural { namespace Impl {

class PhraseSearchResultsImpl;

// Allocates word matches in chunks of 32 and recycles whole rings; frees nothing before it dies.
class WordMatchPool
{
public:
    WordMatch* Allocate();
    // A ring of its own.
    WordMatch* MakeRing();
    // Inserted after `previous` in its ring.
    WordMatch* InsertAfter(WordMatch* previous);
    void Release(WordMatch* ring);

private:
    std::vector<std::unique_ptr<WordMatch[]>> chunks_;
    WordMatch* free_ = nullptr;
};

// Joins the occurrence lists of all query words over the table tree: a leapfrog join that
// reports every assignment of the words to one record and the records enclosing it.
class StructuralMatcher
{
public:
    StructuralMatcher(PhraseSearchResultsImpl& results, PhraseSearchHandler& handler, PhraseSearchProgress* progress,
                      uint32_t matchBudget);
    // False when the progress object stopped it.
    bool Run();

private:
    struct MatchCursor
    {
        boost::shared_ptr<Dictionary::MatchIterator> iterator;
        NodeRecord record = {0, 1};
        WordMatch* tableLevel = nullptr;
        WordMatch* occurrences = nullptr;
        uint32_t word = 0;
        uint32_t node = 0;
    };
    struct NodeMatchState
    {
        uint32_t bound = 0;
        uint32_t subRecord = 0;
        uint64_t plainPositions = 0;
        uint64_t subRecordPositions = 0;
        uint32_t tableLevelWords = 0;
    };

    MatchCursor& Cursor(uint32_t word, uint32_t node) { return cursors_[size_t(word) * N_ + node]; }
    bool Cancelled() { return progress_ && !progress_->ShouldContinue(); }
    bool HeapBefore(const MatchCursor* a, const MatchCursor* b) const;
    void SiftDown(size_t i);
    void SiftUp(size_t i);
    uint32_t UpdateBound(uint32_t word, uint32_t node, uint32_t limit);
    void Advance(MatchCursor& cursor, uint32_t bound);
    void TakeCurrent(MatchCursor& cursor);
    bool TryNode();
    bool MatchWord(uint32_t word);
    WordMatch* Occurrences(MatchCursor& cursor);
    WordMatch* MakeTableLevelMatch(Dictionary::MatchIterator* iterator, uint32_t node);
    void Report();

    const WordMatch** wordMatches_;
    const NodeRecord** nodeRecords_;
    uint32_t W_;
    uint32_t N_;
    ArrayView<const TableNode> nodes_;
    std::vector<MatchCursor> cursors_;
    std::vector<NodeMatchState> states_;
    std::vector<uint8_t> joined_;
    std::vector<MatchCursor*> heap_;
    PhraseSearchHandler& handler_;
    PhraseSearchProgress* progress_;
    uint32_t currentNode_ = 0;
    uint32_t currentDruid_ = 0;
    WordMatchPool pool_;
};

}}} // namespace UniSearch::Structural::Impl
