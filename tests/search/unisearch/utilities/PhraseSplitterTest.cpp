#include "data/langservice/LangServiceOpFactory.h"
#include "search/unisearch/utilities/PhraseSplitter.h"

#include <gtest/gtest.h>

namespace {

using UniSearch::Utilities::SplitWord;

// Words as "text" or "text+" when joined to the next one.
std::vector<std::string> Words(const std::vector<SplitWord>& words)
{
    std::vector<std::string> out;
    for (const auto& word : words)
        out.push_back(std::string(word.first.begin(), word.first.end()) + (word.second ? "+" : ""));
    return out;
}

TEST(PhraseSplitter, CutsPhrasesByTheDictionarysCharacterSets)
{
    const auto splitter = UniSearch::Utilities::MakeEuropeanPhraseSplitter(
        LangService::LangServiceOpFactory::GetRussianLangServiceOp(), {{L"North", L"WEST"}}, L"'", L"-", L"");
    struct Case
    {
        std::wstring phrase;
        std::vector<std::string> words;
        int main_count;
    };
    const Case cases[] = {
        {L"st. Main", {"st.", "Main"}, 2},
        {L"street. Main", {"street", "Main"}, 2},
        {L"st . Main", {"st", "Main"}, 2},
        {L"North-West", {"north-west"}, 1},
        {L"North-West-Side", {"North+", "West+", "Side"}, 3},
        {L"Stratford-upon-Avon", {"Stratford+", "upon+", "Avon"}, 3},
        {L"12-14", {"12-14"}, 1},
        {L"12 - 14", {"12-14"}, 1},
        {L"12-a", {"12+", "a"}, 2},
        {L"a--b", {"a-+", "b"}, 2},
        {L"-5", {"-+", "5"}, 2},
        {L"O'Neil", {"O'", "Neil"}, 2},
        {L"Main, 5", {"Main", "5"}, 1},
        {L", Main", {"Main"}, 1},
        {L"a a a a", {"a", "a", "a"}, 3},
        {L"a a a a a, b", {"a", "a", "a", "b"}, 3}, // the count before the comma counts kept words
        {L"a-a a a a", {"a+", "a", "a", "a"}, 4},
        {L" . , ..\t", {}, 0},
        {L"", {}, 0},
        {L"abc#def", {"abc", "def"}, 2},
        {L"b a b a b a b a, c", {"b", "a", "b", "a", "b", "a", "c"}, 6},
    };
    for (const Case& c : cases) {
        std::vector<SplitWord> words;
        int main_count = -1;
        splitter->Split(c.phrase, words, main_count);
        EXPECT_EQ(Words(words), c.words) << std::string(c.phrase.begin(), c.phrase.end());
        EXPECT_EQ(main_count, c.main_count) << std::string(c.phrase.begin(), c.phrase.end());
    }
}

TEST(PhraseSplitter, CyrillicLettersAreWordCharacters)
{
    const auto splitter = UniSearch::Utilities::MakeEuropeanPhraseSplitter(
        LangService::LangServiceOpFactory::GetRussianLangServiceOp(), {}, L"", L"-", L"");
    std::vector<SplitWord> words;
    int main_count = 0;
    splitter->Split(L"\u0443\u043b. \u041b\u0435\u043d\u0438\u043d\u0430 12\u0430", words, main_count);
    const std::vector<SplitWord> expected{{L"\u0443\u043b.", false}, {L"\u041b\u0435\u043d\u0438\u043d\u0430", false},
                                          {L"12\u0430", false}};
    EXPECT_EQ(words, expected);
    EXPECT_EQ(main_count, 3);
}

TEST(PhraseSplitter, ExtraLettersJoinWords)
{
    const auto splitter = UniSearch::Utilities::MakeEuropeanPhraseSplitter(nullptr, {}, L"", L"", L"#&");
    std::vector<SplitWord> words;
    int main_count = 0;
    splitter->Split(L"abc#def AT&T", words, main_count);
    EXPECT_EQ(Words(words), (std::vector<std::string>{"abc#def", "AT&T"}));
}

} // namespace

// Long phrases keep each word three times too, and a second split appends to the first.
TEST(PhraseSplitter, LongPhrasesAndAppendedSplits)
{
    const auto splitter = UniSearch::Utilities::MakeEuropeanPhraseSplitter(nullptr, {}, L"", L"-", L"");
    std::wstring phrase;
    for (int k = 0; k < 40; ++k)
        phrase += k % 2 == 0 ? L"x y, " : L"z-w ";
    std::vector<SplitWord> words;
    int main_count = 0;
    splitter->Split(phrase, words, main_count);
    EXPECT_EQ(Words(words), (std::vector<std::string>{"x", "y", "z+", "w", "x", "y", "z+", "w", "x", "y", "z+", "w"}));
    EXPECT_EQ(main_count, 2);

    splitter->Split(L"v, u", words, main_count);
    EXPECT_EQ(words.size(), 14u);
    EXPECT_EQ(Words(words).back(), "u");
    EXPECT_EQ(main_count, 1);
}
