#include "data/langservice/LangServiceOpFactory.h"

#include "data/langservice/LangServiceOp.h"
#include "data/unicore/exception.h"

#include <QChar>

#include <gtest/gtest.h>

#include <cctype>

namespace {

using LangService::LangServiceOp;
using LangService::LangServiceOpFactory;
using Getter = boost::shared_ptr<LangServiceOp> (*)();

const std::pair<const char*, Getter> languages[] = {
    {"cs", &LangServiceOpFactory::GetCzechLangServiceOp},    {"en", &LangServiceOpFactory::GetEnglishLangServiceOp},
    {"es", &LangServiceOpFactory::GetSpanishLangServiceOp},  {"hy", &LangServiceOpFactory::GetArmenianLangServiceOp},
    {"it", &LangServiceOpFactory::GetItalianLangServiceOp},  {"ru", &LangServiceOpFactory::GetRussianLangServiceOp}};

TEST(LangServiceOpFactory, CodesChooseTheirLanguageAndRussianOtherwise)
{
    for (const auto& language : languages) {
        const std::string code = language.first;
        const std::wstring wide(code.begin(), code.end());
        const std::wstring upper = {wchar_t(std::toupper(code[0])), wchar_t(std::toupper(code[1]))};
        const std::wstring mixed = {wchar_t(std::toupper(code[0])), wchar_t(code[1])};
        EXPECT_EQ(language.second().get(), language.second().get()) << code;
        for (const std::wstring& asked : {wide, upper, mixed})
            EXPECT_EQ(LangServiceOpFactory::GetLangServiceOp(asked).get(), language.second().get()) << code;
    }
    const LangServiceOp* russian = LangServiceOpFactory::GetRussianLangServiceOp().get();
    for (const wchar_t* code : {L"en_US", L"ru_RU", L"en-GB", L"de", L"", L"e"})
        EXPECT_EQ(LangServiceOpFactory::GetLangServiceOp(code).get(), russian);
}

TEST(LangServiceOpFactory, CharacterOrderByLanguage)
{
    for (const auto& language : languages) {
        const LangServiceOp& op = *language.second();
        const bool russian = std::string(language.first) == "ru";
        EXPECT_EQ(op.CompareChars(L'a', L'A'), 0) << language.first;
        EXPECT_EQ(op.CompareChars(0x1F600, 0xF600), 0) << language.first;
        EXPECT_EQ(op.CompareChars(0x0451, 0x0436) < 0, russian) << language.first;  // yo before zhe
        EXPECT_EQ(op.CompareChars(0x0435, 0x0451) < 0, true) << language.first;     // ye before yo
        EXPECT_EQ(op.CompareChars(0x0401, 0x0451), 0) << language.first;
    }
}

// Over every 16-bit unit: Russian orders its groups (space, a-e, yo, zhe-ya, Latin, digits, then
// everything else) before letter case; every language then compares Qt's lower-case forms.
TEST(LangServiceOpFactory, EveryUnitOrdersByGroupThenLowerCase)
{
    const auto russianGroup = [](unsigned c) {
        const struct { unsigned first, last; int group; } ranges[] = {
            {0x0436, 0x044F, 3}, {0x0430, 0x0435, 1}, {0x0020, 0x0020, 0}, {0x0416, 0x042F, 3}, {0x0410, 0x0415, 1},
            {0x0030, 0x0039, 5}, {0x0061, 0x007A, 4}, {0x0041, 0x005A, 4}, {0x0451, 0x0451, 2}, {0x0401, 0x0401, 2}};
        for (const auto& r : ranges)
            if (r.first <= c && c <= r.last)
                return r.group;
        return 10;
    };
    for (const auto& language : languages) {
        const LangServiceOp& op = *language.second();
        const bool russian = std::string(language.first) == "ru";
        const auto expected = [&](unsigned a, unsigned b) {
            const int groups = russian ? russianGroup(a) - russianGroup(b) : 0;
            return groups != 0 ? groups : int(QChar::toLower(ushort(a))) - int(QChar::toLower(ushort(b)));
        };
        int wrong = 0;
        for (unsigned c = 0; c < 0x10000; ++c) {
            for (const unsigned other : {0x61u, 0x436u, c ^ 0x20u, (c + 1) & 0xFFFFu})
                if (op.CompareChars(wchar_t(c), wchar_t(other)) != expected(c, other))
                    ++wrong;
            if (op.CompareChars(wchar_t(c + 0x10000), wchar_t(c)) != 0)
                ++wrong;
        }
        EXPECT_EQ(wrong, 0) << language.first;
    }
}

TEST(LangServiceOpFactory, CaseMapping)
{
    const LangServiceOp& op = *LangServiceOpFactory::GetEnglishLangServiceOp();
    EXPECT_EQ(op.Capitalize(L"hELLO wORLD"), L"Hello world");
    EXPECT_EQ(op.Capitalize(L""), L"");
    EXPECT_EQ(op.Capitalize(L"\uFEFF"), L"\uFEFF");
    EXPECT_EQ(op.Capitalize(L"\u0451\u0416"), L"\u0401\u0436");
    EXPECT_EQ(op.ToUpper(L"stra\u00DFe \u0451"), L"STRASSE \u0401");
    EXPECT_EQ(op.ToLower(L"ABC \u0416 \U0001D400"), L"abc \u0436 \U0001D400");
    EXPECT_EQ(op.ToLower(L""), L"");
}

TEST(LangServiceOpFactory, LanguagePartsReachCallers)
{
    const LangServiceOp& russian = *LangServiceOpFactory::GetRussianLangServiceOp();
    const LangServiceOp& english = *LangServiceOpFactory::GetLangServiceOp(L"EN");
    EXPECT_EQ(russian.GetDayName(0), L"Пн");
    EXPECT_EQ(english.FormatDate(1, 40913.0), L"January, 2012");
    EXPECT_EQ(russian.GetPluralForm(22, L"{\"one\":\"1\",\"few\":\"3\"}"), L"3");
    EXPECT_EQ(english.FormatFileSize(1572864), L"1.5 Mb");
    for (int bad : {7, -1})
        EXPECT_THROW(english.GetDayName(bad), unicore::exception);
}

} // namespace
