#include "data/langservice/LangServiceOpFactory.h"
#include "search/unisearch/dictionary/TextNormalizers.h"
#include "tests/search/unisearch/dictionary/RuleTableBytes.h"
#include "data/unicore/exception.h"

#include <gtest/gtest.h>

namespace {

using namespace UniSearch::Dictionary::Impl;

// A rule table as the dictionary section stores it, after a 4-byte lead so that it does not
// start at position 0.
std::vector<uint8_t> RuleTable(const TestSupport::RuleList& rules, uint32_t count)
{
    std::vector<uint8_t> bytes(4, 0xee);
    TestSupport::PutWord(bytes, count);
    TestSupport::PutRules(bytes, rules);
    return bytes;
}

std::wstring Normalized(const std::vector<std::pair<std::wstring, std::wstring>>& rules, const std::wstring& word)
{
    const std::vector<uint8_t> bytes = RuleTable(rules, uint32_t(rules.size()));
    auto normalizer = MakeTextNormalizer();
    normalizer->normalizers.push_back(MakeSystemUppercaser(LangService::LangServiceOpFactory::GetRussianLangServiceOp()));
    normalizer->normalizers.push_back(MakeSimpleNormalizer(bytes.data(), uint32_t(bytes.size()), 4));
    return normalizer->Normalize(word);
}

TEST(TextNormalizers, UpperCaseThenTheLongestRuleLeftToRight)
{
    struct Case
    {
        std::vector<std::pair<std::wstring, std::wstring>> rules;
        std::wstring word;
        std::wstring normalized;
    };
    const Case cases[] = {
        {{}, L"\u0451\u043b\u043a\u0430 b", L"\u0401\u041b\u041a\u0410 B"},
        {{{L"A", L"X"}, {L"AB", L"Y"}}, L"aba", L"YX"},
        {{{L"A", L"X"}, {L"A", L"Z"}}, L"a", L"X"},          // the first rule for a source holds
        {{{L"B", L""}}, L"abcb", L"AC"},                      // an empty target deletes
        {{{L"A", L"AA"}}, L"aba", L"AABAA"},                  // inserted text is not rewritten
        {{{L"", L"Q"}, {L"C", L"D"}}, L"ac", L"AD"},         // an empty source never applies
        {{{L"a", L"Q"}}, L"a", L"A"},                         // lower-case sources never match
        {{{L"\u0401", L"\u0415"}}, L"\u0451\u0436", L"\u0415\u0416"},
        {{{L"A", L"X"}}, L"", L""},
        {{}, L"stra\u00dfe", L"STRASSE"},                     // one letter upper-cased into two
        {{}, L"a\u0430\u4e2d\u1f00", L"A\u0410\u4e2d\u1f08"}, // letters past the small ones
        {{{L"\u1f08\u0410", L"Z"}, {L"\u1f08", L"Y"}}, L"\u1f00\u0430\u1f00", L"ZY"},
        {{{L"B", L"Q"}}, std::wstring(L"ab\0b", 4), L"AQ"},    // the word ends at a 0 unit
    };
    for (const Case& c : cases)
        EXPECT_EQ(Normalized(c.rules, c.word), c.normalized) << std::string(c.word.begin(), c.word.end());
}

TEST(TextNormalizers, NoTableMeansNoRules)
{
    const uint8_t none[4] = {};
    auto rules = MakeSimpleNormalizer(none, 4, 0);
    std::wstring text = L"ABC";
    rules->PostNormalize(text);
    EXPECT_EQ(text, L"ABC");
}

TEST(TextNormalizers, ATableRunningPastTheSectionIsCorrupted)
{
    const std::vector<std::pair<std::wstring, std::wstring>> rules{{L"AB", L"C"}, {L"D", L"E"}};
    std::vector<uint8_t> whole = RuleTable(rules, 2);
    for (std::size_t cut : {whole.size() - 1, whole.size() - 4, std::size_t(10), std::size_t(6)}) {
        EXPECT_THROW(MakeSimpleNormalizer(whole.data(), uint32_t(cut), 4), unicore::exception) << cut;
    }
    const std::vector<uint8_t> huge = RuleTable(rules, 0x40000000u);
    EXPECT_THROW(MakeSimpleNormalizer(huge.data(), uint32_t(huge.size()), 4), unicore::exception) << "a count the table cannot hold";
}

} // namespace
