#include "data/langservice/LangSpec.h"
#include "data/unicore/exception.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace LangService::Impl;

// The six languages behind one call shape, so that each rule family is one table.
struct Language
{
    const char* code;
    int (*group)(std::uint16_t);
    PluralCategory (*plural)(int);
    std::wstring (*day)(int);
    std::wstring (*size)(const std::wstring&, int);
    std::wstring (*date)(int, double);
};

template <class Spec>
Language language(const char* code)
{
    return {code,
            [](std::uint16_t c) { return Spec().GetCharGroup(c); },
            [](int n) { return Spec().GetPluralCategory(n); },
            [](int i) { return Spec().GetDayName(i); },
            [](const std::wstring& n, int u) { return Spec().FormatSize(n, u); },
            [](int f, double d) { return Spec().FormatDate(f, d); }};
}

const Language& of(const std::string& code)
{
    static const std::vector<Language> all = {language<LangSpecCS>("cs"), language<LangSpecEN>("en"),
                                              language<LangSpecES>("es"), language<LangSpecHY>("hy"),
                                              language<LangSpecIT>("it"), language<LangSpecRU>("ru")};
    for (const Language& l : all)
        if (code == l.code)
            return l;
    throw std::logic_error(code);
}

const char* const codes[] = {"cs", "en", "es", "hy", "it", "ru"};

TEST(LangSpec, PluralCategoriesByLanguage)
{
    struct Case
    {
        const char* code;
        int n;
        PluralCategory expected;
    } cases[] = {
        {"ru", 0, many}, {"ru", 1, one}, {"ru", 2, few}, {"ru", 4, few}, {"ru", 5, many}, {"ru", 11, many},
        {"ru", 12, many}, {"ru", 14, many}, {"ru", 21, one}, {"ru", 22, few}, {"ru", 25, many}, {"ru", 111, many},
        {"ru", 112, many}, {"ru", -1, many},
        {"cs", 0, other}, {"cs", 1, one}, {"cs", 2, few}, {"cs", 4, few}, {"cs", 5, other}, {"cs", 22, other},
    };
    for (const Case& c : cases)
        EXPECT_EQ(of(c.code).plural(c.n), c.expected) << c.code << " " << c.n;
    for (const char* code : {"en", "es", "hy", "it"})
        for (int n : {0, 1, 2, 5, 11, 21, 22, 111})
            EXPECT_EQ(of(code).plural(n), n == 1 ? one : other) << code << " " << n;
}

TEST(LangSpec, DayNamesByLanguage)
{
    struct Case
    {
        const char* code;
        std::wstring monday;
        std::wstring sunday;
    } cases[] = {{"cs", L"po", L"ne"},    {"en", L"Mon", L"Sun"},          {"es", L"lu", L"do"},
                 {"hy", L"Երկ", L"Կիր"}, {"it", L"lun", L"dom"}, {"ru", L"Пн", L"Вс"}};
    for (const Case& c : cases) {
        EXPECT_EQ(of(c.code).day(0), c.monday) << c.code;
        EXPECT_EQ(of(c.code).day(6), c.sunday) << c.code;
        for (int bad : {7, -1}) {
            try {
                of(c.code).day(bad);
                ADD_FAILURE() << c.code << " " << bad;
            } catch (const unicore::exception& e) {
                EXPECT_STREQ(e.what(), "Invalid day index");
            }
        }
    }
    EXPECT_EQ(of("es").day(5), L"sá");
    EXPECT_EQ(of("cs").day(1), L"út");
}

TEST(LangSpec, SizeUnitsByLanguage)
{
    struct Case
    {
        const char* code;
        int unit;
        std::wstring expected;
    } cases[] = {{"en", 2, L"1.5 Mb"}, {"ru", 2, L"1.5 МБ"}, {"cs", 0, L"1.5 B"}, {"cs", 1, L"1.5 kB"},
                 {"ru", 3, L"1.5 ГБ"}, {"it", 0, L"1.5 b"},  {"es", 1, L"1.5 Kb"}, {"hy", 3, L"1.5 Gb"}};
    for (const Case& c : cases)
        EXPECT_EQ(of(c.code).size(L"1.5", c.unit), c.expected) << c.code << " " << c.unit;
    // The number text is taken as it stands, so a "{1}" in it gets the unit too.
    EXPECT_EQ(of("en").size(L"x{1}", 0), L"xb b");
    for (const char* code : codes)
        for (int bad : {4, -1}) {
            try {
                of(code).size(L"1", bad);
                ADD_FAILURE() << code << " " << bad;
            } catch (const unicore::exception& e) {
                EXPECT_STREQ(e.what(), "Invalid category");
            }
        }
}

TEST(LangSpec, DatesByLanguage)
{
    struct Case
    {
        const char* code;
        int format;
        double date;
        std::wstring expected;
    } cases[] = {
        {"cs", 0, 40913.0, L"5. ledna 2012"},   {"en", 0, 40913.0, L"5 January, 2012"},
        {"es", 0, 40913.0, L"5 de enero de 2012"}, {"hy", 0, 40913.0, L"5 հունվար 2012"},
        {"it", 0, 40913.0, L"5 gennaio 2012"},  {"ru", 0, 40913.0, L"5 января 2012"},
        {"en", 1, 40913.0, L"January, 2012"},   {"ru", 1, 40913.0, L"январь 2012"},
        {"cs", 1, 40913.0, L"leden 2012"},      {"es", 1, 40913.0, L"enero de 2012"},
        {"ru", 5, 40913.0, L"январь 2012"},     {"en", 0, 2.0, L"1 January, 1900"},
        {"en", 0, 2.99, L"1 January, 1900"},    {"cs", 0, 61.0, L"1. března 1900"},
        {"ru", 0, 36526.0, L"1 января 2000"},   {"it", 0, 40969.0, L"1º marzo 2012"},
        {"it", 1, 40969.0, L"marzo 2012"},      {"cs", 0, 41000.0, L"1. dubna 2012"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(of(c.code).date(c.format, c.date), c.expected) << c.code << " " << c.date;
}

TEST(LangSpec, FarOffDatesGiveSomeTextWithoutFailing)
{
    for (const char* code : codes)
        for (double date : {1e300, -1e300, std::numeric_limits<double>::quiet_NaN(), -3e6})
            EXPECT_FALSE(of(code).date(0, date).empty()) << code << " " << date;
}

TEST(LangSpec, CharacterGroupsByLanguage)
{
    struct Case
    {
        std::uint16_t c;
        int russian;
    } cases[] = {{0x0451, 2}, {0x0401, 2}, {0x0435, 1}, {0x0410, 1}, {0x0436, 3}, {0x042F, 3},
                 {u'a', 4},   {u'Z', 4},   {u'7', 5},   {u'-', 10},  {u' ', 0},   {0, 10}};
    for (const Case& c : cases) {
        EXPECT_EQ(of("ru").group(c.c), c.russian) << std::hex << c.c;
        for (const char* code : {"cs", "en", "es", "hy", "it"})
            EXPECT_EQ(of(code).group(c.c), 0) << code << " " << std::hex << c.c;
    }
}

} // namespace
