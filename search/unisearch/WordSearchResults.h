#pragma once

#include "search/unisearch/DictTables.h"
#include "search/unisearch/DictionaryCursor.h"
#include "search/unisearch/WordInfo.h"

#include <boost/shared_ptr.hpp>

#include <map>
#include <vector>

namespace UniSearch { namespace Dictionary {

// The record runs of one searched word in one table.
class WordSearchResult
{
public:
    virtual ~WordSearchResult() = default;
    virtual boost::shared_ptr<MatchIterator> MakeCursor() const = 0;
    // The number of record codes of all runs.
    virtual uint32_t GetCount() const = 0;
    // Later cursors copy and sort the codes instead of merging the runs in place.
    virtual void UseSimpleCursor() = 0;
};

// The results of one searched word, by table.
using WordSearchResults = std::map<const Table*, boost::shared_ptr<WordSearchResult>>;

// Told of every record run a search takes.
class WordHitObserver
{
public:
    virtual ~WordHitObserver() = default;
    virtual void OnRecordRun(uint32_t key, uint32_t poolEntry, uint32_t score, uint32_t flags) = 0;
};

namespace Impl {

class DictDataAccessor;
class RecordTranslator;
class WruidPoolAccessor;

// The runs of one table. Keeps pointers into the section, which must outlive it.
class SearchResult : public WordSearchResult
{
public:
    SearchResult(const Table* table, const RecordTranslator* translator, const DruidInfoTable* druidInfo);
    boost::shared_ptr<MatchIterator> MakeCursor() const override;
    uint32_t GetCount() const override;
    void UseSimpleCursor() override { simple_ = 1; }

    const Table* GetTable() const { return table_; }
    const std::vector<RecordRun>& GetRuns() const { return runs_; }
    void AddRun(const RecordRun& run) { runs_.push_back(run); }

private:
    std::vector<RecordRun> runs_;
    const Table* table_;
    const RecordTranslator* translator_;
    const DruidInfoTable* druidInfo_;
    uint32_t simple_ = 0;
};

// Collects the words one search accepts and turns them into runs per requested table.
class WordHitCollector
{
public:
    // `wordInfo` is copied: the collector keeps its own lookup cursor.
    WordHitCollector(const TableSet& tables, const DictDataAccessor& accessor, const Metadata& metadata,
                     const RecordTranslator* translator, const DruidInfoTable* druidInfo,
                     const WordInfoReader& wordInfo, WordHitObserver* observer);

    // An accepted automaton word with its match cost and hit flags.
    void AddWord(uint32_t number, uint32_t cost, uint32_t flags);
    // Cut-offs, then the record runs.
    void Finish();
    boost::shared_ptr<WordSearchResults> MakeResults() const;

    const std::map<uint32_t, WordHit>& Hits() const { return hits_; }

private:
    void Put(uint32_t key, uint32_t score, uint32_t flags);
    void TakeRuns(uint32_t key, const WordHit& hit, uint32_t min, uint32_t max, bool exact);

    WordInfoReader reader_;
    std::vector<boost::shared_ptr<SearchResult>> results_;
    std::map<uint8_t, boost::shared_ptr<SearchResult>> resultByTable_;
    std::map<uint32_t, WordHit> hits_;
    const WruidPoolAccessor* pool_;
    std::vector<uint32_t> tableFlags_;
    WordHitObserver* observer_;
    const Binary::SectionView* view_;
};

} // namespace Impl
}} // namespace UniSearch::Dictionary
