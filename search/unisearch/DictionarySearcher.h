#pragma once

#include "search/unisearch/DictionaryCursor.h"
#include "search/unisearch/PatternMatcher.h"
#include "search/unisearch/WordSearchResults.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace LangService {
class LangServiceOp;
}

namespace UniSearch { namespace Dictionary { namespace Impl {

class DictDataAccessor;
class RecordTranslator;
class TextNormalizer;
class TranslitPatternBuilder;

// A walk along the characters of a digit word.
struct ExactRequest
{
    CostLimits limits;
    std::wstring word;
    uint32_t n;
    uint32_t position;
    uint8_t matching;
    uint8_t digitCompletion;
};

// Query flags of a word search.
enum WordSearchFlag : uint32_t {
    SearchAlternativeEnds = 2,
    SearchCompletion = 4,
    SearchSingleWord = 8,
    SearchDigitCompletion = 16,
    SearchNoFirstDigitCompletion = 32
};

// Finds the dictionary words that match one query word, with typo tolerance, completion and
// transliteration, and turns them into record runs per table. Read-only after construction.
class DictionarySearcher
{
public:
    // The suggestion automaton, read in place.
    class Suggestor
    {
    public:
        virtual ~Suggestor() = default;
        // The word with that number, empty when none.
        virtual std::wstring GetWord(uint32_t number) const = 0;
        virtual uint32_t GetWordLength(uint32_t number) const = 0;
        // Mode 0: whole matches; 1: also completions (flag 4); 2: whole matches as variants.
        virtual void SearchPattern(PatternMatcher& matcher, WordHitCollector& collector, int mode) const = 0;
        virtual void SearchExact(ExactRequest& request, WordHitCollector& collector, int mode) const = 0;
    };

    // Throws "unrecognized dictionary format" when the section has no automaton of a known width.
    DictionarySearcher(const Metadata& metadata, const RecordTranslator& translator, const DictDataAccessor& accessor,
                       uint32_t settingsBlock, const WordSearchParams& params,
                       boost::shared_ptr<LangService::LangServiceOp> language,
                       boost::shared_ptr<WordHitObserver> observer);
    ~DictionarySearcher();

    boost::shared_ptr<WordSearchResults> Search(const TableSet& tables, const std::wstring& word,
                                                uint32_t wordIndex, uint32_t flags) const;

    // The cost budget of a word of normalized length `n` and typed length `typed`.
    static uint32_t Budget(const WordSearchParams& params, uint32_t n, size_t typed, bool allDigits, bool later,
                           uint32_t flags);

    const Suggestor& GetSuggestor() const { return *suggestor_; }

private:
    const Metadata& metadata_;
    const RecordTranslator& translator_;
    const DictDataAccessor& accessor_;
    boost::shared_ptr<TextNormalizer> normalizer_;
    boost::shared_ptr<TranslitPatternBuilder> translit_;
    boost::shared_ptr<WordHitObserver> observer_;
    WordSearchParams params_;
    boost::shared_ptr<Suggestor> suggestor_;
    DruidInfoTable druidInfo_;
    WordInfoReader wordInfo_;
};

// The text normalizer and the pattern builder a searcher uses.
boost::shared_ptr<TextNormalizer> MakeTextNormalizer(const Binary::SectionView& view, uint32_t settingsBlock,
                                                     boost::shared_ptr<LangService::LangServiceOp> language);
boost::shared_ptr<TranslitPatternBuilder> MakeTranslitBuilder(const Binary::SectionView& view, uint32_t settingsBlock);

}}} // namespace UniSearch::Dictionary::Impl
