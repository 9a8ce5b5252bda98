#pragma once

#include "search/unisearch/DictTables.h"
#include "search/unisearch/WordSearchResults.h"

#include <boost/shared_ptr.hpp>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace LangService {
class LangServiceOp;
}

namespace UniSearch {

namespace Utilities {
class PhraseSplitter;
}
namespace Dictionary {
class WordSearcher;
}

namespace Structural {

// How a table takes part in a phrase search.
enum TableOption : int {
    TableOptionResult = 1,       // its rows are results
    TableOptionNeedsParent = 2,  // a row hit with plain words needs words in an enclosing row too
    TableOptionNoSubRecordParent = 4 // no hit when the enclosing row holds sub-record words
};
using TableOptionMap = std::map<const Dictionary::Table*, uint32_t>;

struct LegacySearchParams
{
    uint32_t flags;       // word search flags
    uint32_t limit;       // most hits kept, 0 = no bound
    uint32_t matchBudget; // records within which the cheapest word lists are merged by copying
};

// A range of elements: the first (null when empty), the count, and a word kept 0.
template <class T>
struct ArrayView
{
    T* first;
    uint32_t count;
    uint32_t reserved;

    T& operator[](size_t i) const { return first[i]; }
};

template <class T>
ArrayView<T> MakeArrayView(std::vector<T>& v)
{
    return {v.empty() ? nullptr : v.data(), uint32_t(v.size()), 0};
}
template <class T>
ArrayView<const T> MakeArrayView(const std::vector<T>& v)
{
    return {v.empty() ? nullptr : v.data(), uint32_t(v.size()), 0};
}

// One table of the phrase search's table forest, numbered in pre-order.
struct TableNode
{
    const Dictionary::Table* table;
    uint32_t subtreeEnd; // first node after the subtree
    uint32_t parent;     // the node count for a top-level node
    uint32_t options;    // TableOption bits with TableOptionResult; 0 for a node only named as master
    uint32_t tableFlags;
};

// A ranked hit; ranks are 16.16 fixed point.
struct SearchHit
{
    uint32_t record;
    uint32_t subRecord;
    uint32_t rankPrimary;
    uint32_t rankSecondary;
    uint32_t inexactWords;
    uint32_t minSimilarity;
    uint32_t flags;
};
bool RankGreater(const SearchHit& a, const SearchHit& b);
bool RankEqual(const SearchHit& a, const SearchHit& b);

using RecordRef = std::pair<const Dictionary::Table*, Dictionary::RecordId>;

struct LegacyResultRecord
{
    RecordRef record;
    RecordRef subRecord;
    uint32_t rankPrimary;
    uint32_t rankSecondary;
    uint32_t inexactWords;
    uint32_t flags;
};
LegacyResultRecord MakeLegacyResultRecord(RecordRef record, RecordRef subRecord, uint32_t rankPrimary,
                                          uint32_t rankSecondary, uint32_t inexactWords, uint32_t flags);
bool RankGreater(const LegacyResultRecord& a, const LegacyResultRecord& b);

struct LegacySearchResults
{
    std::vector<LegacyResultRecord> records;
};

// The cut-off levels of word similarity, 16.16.
struct SimilarityMeasure
{
    static const uint64_t SimilarityMeasureGold;
    static const uint64_t SimilarityMeasureSilver;
    static const uint64_t SimilarityMeasureBronze;
    static const uint64_t SimilarityMeasureJunk;
};
// The lowest minimum similarity kept when the best hit has `best`.
uint32_t SimilarityThreshold(uint32_t best);

// One occurrence of a query word as the matcher assigns it.
struct WordMatch
{
    uint32_t subRecord;
    uint32_t position;     // 1-based, 0 for a table-level match
    uint32_t leadingWords; // 0 = the whole text
    uint32_t textWords;    // 0 marks a table-level match
    uint32_t similarity;
    uint32_t flags;
    uint32_t node;         // the node count for a match that holds at every node
    WordMatch* next;       // ring of the occurrences of one word in one record
};

// The record matched at a node: its druid and the end of its druid range.
struct NodeRecord
{
    uint32_t druid;
    uint32_t rangeEnd;
};

struct PhraseWordEntry
{
    boost::shared_ptr<Dictionary::WordSearchResults> results;
    uint8_t joinedToPrevious;
};

class PhraseSearchProgress
{
public:
    virtual ~PhraseSearchProgress() = default;
    // False once the search is to stop.
    virtual bool ShouldContinue() = 0;
};

class PhraseSearchHandler
{
public:
    virtual ~PhraseSearchHandler() = default;
    // A complete assignment of the words at `node`.
    virtual void Handle(uint32_t node) = 0;
};

class PhraseSearchResults
{
public:
    virtual ~PhraseSearchResults() = default;
    virtual const std::vector<std::wstring>* GetWords() const = 0;
    virtual ArrayView<const WordMatch* const> GetWordMatches() const = 0;
    virtual ArrayView<const NodeRecord* const> GetNodeRecords() const = 0;
    // Joins the words' lists, reporting every match to the handler; false when stopped.
    virtual bool Run(PhraseSearchHandler& handler, PhraseSearchProgress* progress) = 0;
};

class PhraseSearcher
{
public:
    virtual ~PhraseSearcher() = default;
    virtual ArrayView<const TableNode> GetTableNodes() const = 0;
    // None when there is nothing to search.
    virtual boost::shared_ptr<PhraseSearchResults> Search(const std::wstring& phrase,
                                                          const LegacySearchParams& params) = 0;
};

// Tuning of the positional ranking, 16.16.
struct PositionalSearchParams
{
    uint32_t scoreSmoothing;
    uint32_t tailAllowance;
    uint32_t levelDecay;
    uint32_t inexactPenalty;
    uint32_t tailWeight;
    uint32_t tableLevelPenalty;
    uint32_t subRecordWeight;
    std::vector<uint32_t> weightSums;

    static PositionalSearchParams Build(const uint32_t (&constants)[7], const uint32_t* weights, size_t count);
    uint32_t WeightSum(uint32_t n) const;
    uint32_t Weight(uint32_t d) const;
    uint32_t Weight(int64_t a, int64_t b) const;

    static const PositionalSearchParams defaults_;
};

class LegacySearcher
{
public:
    virtual ~LegacySearcher() = default;
    // Never null. Positional parameters and progress may be null.
    virtual boost::shared_ptr<LegacySearchResults> Search(const std::wstring& phrase, const LegacySearchParams& params,
                                                          const PositionalSearchParams* positional,
                                                          PhraseSearchProgress* progress) = 0;
};

boost::shared_ptr<PhraseSearcher> CreatePhraseSearcher(const TableOptionMap& options,
                                                       boost::shared_ptr<LangService::LangServiceOp> language,
                                                       boost::shared_ptr<Dictionary::WordSearcher> words,
                                                       boost::shared_ptr<Utilities::PhraseSplitter> splitter);
boost::shared_ptr<LegacySearcher> CreateLegacySearcher(const TableOptionMap& options,
                                                       boost::shared_ptr<LangService::LangServiceOp> language,
                                                       boost::shared_ptr<Dictionary::WordSearcher> words,
                                                       boost::shared_ptr<Utilities::PhraseSplitter> splitter);

} // namespace Structural
} // namespace UniSearch
