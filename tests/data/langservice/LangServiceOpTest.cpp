#include "data/langservice/LangServiceOp.h"

#include "data/langservice/LangServiceOpFactory.h"
#include "data/unicore/exception.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using LangService::LangServiceOp;
using LangService::LangServiceOpFactory;
using Getter = boost::shared_ptr<LangServiceOp> (*)();

const Getter all[] = {&LangServiceOpFactory::GetCzechLangServiceOp,   &LangServiceOpFactory::GetEnglishLangServiceOp,
                      &LangServiceOpFactory::GetSpanishLangServiceOp, &LangServiceOpFactory::GetArmenianLangServiceOp,
                      &LangServiceOpFactory::GetItalianLangServiceOp, &LangServiceOpFactory::GetRussianLangServiceOp};

const LangServiceOp& english()
{
    return *LangServiceOpFactory::GetEnglishLangServiceOp();
}

int sign(int v)
{
    return (v > 0) - (v < 0);
}

TEST(LangServiceOp, ComparesIgnoringCase)
{
    struct Case
    {
        const wchar_t* a;
        const wchar_t* b;
        int compare;
    } cases[] = {{L"Apple", L"apple", 0}, {L"abc", L"abcd", -1}, {L"abcd", L"abc", 1}, {L"", L"", 0},
                 {L"b", L"A", 1},         {nullptr, L"x", 0},    {L"x", nullptr, 0}};
    for (const Getter language : all)
        for (const Case& c : cases)
            EXPECT_EQ(sign(language()->Compare(c.a, c.b)), c.compare);
    EXPECT_EQ(english().Compare(std::wstring(L"ab\0z", 4), std::wstring(L"AB")), 0);

    struct CaseN
    {
        const wchar_t* a;
        const wchar_t* b;
        unsigned n;
        int compare;
    } limited[] = {{L"abcd", L"abce", 3, 0}, {L"abcd", L"abce", 4, -1}, {L"x", L"y", 0, 0},
                   {L"ab", L"abc", 3, -1},   {L"abc", L"ab", 3, 1},     {nullptr, L"a", 5, 0}};
    for (const CaseN& c : limited)
        EXPECT_EQ(sign(english().CompareN(c.a, c.b, c.n)), c.compare) << c.n;
}

TEST(LangServiceOp, FindsPatterns)
{
    const LangServiceOp& op = english();
    EXPECT_EQ(op.Find(L"Hello", L"LL"), 2u);
    EXPECT_EQ(op.Find(L"Hello", L""), 0u);
    EXPECT_EQ(op.Find(L"He", L"Hello"), LangServiceOp::NotFound);
    EXPECT_EQ(op.Find(std::wstring(L"Hello"), std::wstring(L"lo")), 3u);
    EXPECT_EQ(op.Find(L"Hello", 3u, std::wstring(L"lo")), LangServiceOp::NotFound);
    // A zero inside the text ends every match.
    EXPECT_EQ(op.Find(L"ab\0cd", 5u, L"bc", 2u), LangServiceOp::NotFound);
    EXPECT_EQ(op.Find(L"ab\0cd", 5u, L"cd", 2u), 3u);
}

TEST(LangServiceOp, NaturalOrder)
{
    struct Case
    {
        const wchar_t* a;
        const wchar_t* b;
        int compare;
    } cases[] = {{L"file2", L"file10", -1}, {L"a007", L"a7", 0}, {L"10", L"9", 1},   {L"2", L"10", -1},
                 {L"10", L"10a", -1},       {L"A1", L"a1", 0},   {L"x12y3", L"x12y20", -1}, {L"0", L"00", 0},
                 {L"b", L"a9", 1}};
    for (const Getter language : all)
        for (const Case& c : cases)
            EXPECT_EQ(sign(language()->NaturalCompare(c.a, c.b)), c.compare);
    // A digit against a letter: after the letters in Russian, before them elsewhere.
    EXPECT_GT(LangServiceOpFactory::GetRussianLangServiceOp()->NaturalCompare(L"1", L"a"), 0);
    EXPECT_GT(LangServiceOpFactory::GetRussianLangServiceOp()->NaturalCompare(L"1", L"\u0430"), 0);
    EXPECT_LT(english().NaturalCompare(L"1", L"a"), 0);

    std::vector<std::wstring> names = {L"10a", L"item 10", L"2", L"item 9", L"10"};
    std::sort(names.begin(), names.end(),
              [](const std::wstring& a, const std::wstring& b) { return english().NaturalCompare(a, b) < 0; });
    EXPECT_EQ(names, (std::vector<std::wstring>{L"2", L"10", L"10a", L"item 9", L"item 10"}));
}

