#include "data/langservice/PluralForms.h"
#include "data/unicore/exception.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace LangService::Impl;
using Forms = std::map<PluralCategory, std::wstring>;

TEST(PluralForms, ReadsWellFormedTexts)
{
    struct Case
    {
        std::wstring text;
        Forms expected;
    } cases[] = {
        {L"", {}},
        {L" \t\r\n ", {}},
        {L"{}", {}},
        {L"{\"one\": \"organisation\", \"few\": \"organisations\", \"many\": \"of organisations\"}",
         {{one, L"organisation"}, {few, L"organisations"}, {many, L"of organisations"}}},
        {L"{\"one\":\"a\",\"one\":\"b\"}", {{one, L"b"}}},
        {L"{\"\":\"skipped\",\"other\":\"x\"}", {{other, L"x"}}},
        {L"{\"one\":\"\",\"few\":\"y\"}", {{few, L"y"}}},
        {L"{\"one\":\"say \\\"hi\\\"\"}", {{one, L"say \\\"hi\\\""}}},
        {L"{\"two\" \"zero\":\"z\"}", {{zero, L"z"}}},
        {L"{\"one\":\"a\",\"few\":\"unended", {{one, L"a"}}},
        {L"{\"one\":\"a\\", {}},
        {L"\t{\r\n\"other\" :\t\"z\" }\n", {{other, L"z"}}},
        {std::wstring(L"{\"one\":\"a\"}\0garbage", 18), {{one, L"a"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
        EXPECT_NO_THROW(EXPECT_EQ(ReadPluralForms(c.text), c.expected));
    }
}

TEST(PluralForms, RejectsWhatIsNoFormsText)
{
    struct Case
    {
        std::wstring text;
        const char* message;
    } cases[] = {
        {L"{\"One\":\"x\"}", "Invalid argument for plural category"},
        {L"{\"single\":\"x\"}", "Invalid argument for plural category"},
        {L"{\"one\":1}", "Invalid JSON"},
        {L"{\"one\":true}", "Invalid JSON"},
        {L"{\"one\":[\"x\"]}", "Invalid JSON"},
        {L"\"one\":\"x\"", "Invalid JSON"},
        {L"{\"one\":\"x\" \"few\":\"y\"}", "Invalid JSON"},
        {L"{\v}", "Invalid JSON"},
        {L"{\f}", "Invalid JSON"},
        // A complete pair expects nothing more until a comma, so a further form is no quoted text.
        {L"{\"one\":\"a\" : \"b\"}", "Invalid JSON"},
    };
    for (const Case& c : cases) {
        try {
            ReadPluralForms(c.text);
            ADD_FAILURE() << std::string(c.text.begin(), c.text.end());
        } catch (const unicore::exception& e) {
            EXPECT_STREQ(e.what(), c.message) << std::string(c.text.begin(), c.text.end());
        }
    }
}

TEST(PluralForms, CategoryNames)
{
    const std::pair<const wchar_t*, PluralCategory> names[] = {{L"zero", zero}, {L"one", one},   {L"two", two},
                                                                {L"few", few},   {L"many", many}, {L"other", other}};
    for (const auto& name : names)
        EXPECT_EQ(GetPluralCategoryByName(name.first), name.second);
    for (const wchar_t* bad : {L"", L"ONE", L"one "})
        EXPECT_THROW(GetPluralCategoryByName(bad), unicore::exception);
}

TEST(PluralForms, QuotedTextStopsBehindItsClosingMark)
{
    const std::wstring text = L"\"\"rest";
    const wchar_t* position = text.c_str();
    ++position;
    EXPECT_EQ(ReadQuotedText(position, text.c_str() + text.size()), L"");
    EXPECT_EQ(position, text.c_str() + 2);
}

} // namespace
