#include "search/unisearch/DictionarySearcher.h"
#include "search/unisearch/dictionary/PatternBuilders.h"
#include "tests/search/unisearch/DictFixture.h"
#include "tests/search/unisearch/dictionary/RuleTableBytes.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace UniSearch::Dictionary::Impl;

// A transliteration table after `lead` bytes: counts, then one-way and two-way rules.
std::vector<uint8_t> TranslitTable(const TestSupport::RuleList& one_way, const TestSupport::RuleList& two_way,
                                   std::size_t lead = 4)
{
    std::vector<uint8_t> bytes(lead, 0);
    TestSupport::PutWord(bytes, uint32_t(one_way.size()));
    TestSupport::PutWord(bytes, uint32_t(two_way.size()));
    TestSupport::PutRules(bytes, one_way);
    TestSupport::PutRules(bytes, two_way);
    return bytes;
}

// Every spelling a pattern accepts with its end markers: "AB" for the word's own end (0), "AB*"
// for a transliterated one (0x80000001).
std::set<std::string> Spellings(const Pattern& pattern)
{
    std::set<std::string> out;
    const PackedAutomaton& a = pattern.automaton;
    std::vector<std::pair<uint32_t, std::string>> pending{{pattern.root, ""}};
    while (!pending.empty()) {
        const auto item = pending.back();
        pending.pop_back();
        const auto range = a.TransitionRange(item.first);
        for (uint32_t t = range.first; t < range.second; ++t) {
            const int32_t label = int32_t(a.transitionLabels[t]);
            if (label == 0)
                out.insert(item.second);
            else if (label == TransliteratedEndLabel)
                out.insert(item.second + "*");
            else
                pending.emplace_back(a.transitionTargets[t], item.second + char(label));
        }
    }
    return out;
}

std::set<std::string> Built(const std::vector<std::pair<std::wstring, std::wstring>>& one_way,
                            const std::vector<std::pair<std::wstring, std::wstring>>& two_way, const std::wstring& word,
                            int mode = 1)
{
    const std::vector<uint8_t> table = TranslitTable(one_way, two_way);
    const TranslitPatternBuilder builder(table.data(), uint32_t(table.size()), 4);
    Pattern pattern;
    builder.BuildPattern(pattern, word, mode);
    return Spellings(pattern);
}

TEST(PatternBuilders, SpellTheWordAndItsTransliterations)
{
    using Rules = std::vector<std::pair<std::wstring, std::wstring>>;
    struct Case
    {
        Rules one_way, two_way;
        std::wstring word;
        int mode;
        std::set<std::string> spellings;
    };
    const Case cases[] = {
        {{}, {}, L"", 0, {""}},
        {{{L"A", L"X"}}, {}, L"", 1, {"", "*"}},
        {{{L"A", L"X"}}, {}, L"AB", 0, {"AB"}},
        {{}, {}, L"AB", 1, {"AB"}},
        {{{L"Q", L"X"}}, {}, L"AB", 1, {"AB", "AB*"}},
        {{{L"A", L"X"}}, {}, L"AB", 1, {"AB", "AB*", "XB*"}},
        {{{L"A", L"X"}}, {}, L"XB", 1, {"XB", "XB*"}},
        {{}, {{L"A", L"X"}}, L"XB", 1, {"XB", "XB*", "AB*"}},
        {{{L"A", L"X"}, {L"A", L"Y"}}, {}, L"AB", 1, {"AB", "AB*", "XB*", "YB*"}},
        {{{L"A", L"AA"}}, {}, L"A", 1, {"A", "A*", "AA*"}},
        {{{L"A", L"X"}, {L"B", L"Y"}}, {}, L"AB", 1, {"AB", "AB*", "XB*", "AY*", "XY*"}},
        {{{L"AB", L"Z"}, {L"A", L"X"}}, {}, L"AB", 1, {"AB", "AB*", "Z*", "XB*"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Built(c.one_way, c.two_way, c.word, c.mode), c.spellings)
            << std::string(c.word.begin(), c.word.end()) << " mode " << c.mode;
}

TEST(PatternBuilders, AWordAloneIsALinearChain)
{
    TranslitPatternBuilder builder;
    Pattern pattern;
    builder.BuildPattern(pattern, L"ABC", 1);
    EXPECT_EQ(pattern.automaton.StateCount(), 4u);
    EXPECT_EQ(pattern.automaton.transitionLabels, (std::vector<uint32_t>{'A', 'B', 'C', 0}));
    EXPECT_EQ(pattern.root, 0u);
}

TEST(PatternBuilders, ATableOutsideTheSectionIsCorrupted)
{
    const std::vector<uint8_t> table = TranslitTable({{L"A", L"X"}}, {{L"B", L"Y"}});
    for (uint32_t size : {uint32_t(table.size() - 1), 10u, 6u})
        EXPECT_ANY_THROW(TranslitPatternBuilder(table.data(), size, 4)) << size;
}

// The streets of the small dictionary spelled in Latin letters, searched in Cyrillic.
TEST(PatternBuilders, ATransliteratedQueryFindsAStreet)
{
    dictfixture::dd::model m = dictfixture::City();
    m.translit_table = TranslitTable({}, {{L"\u041b", L"L"}, {L"\u0415", L"E"}, {L"\u041d", L"N"},
                                          {L"\u0418", L"I"}, {L"\u0410", L"A"}}, 0);
    dictfixture::Dictionary dict(m);
    dict.Open();
    const auto* streets = dict.TableNamed("inf:street");
    ASSERT_NE(streets, nullptr);
    auto rows = [&dict, streets](uint32_t flags) {
        std::set<uint32_t> found;
        const auto results = dict.searcher->Search({streets}, L"\u043b\u0435\u043d\u0438\u043d\u0430", 1, flags);
        for (const auto& entry : *results)
            for (const dictfixture::Found& f : dictfixture::Matches(*entry.second))
                found.insert(dict.searcher->GetRecord(UniSearch::Dictionary::Druid(f.druid)).second.get());
        return found;
    };
    EXPECT_EQ(rows(UniSearch::Dictionary::Impl::SearchAlternativeEnds), std::set<uint32_t>{10});
    EXPECT_TRUE(rows(0).empty()) << "without transliteration the Cyrillic word finds nothing";
}

} // namespace
