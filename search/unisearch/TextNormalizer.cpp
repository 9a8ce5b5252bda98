#include "search/unisearch/TextNormalizer.h"

#include "data/langservice/LangServiceOp.h"

namespace UniSearch { namespace Dictionary { namespace Impl {

SystemUppercaser::SystemUppercaser(boost::shared_ptr<LangService::LangServiceOp> language)
    : language_(std::move(language))
{
}

void SystemUppercaser::First(std::wstring& word) const
{
    if (language_)
        word = language_->ToUpper(word);
}

std::wstring TextNormalizerImpl::Normalize(const std::wstring& word) const
{
    std::wstring result = word;
    for (const auto& member : chain)
        member->First(result);
    for (const auto& member : chain)
        member->Second(result);
    return result;
}

void TranslitPatternBuilder::Build(TranslitPattern& pattern, const std::wstring& word, int) const
{
    const uint32_t n = uint32_t(word.size());
    pattern.firstEdges.resize(n + 1);
    pattern.targets.resize(n + 1);
    pattern.labels.resize(n + 1);
    for (uint32_t i = 0; i <= n; ++i) {
        pattern.firstEdges[i] = i;
        pattern.targets[i] = i + 1;
        pattern.labels[i] = i < n ? int32_t(word[i]) : 0;
    }
    pattern.start = 0;
}

}}} // namespace UniSearch::Dictionary::Impl
