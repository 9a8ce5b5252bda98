#include "search/unisearch/TextNormalizer.h"

namespace UniSearch { namespace Dictionary { namespace Impl {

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
