#pragma once

#include <boost/shared_ptr.hpp>

#include <string>
#include <utility>
#include <vector>

namespace LangService {
class LangServiceOp;
}

namespace UniSearch { namespace Utilities {

// A word of a split phrase and its mark: non-zero when the next word is joined to it.
using SplitWord = std::pair<std::wstring, unsigned char>;

class PhraseSplitter
{
public:
    virtual ~PhraseSplitter() = default;
    // Fills the empty `words` in phrase order; `count` receives the number of words.
    virtual void Split(const std::wstring& phrase, std::vector<SplitWord>& words, uint32_t& count) const = 0;
};

// Splits at white space. Keeps the letters, blend characters, hyphens and compound pairs of
// the dictionary for the rule-driven splitting.
class EuropeanPhraseSplitter : public PhraseSplitter
{
public:
    EuropeanPhraseSplitter(boost::shared_ptr<LangService::LangServiceOp> language,
                           std::vector<std::pair<std::wstring, std::wstring>> pairs, std::wstring blendChars,
                           std::wstring hyphens, std::wstring letters);
    void Split(const std::wstring& phrase, std::vector<SplitWord>& words, uint32_t& count) const override;

    const std::vector<std::pair<std::wstring, std::wstring>>& Pairs() const { return pairs_; }
    const std::wstring& BlendChars() const { return blendChars_; }
    const std::wstring& Hyphens() const { return hyphens_; }
    const std::wstring& Letters() const { return letters_; }

private:
    boost::shared_ptr<LangService::LangServiceOp> language_;
    std::vector<std::pair<std::wstring, std::wstring>> pairs_;
    std::wstring blendChars_;
    std::wstring hyphens_;
    std::wstring letters_;
};

boost::shared_ptr<PhraseSplitter> MakeEuropeanPhraseSplitter(
    boost::shared_ptr<LangService::LangServiceOp> language, std::vector<std::pair<std::wstring, std::wstring>> pairs,
    std::wstring blendChars, std::wstring hyphens, std::wstring letters);

}} // namespace UniSearch::Utilities
