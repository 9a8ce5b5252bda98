#include "data/tables/directory/filter_phone.h"

#include <gtest/gtest.h>

namespace {

using VortData::default_phone_format;

TEST(PhoneFormat, CanonicalFormsAndLayouts)
{
    const struct
    {
        const wchar_t* stored;
        const wchar_t* canonical;
        const wchar_t* laid_out;   // with the default format
    } cases[] = {
        {L"8 (123) 456-78-90", L"(123) 4567890", L"(123) 456-78-90"},
        {L"+7 (123) 456-78-90", L"+7 (123) 4567890", L"+7 (123) 456-78-90"},
        {L"+7 123 456 78 90", L"+7 1234567890", L"+7 123-456-78-90"},
        {L"456-78-90", L"4567890", L"456-78-90"},
        {L"8-123-456-78-90", L"81234567890", L"8-123-456-78-90"},
        {L"81234567890", L"81234567890", L"8-123-456-78-90"},
        {L"12345", L"12345", L"1-23-45"},
        {L"no digits", L"", L""},
        {L"", L"", L""},
        {L"(123) ", L"(123)", L"(123)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.stored)));
        EXPECT_EQ(VortData::canonical_phone_number(c.stored), c.canonical);
        EXPECT_EQ(VortData::format_phone_number(c.stored, default_phone_format), c.laid_out);
    }
    EXPECT_EQ(VortData::format_phone_number_html(L"8 (123) 456-78-90", default_phone_format),
              L"(123)&nbsp;456&minus;78&minus;90");
}

TEST(PhoneFilter, MatchesTypedNumbers)
{
    const struct
    {
        const wchar_t* typed;
        int mode;
        const wchar_t* stored;
        bool matches;
    } cases[] = {
        {L"1234", 0, L"8 (123) 456-78-90", true},      // after the stored trunk prefix
        {L"1234", 0, L"+7 (123) 456-78-90", false},
        {L"7123", 0, L"+7 (123) 456-78-90", true},     // prefix of the stored digits
        {L"81234567890", 0, L"123-456-78-90", true},   // typed trunk prefix dropped
        {L"5678", 0, L"8 (123) 456-78-90", true},      // inside the local digits
        {L"4567890", 1, L"8 (123) 456-78-90", true},
        {L"81234567890", 1, L"8 (123) 456-78-90", false},
        {L"456-78", 0, L"8 (123) 456-78-90", true},
        {L"(123) 456", 0, L"8 (123) 456-78-90", true},
        {L"123-4567", 0, L"8 (123) 456-78-90", false},
        {L"", 0, L"no digits", true},
        {L"", 0, L"", false},
        {L"12", 0, L"", false},
        {L"999", 0, L"8 (123) 456-78-90", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.typed) + L" / " + c.stored));
        VortData::filter_phone filter(c.typed, c.mode);
        EXPECT_EQ(filter.match(c.stored, default_phone_format), c.matches);
        EXPECT_EQ(filter.match(c.stored, default_phone_format), c.matches);   // scratch reuse
    }
}

} // namespace
