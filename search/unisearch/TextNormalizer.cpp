#include "search/unisearch/TextNormalizer.h"

namespace UniSearch { namespace Dictionary { namespace Impl {

void BuildTranslitPattern(const PatternBuilder& builder, TranslitPattern& pattern, const std::wstring& word, int mode)
{
    Pattern built;
    builder.BuildPattern(built, word, mode);
    pattern.firstEdges = std::move(built.automaton.stateOffsets);
    pattern.targets = std::move(built.automaton.transitionTargets);
    pattern.labels.assign(built.automaton.transitionLabels.begin(), built.automaton.transitionLabels.end());
    pattern.start = built.root;
}

}}} // namespace UniSearch::Dictionary::Impl
