// Reads arbitrary bytes as a dictionary section holding a replacement rule table and a
// transliteration rule table at byte 4, then normalises words and builds their patterns. A
// table that runs past the section fails with the engine's own exception; one that reads gives
// patterns whose transitions stay inside their automaton.
#include "data/langservice/LangServiceOpFactory.h"
#include "data/unicore/exception.h"
#include "search/unisearch/dictionary/PatternBuilders.h"
#include "search/unisearch/dictionary/TextNormalizers.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

void CheckPattern(const UniSearch::Dictionary::Impl::Pattern& pattern)
{
    const auto& a = pattern.automaton;
    if (a.transitionTargets.size() != a.transitionLabels.size())
        std::abort();
    for (uint32_t target : a.transitionTargets)
        if (target > a.StateCount())
            std::abort();
    if (!a.stateOffsets.empty() && pattern.root >= a.StateCount())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace UniSearch::Dictionary::Impl;
    const std::vector<std::uint8_t> section(data, data + size);
    const auto length = std::uint32_t(section.size());
    const std::uint32_t table = length >= 4 ? 4 : 0;
    try {
        auto normalizer = MakeTextNormalizer();
        normalizer->normalizers.push_back(MakeSystemUppercaser(LangService::LangServiceOpFactory::GetRussianLangServiceOp()));
        normalizer->normalizers.push_back(MakeSimpleNormalizer(section.data(), length, table));
        const TranslitPatternBuilder builder(section.data(), length, table);
        for (const wchar_t* word : {L"", L"a", L"abc", L"\u0451\u043b\u043a\u0430", L"12-14", L"aaaaaaaaaaaa"}) {
            const std::wstring normalized = normalizer->Normalize(word);
            for (int mode : {0, 1}) {
                Pattern pattern;
                builder.BuildPattern(pattern, normalized, mode);
                CheckPattern(pattern);
            }
        }
    } catch (const unicore::exception&) {
    }
    return 0;
}
