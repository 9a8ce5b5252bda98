#include "search/unisearch/PhraseSearcher.h"

#include "search/unisearch/DictionarySearcher.h"
#include "search/unisearch/DictionaryUnit.h"
#include "search/unisearch/utilities/PhraseSplitter.h"
#include "search/unisearch/SearchHandlers.h"
#include "search/unisearch/StructuralMatcher.h"

#include <boost/make_shared.hpp>

namespace UniSearch { namespace Structural {

namespace Impl {

PhraseSearchResultsImpl::PhraseSearchResultsImpl(std::vector<PhraseWordEntry>& entries,
                                                 std::vector<std::wstring>& words,
                                                 boost::shared_ptr<PhraseSearcherImpl> searcher, uint32_t matchBudget)
    : matchBudget_(matchBudget), searcher_(std::move(searcher))
{
    entries_.swap(entries);
    words_.swap(words);
    wordMatches_.assign(entries_.size(), nullptr);
    nodeRecords_.assign(searcher_->Tree().nodes.size(), nullptr);
}

bool PhraseSearchResultsImpl::Run(PhraseSearchHandler& handler, PhraseSearchProgress* progress)
{
    StructuralMatcher matcher(*this, handler, progress, matchBudget_);
    return matcher.Run();
}

PhraseSearcherImpl::PhraseSearcherImpl(const TableOptionMap& options,
                                       boost::shared_ptr<LangService::LangServiceOp> language,
                                       boost::shared_ptr<Dictionary::WordSearcher> words,
                                       boost::shared_ptr<Utilities::PhraseSplitter> splitter)
    : tree_(BuildTableTree(words->GetTables(), options)), language_(std::move(language)), words_(std::move(words)),
      splitter_(std::move(splitter))
{
}

boost::shared_ptr<PhraseSearchResults> PhraseSearcherImpl::Search(const std::wstring& phrase,
                                                                  const LegacySearchParams& params)
{
    if (tree_.nodes.empty())
        return nullptr;
    std::vector<Utilities::SplitWord> split;
    int count = 0;
    splitter_->Split(phrase, split, count);
    if (split.empty())
        return nullptr;
    uint32_t flags = params.flags | Dictionary::Impl::SearchCompletion;
    if (split.size() == 1)
        flags |= Dictionary::Impl::SearchSingleWord;
    std::vector<PhraseWordEntry> entries;
    entries.reserve(split.size());
    for (size_t i = 0; i < split.size(); ++i)
        entries.push_back({words_->Search(tree_.tables, split[i].first, uint32_t(i), flags),
                           uint8_t(i ? split[i - 1].second : 0)});
    std::vector<std::wstring> noWords;
    return boost::make_shared<PhraseSearchResultsImpl>(entries, noWords, shared_from_this(), params.matchBudget);
}

LegacySearcherImpl::LegacySearcherImpl(boost::shared_ptr<Dictionary::WordSearcher> words,
                                       boost::shared_ptr<PhraseSearcher> phrases)
    : words_(std::move(words)), phrases_(std::move(phrases))
{
}

boost::shared_ptr<LegacySearchResults> LegacySearcherImpl::Search(const std::wstring& phrase,
                                                                  const LegacySearchParams& params,
                                                                  const PositionalSearchParams* positional,
                                                                  PhraseSearchProgress* progress)
{
    auto list = boost::make_shared<LegacySearchResults>();
    const auto results = phrases_->Search(phrase, params);
    if (!results)
        return list;
    const auto nodes = phrases_->GetTableNodes();
    boost::shared_ptr<LegacySearchBuffer> buffer;
    if (params.limit)
        buffer = boost::make_shared<LimitedSearchBuffer>(params.limit, nodes);
    else
        buffer = boost::make_shared<DefaultSearchBuffer>();
    if (positional) {
        PositionalSearchHandler handler(*phrases_, *results, buffer, *positional);
        results->Run(handler, progress);
    } else {
        SuggestedSearchHandler handler(*phrases_, *results, buffer);
        results->Run(handler, progress);
    }
    buffer->Finish();
    list->records.reserve(buffer->Hits().size());
    for (const SearchHit& hit : buffer->Hits()) {
        const RecordRef subRecord =
            hit.subRecord ? words_->GetRecord(Dictionary::Druid(hit.subRecord)) : RecordRef(nullptr, Dictionary::RecordId(0));
        list->records.push_back(MakeLegacyResultRecord(words_->GetRecord(Dictionary::Druid(hit.record)), subRecord,
                                                       hit.rankPrimary, hit.rankSecondary, hit.inexactWords, hit.flags));
    }
    return list;
}

} // namespace Impl

boost::shared_ptr<PhraseSearcher> CreatePhraseSearcher(const TableOptionMap& options,
                                                       boost::shared_ptr<LangService::LangServiceOp> language,
                                                       boost::shared_ptr<Dictionary::WordSearcher> words,
                                                       boost::shared_ptr<Utilities::PhraseSplitter> splitter)
{
    return boost::make_shared<Impl::PhraseSearcherImpl>(options, std::move(language), std::move(words),
                                                        std::move(splitter));
}

boost::shared_ptr<LegacySearcher> CreateLegacySearcher(const TableOptionMap& options,
                                                       boost::shared_ptr<LangService::LangServiceOp> language,
                                                       boost::shared_ptr<Dictionary::WordSearcher> words,
                                                       boost::shared_ptr<Utilities::PhraseSplitter> splitter)
{
    auto phrases = CreatePhraseSearcher(options, std::move(language), words, std::move(splitter));
    return boost::make_shared<Impl::LegacySearcherImpl>(std::move(words), std::move(phrases));
}

}} // namespace UniSearch::Structural
