#pragma once

#include "search/unisearch/Structural.h"
#include "search/unisearch/TableTree.h"

#include <boost/enable_shared_from_this.hpp>

namespace UniSearch { namespace Structural { namespace Impl {

class PhraseSearcherImpl;

class PhraseSearchResultsImpl : public PhraseSearchResults
{
public:
    PhraseSearchResultsImpl(std::vector<PhraseWordEntry>& entries, std::vector<std::wstring>& words,
                            boost::shared_ptr<PhraseSearcherImpl> searcher, uint32_t matchBudget);
    const std::vector<std::wstring>* GetWords() const override { return &words_; }
    ArrayView<const WordMatch* const> GetWordMatches() const override { return MakeArrayView(wordMatches_); }
    ArrayView<const NodeRecord* const> GetNodeRecords() const override { return MakeArrayView(nodeRecords_); }
    bool Run(PhraseSearchHandler& handler, PhraseSearchProgress* progress) override;

    const std::vector<PhraseWordEntry>& Entries() const { return entries_; }
    const PhraseSearcherImpl& Searcher() const { return *searcher_; }
    std::vector<const WordMatch*>& WordMatches() { return wordMatches_; }
    std::vector<const NodeRecord*>& NodeRecords() { return nodeRecords_; }

private:
    uint32_t matchBudget_;
    std::vector<PhraseWordEntry> entries_;
    std::vector<std::wstring> words_;
    boost::shared_ptr<PhraseSearcherImpl> searcher_;
    std::vector<const WordMatch*> wordMatches_;
    std::vector<const NodeRecord*> nodeRecords_;
};

// Splits a phrase and looks every word up; must be owned by a shared pointer.
class PhraseSearcherImpl : public PhraseSearcher, public boost::enable_shared_from_this<PhraseSearcherImpl>
{
public:
    PhraseSearcherImpl(const TableOptionMap& options, boost::shared_ptr<LangService::LangServiceOp> language,
                       boost::shared_ptr<Dictionary::WordSearcher> words,
                       boost::shared_ptr<Utilities::PhraseSplitter> splitter);
    ArrayView<const TableNode> GetTableNodes() const override { return MakeArrayView(tree_.nodes); }
    boost::shared_ptr<PhraseSearchResults> Search(const std::wstring& phrase, const LegacySearchParams& params) override;

    const TableTree& Tree() const { return tree_; }

private:
    TableTree tree_;
    boost::shared_ptr<LangService::LangServiceOp> language_;
    boost::shared_ptr<Dictionary::WordSearcher> words_;
    boost::shared_ptr<Utilities::PhraseSplitter> splitter_;
};

class LegacySearcherImpl : public LegacySearcher
{
public:
    LegacySearcherImpl(boost::shared_ptr<Dictionary::WordSearcher> words, boost::shared_ptr<PhraseSearcher> phrases);
    boost::shared_ptr<LegacySearchResults> Search(const std::wstring& phrase, const LegacySearchParams& params,
                                                  const PositionalSearchParams* positional,
                                                  PhraseSearchProgress* progress) override;

private:
    boost::shared_ptr<Dictionary::WordSearcher> words_;
    boost::shared_ptr<PhraseSearcher> phrases_;
};

}}} // namespace UniSearch::Structural::Impl