TEST(LangServiceOp, HighlightsEveryMatch)
{
    for (const wchar_t* pattern : {L"an", L"AN"}) {
        std::wstring text = L"Banana";
        english().HighlightAll(text, pattern, L"[", L"]");
        EXPECT_EQ(text, L"B[an][an]a");
    }
    std::wstring text = L"aaa";
    english().HighlightAll(text, L"a", L"a", L"a");  // inserted texts are not searched again
    EXPECT_EQ(text, L"aaaaaaaaa");
    english().HighlightAll(text, L"", L"[", L"]");
    EXPECT_EQ(text, L"aaaaaaaaa");
}

TEST(LangServiceOp, PluralForms)
{
    const LangServiceOp& russian = *LangServiceOpFactory::GetRussianLangServiceOp();
    const std::wstring forms = L"{\"one\": \"organisation\", \"few\": \"organisations\", \"many\": \"of organisations\"}";
    const std::pair<unsigned, const wchar_t*> cases[] = {
        {1, L"organisation"}, {2, L"organisations"}, {5, L"of organisations"}, {21, L"organisation"},
        {22, L"organisations"}, {111, L"of organisations"}, {0, L"of organisations"}};
    for (const auto& c : cases)
        EXPECT_EQ(russian.GetPluralForm(c.first, forms), c.second) << c.first;
    // A count whose category has no form takes the "other" form.
    EXPECT_EQ(russian.GetPluralForm(5, L"{\"one\":\"a\",\"other\":\"b\"}"), L"b");
    EXPECT_EQ(english().GetPluralForm(7, L"{\"one\":\"a\",\"other\":\"b\"}"), L"b");
    try {
        english().GetPluralForm(7, L"{\"one\":\"a\"}");
        ADD_FAILURE();
    } catch (const unicore::exception& e) {
        EXPECT_STREQ(e.what(), "invalid plural category");
    }
    EXPECT_THROW(english().GetPluralForm(1, L"{\"one\":1}"), unicore::exception);
}

TEST(LangServiceOp, FileSizes)
{
    const std::pair<unsigned, const wchar_t*> cases[] = {
        {0, L"0 b"},           {999, L"999 b"},         {1000, L"1.0 Kb"},      {1536, L"1.5 Kb"},
        {1023999, L"1000.0 Kb"}, {1024000, L"1.0 Mb"},  {1048576000, L"1.0 Gb"}, {4294967295u, L"4.0 Gb"}};
    for (const auto& c : cases)
        EXPECT_EQ(english().FormatFileSize(c.first), c.second) << c.first;
    EXPECT_EQ(LangServiceOpFactory::GetRussianLangServiceOp()->FormatFileSize(1536), L"1.5 КБ");

    std::vector<double> given;
    const auto number = [&given](double v) {
        given.push_back(v);
        return std::wstring(L"n");
    };
    EXPECT_EQ(english().FormatFileSize(999, number), L"n b");
    EXPECT_EQ(english().FormatFileSize(1536, number), L"n Kb");
    EXPECT_EQ(given, (std::vector<double>{999.0, 1.5}));
    EXPECT_THROW(english().FormatFileSize(1, boost::function<std::wstring(double)>()), boost::bad_function_call);
}

TEST(LangServiceOp, MonthYearOfDateTexts)
{
    const LangServiceOp& russian = *LangServiceOpFactory::GetRussianLangServiceOp();
    EXPECT_EQ(english().FormatMonthYear(true, L"15.03.2012", L"-"), english().FormatDate(1, 40969));
    EXPECT_EQ(english().FormatMonthYear(true, L"15.03.2012", L"-"), L"March, 2012");
    EXPECT_EQ(russian.FormatMonthYear(true, L"01.12.2019", L"-"), L"декабрь 2019");
    EXPECT_EQ(english().FormatMonthYear(true, L"15.03.2007", L"-"), L"15.03.2007");
    EXPECT_EQ(english().FormatMonthYear(true, L"1a.03.2012", L"-"), L"1a.03.2012");
    EXPECT_EQ(english().FormatMonthYear(false, L"15.03.2012", L"fallback"), L"fallback");
}

} // namespace
