#pragma once

#include "search/unisearch/DictTables.h"
#include "search/unisearch/WordSearchResults.h"

#include <boost/shared_ptr.hpp>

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

// The word search of one dictionary: its tables, word look-ups and druids to rows.
// Read-only after construction; shared by the phrase searchers.
class WordSearcher
{
public:
    virtual ~WordSearcher() = default;
    virtual TableSet GetTables() const = 0;
    // The results of one word by table; the set is widened by the tables that extend it.
    virtual boost::shared_ptr<WordSearchResults> Search(const TableSet& tables, const std::wstring& word,
                                                        uint32_t wordIndex, uint32_t flags) const = 0;
    // The table and row of a druid; (none, 0) for an unknown or hidden table.
    virtual std::pair<const Table*, RecordId> GetRecord(Druid druid) const = 0;
};

namespace Impl {

class DictDataAccessor;
class DictDataReader;
class DictionarySearcher;
class RecordTranslator;

class DictionaryUnit : public WordSearcher
{
public:
    // Throws the accessor's, the metadata's and the searcher's errors.
    DictionaryUnit(boost::shared_ptr<DictDataAccessor> accessor, const WordSearchParams& params,
                   const std::wstring& languageCode, boost::shared_ptr<WordHitObserver> observer);
    ~DictionaryUnit() override;

    TableSet GetTables() const override;
    boost::shared_ptr<WordSearchResults> Search(const TableSet& tables, const std::wstring& word, uint32_t wordIndex,
                                                uint32_t flags) const override;
    std::pair<const Table*, RecordId> GetRecord(Druid druid) const override;

    const DictionarySearcher& GetSearcher() const { return *searcher_; }

private:
    const uint8_t* head_;
    boost::shared_ptr<DictDataAccessor> accessor_;
    boost::shared_ptr<LangService::LangServiceOp> language_;
    boost::shared_ptr<Metadata> metadata_;
    boost::shared_ptr<RecordTranslator> translator_;
    boost::shared_ptr<DictionarySearcher> searcher_;
    boost::shared_ptr<TableSetAdjuster> adjuster_;
};

// The properties and the pairs of a settings block.
struct DictSettings
{
    std::vector<std::pair<std::wstring, std::wstring>> properties;
    std::vector<std::pair<std::wstring, std::wstring>> pairs;
};
// Throws "Corrupted dictionary" for lists outside the section.
DictSettings ReadSettings(const Binary::SectionView& view, uint32_t settingsBlock);

} // namespace Impl

// The word searcher of a section in memory; `length` bytes at `address` stay alive while it
// lives. Throws unicore::exception for a section of another version or a damaged one.
boost::shared_ptr<WordSearcher> CreateMemoryWordSearcher(const void* address, uint32_t length,
                                                         const std::wstring& languageCode,
                                                         const Impl::WordSearchParams& params,
                                                         boost::shared_ptr<WordHitObserver> observer);
boost::shared_ptr<WordSearcher> CreateFileWordSearcher(boost::shared_ptr<Impl::DictDataReader> reader,
                                                       const std::wstring& languageCode,
                                                       const Impl::WordSearchParams& params,
                                                       boost::shared_ptr<WordHitObserver> observer);
// The phrase splitter the section's settings describe.
boost::shared_ptr<Utilities::PhraseSplitter> CreatePhraseSplitter(const void* address, uint32_t length,
                                                                  const std::wstring& languageCode);

} // namespace Dictionary
} // namespace UniSearch
