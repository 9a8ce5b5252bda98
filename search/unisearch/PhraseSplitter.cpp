#include "search/unisearch/PhraseSplitter.h"

#include "data/langservice/LangServiceOp.h"

#include <boost/make_shared.hpp>

#include <cwctype>

namespace UniSearch { namespace Utilities {

EuropeanPhraseSplitter::EuropeanPhraseSplitter(boost::shared_ptr<LangService::LangServiceOp> language,
                                               std::vector<std::pair<std::wstring, std::wstring>> pairs,
                                               std::wstring blendChars, std::wstring hyphens, std::wstring letters)
    : language_(std::move(language)), pairs_(std::move(pairs)), blendChars_(std::move(blendChars)),
      hyphens_(std::move(hyphens)), letters_(std::move(letters))
{
    if (language_) {
        for (auto& pair : pairs_) {
            pair.first = language_->ToUpper(pair.first);
            pair.second = language_->ToUpper(pair.second);
        }
    }
}

void EuropeanPhraseSplitter::Split(const std::wstring& phrase, std::vector<SplitWord>& words, uint32_t& count) const
{
    size_t i = 0;
    while (i < phrase.size()) {
        while (i < phrase.size() && std::iswspace(wint_t(phrase[i])))
            ++i;
        const size_t begin = i;
        while (i < phrase.size() && !std::iswspace(wint_t(phrase[i])))
            ++i;
        if (i > begin)
            words.emplace_back(phrase.substr(begin, i - begin), 0);
    }
    count = uint32_t(words.size());
}

boost::shared_ptr<PhraseSplitter> MakeEuropeanPhraseSplitter(
    boost::shared_ptr<LangService::LangServiceOp> language, std::vector<std::pair<std::wstring, std::wstring>> pairs,
    std::wstring blendChars, std::wstring hyphens, std::wstring letters)
{
    return boost::make_shared<EuropeanPhraseSplitter>(std::move(language), std::move(pairs), std::move(blendChars),
                                                      std::move(hyphens), std::move(letters));
}

}} // namespace UniSearch::Utilities
