#include "search/unisearch/DictionarySearcher.h"

#include "data/unicore/exception.h"
#include "search/unisearch/DictData.h"
#include "search/unisearch/Suggestor.h"
#include "search/unisearch/TextNormalizer.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace UniSearch { namespace Dictionary { namespace Impl {

boost::shared_ptr<TextNormalizer> MakeTextNormalizer(const Binary::SectionView& view, uint32_t settingsBlock,
                                                     boost::shared_ptr<LangService::LangServiceOp> language)
{
    auto normalizer = MakeTextNormalizer();
    normalizer->normalizers.push_back(MakeSystemUppercaser(language));
    normalizer->normalizers.push_back(MakeSimpleNormalizer(view.data, view.size, settingsBlock != 0 ? view.Block(settingsBlock) : 0));
    return normalizer;
}

boost::shared_ptr<TranslitPatternBuilder> MakeTranslitBuilder(const Binary::SectionView& view, uint32_t settingsBlock)
{
    return boost::make_shared<TranslitPatternBuilder>(view.data, view.size,
                                                      settingsBlock != 0 ? view.Block(settingsBlock + 4) : 0);
}

DictionarySearcher::DictionarySearcher(const Metadata& metadata, const RecordTranslator& translator,
                                       const DictDataAccessor& accessor, uint32_t settingsBlock,
                                       const WordSearchParams& params,
                                       boost::shared_ptr<LangService::LangServiceOp> language,
                                       boost::shared_ptr<WordHitObserver> observer)
    : metadata_(metadata), translator_(translator), accessor_(accessor),
      normalizer_(MakeTextNormalizer(accessor.View(), settingsBlock, std::move(language))),
      translit_(MakeTranslitBuilder(accessor.View(), settingsBlock)), observer_(std::move(observer)), params_(params),
      druidInfo_(accessor.View(), accessor.HeaderBlock(HeaderDruidInfo)),
      wordInfo_(accessor.View(), accessor.HeaderBlock(HeaderWordInfo))
{
    const uint32_t header = accessor.HeaderBlock(HeaderAutomaton);
    if (header != 0) {
        const Binary::SectionView& view = accessor.View();
        suggestor_ = TryCreate<Binary::TransitionData<8u, 24u>>(view, header);
        if (!suggestor_)
            suggestor_ = TryCreate<Binary::TransitionData<16u, 16u>>(view, header);
        if (!suggestor_)
            suggestor_ = TryCreate<Binary::TransitionData<32u, 32u>>(view, header);
    }
    if (!suggestor_)
        throw unicore::exception("unrecognized dictionary format");
}

DictionarySearcher::~DictionarySearcher() = default;

uint32_t DictionarySearcher::Budget(const WordSearchParams& params, uint32_t n, size_t typed, bool allDigits,
                                    bool later, uint32_t flags)
{
    uint32_t budget;
    if (allDigits || n > (later ? params.short_length_later : params.short_length_first))
        budget = (flags & SearchSingleWord) ? params.single_word_budget : params.long_budget;
    else
        budget = std::min(22 * n, params.short_budget_cap);
    if (typed < params.budget_caps.size())
        budget = std::min(budget, params.budget_caps[typed]);
    return budget;
}

boost::shared_ptr<WordSearchResults> DictionarySearcher::Search(const TableSet& tables, const std::wstring& word,
                                                                uint32_t wordIndex, uint32_t flags) const
{
    const std::wstring normalized = normalizer_->Normalize(word);
    const uint32_t n = uint32_t(normalized.size());
    bool allDigits = true, anyDigit = false;
    for (wchar_t ch : normalized) {
        const bool digit = ch >= L'0' && ch <= L'9';
        allDigits = allDigits && digit;
        anyDigit = anyDigit || digit;
    }
    const bool mixed = anyDigit && !allDigits;
    const bool later = wordIndex != 0;
    const bool completion =
        (flags & SearchCompletion) && n >= (later ? params_.completion_length_later : params_.completion_length_first);
    const CostLimits limits{&params_, Budget(params_, n, word.size(), allDigits, later, flags)};
    WordHitCollector collector(tables, accessor_, metadata_, &translator_, &druidInfo_, wordInfo_,
                               observer_.get());
    if (allDigits) {
        ExactRequest request{limits, normalized, n, 0, 1,
                             uint8_t((flags & SearchDigitCompletion) && (later || !(flags & SearchNoFirstDigitCompletion)))};
        suggestor_->SearchExact(request, collector, 0);
    } else {
        if (!translit_)
            throw unicore::exception("DictionarySearcher::Search: qzdat has no transliteration");
        TranslitPattern pattern;
        BuildTranslitPattern(*translit_, pattern, normalized, (flags & SearchAlternativeEnds) ? 1 : 0);
        PatternMatcher matcher(limits, pattern, uint32_t(pattern.firstEdges.size()));
        suggestor_->SearchPattern(matcher, collector, mixed ? 0 : (completion ? 1 : 0));
    }
    collector.Finish();
    return collector.MakeResults();
}

}}} // namespace UniSearch::Dictionary::Impl
