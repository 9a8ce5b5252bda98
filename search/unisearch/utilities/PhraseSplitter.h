#pragma once

#include <boost/shared_ptr.hpp>

#include <string>
#include <utility>
#include <vector>

namespace LangService {
class LangServiceOp;
}

namespace UniSearch { namespace Utilities {

// A word of a split phrase, and whether it is the first part of a hyphenated pair whose second
// part follows.
using SplitWord = std::pair<std::wstring, bool>;

class PhraseSplitter
{
public:
    virtual ~PhraseSplitter() = default;
    // Appends the words of `phrase` to `words` (passed empty) and sets `main_count` to the number
    // of words before the first comma (all words when no word preceded one). Throws nothing.
    virtual void Split(const std::wstring& phrase, std::vector<SplitWord>& words, int& main_count) const = 0;
};

// Cuts phrases by the dictionary's character sets: words are runs of letters, digits and the
// extra `letters`; short abbreviations keep their dot, known hyphenated compounds and number
// ranges stay one word, blend characters stay on the word before them, and each (word, flag)
// is kept at most three times. Immutable after construction: any thread may split at once.
class EuropeanPhraseSplitter : public PhraseSplitter
{
public:
    // Compound parts are stored lower-cased.
    EuropeanPhraseSplitter(const boost::shared_ptr<LangService::LangServiceOp>& language,
                           const std::vector<std::pair<std::wstring, std::wstring>>& compounds,
                           const std::wstring& blend_chars, const std::wstring& hyphens, const std::wstring& letters);

    void Split(const std::wstring& phrase, std::vector<SplitWord>& words, int& main_count) const override;

    const boost::shared_ptr<LangService::LangServiceOp> language;
    const std::wstring hyphens;
    const std::wstring blend_chars;
    const std::wstring letters;
    std::vector<std::pair<std::wstring, std::wstring>> compounds;

private:
    std::wstring Lower(const std::wstring& text) const;
    bool IsWordChar(wchar_t c) const;
    friend class SplitState;
};

boost::shared_ptr<PhraseSplitter> MakeEuropeanPhraseSplitter(
    const boost::shared_ptr<LangService::LangServiceOp>& language,
    const std::vector<std::pair<std::wstring, std::wstring>>& compounds, const std::wstring& blend_chars,
    const std::wstring& hyphens, const std::wstring& letters);

}} // namespace UniSearch::Utilities
