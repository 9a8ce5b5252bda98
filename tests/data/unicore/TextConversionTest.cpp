#include "data/unicore/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using unicore::utf16_string;

utf16_string U16(std::initializer_list<unsigned short> units) { return utf16_string(units); }

// Wide text from code points; the result holds no terminator of its own.
std::wstring W(std::initializer_list<unsigned int> points)
{
    std::wstring out;
    for (unsigned int p : points)
        out += static_cast<wchar_t>(p);
    return out;
}

struct Utf32Case
{
    const char* name;
    std::wstring input;
    utf16_string utf16;
    std::string utf8;
};

TEST(TextConversion, Utf32ToUtf16AndUtf8)
{
    const std::vector<Utf32Case> cases = {
        {"ascii", W({'A', 'b'}), U16({'A', 'b'}), "Ab"},
        {"two-byte", W({0xE9}), U16({0xE9}), "\xC3\xA9"},
        {"cyrillic", W({0x0416}), U16({0x0416}), "\xD0\x96"},
        {"three-byte", W({0x4E2D}), U16({0x4E2D}), "\xE4\xB8\xAD"},
        {"last bmp", W({0xFFFD}), U16({0xFFFD}), "\xEF\xBF\xBD"},
        {"first supplementary", W({0x10000}), U16({0xD800, 0xDC00}), "\xF0\x90\x80\x80"},
        {"last valid", W({0x10FFFD}), U16({0xDBFF, 0xDFFD}), "\xF4\x8F\xBF\xBD"},
        {"noncharacter FFFE", W({0xFFFE}), U16({0xFFFD}), "\xEF\xBF\xBD"},
        {"noncharacter 1FFFF", W({0x1FFFF}), U16({0xFFFD}), "\xEF\xBF\xBD"},
        {"noncharacter FDD0", W({0xFDD0}), U16({0xFFFD}), "\xEF\xBF\xBD"},
        {"noncharacter FDEF", W({0xFDEF}), U16({0xFFFD}), "\xEF\xBF\xBD"},
        {"FDF0 is valid", W({0xFDF0}), U16({0xFDF0}), "\xEF\xB7\xB0"},
        {"surrogate", W({0xD800}), U16({0xFFFD}), "\xEF\xBF\xBD"},
        {"above range", W({0x110000}), U16({0xFFFD}), "\xEF\xBF\xBD"},
        {"1D800 is valid", W({0x1D800}), U16({0xD836, 0xDC00}), "\xF0\x9D\xA0\x80"},
        {"E000 is valid", W({0xE000}), U16({0xE000}), "\xEE\x80\x80"},
        {"replacement keeps neighbours", W({'a', 0xD800, 'b'}), U16({'a', 0xFFFD, 'b'}), "a\xEF\xBF\xBD" "b"},
    };
    for (const Utf32Case& c : cases) {
        EXPECT_EQ(unicore::utf32_to_utf16(c.input.c_str()), c.utf16) << c.name;
        EXPECT_EQ(unicore::utf32_to_utf8(c.input.c_str()), c.utf8) << c.name;
    }
}

TEST(TextConversion, WideInputStopsAtFirstZero)
{
    const std::wstring text = W({'a', 0, 'b'});
    EXPECT_EQ(unicore::utf32_to_utf8(text.c_str()), "a");
    EXPECT_EQ(unicore::utf32_to_utf16(text.c_str()), U16({'a'}));
}

struct Utf8Case
{
    const char* name;
    std::string input;
    std::wstring expected;
};

TEST(TextConversion, Utf8ToUtf32)
{
    const std::vector<Utf8Case> cases = {
        {"ascii", "abc", W({'a', 'b', 'c'})},
        {"two-byte", "\xC3\xA9", W({0xE9})},
        {"four-byte", "\xF0\x90\x80\x80", W({0x10000})},
        {"overlong C0 80", "\xC0\x80", W({0xFFFD})},
        {"overlong three-byte slash", "\xE0\x80\xAF", W({0xFFFD})},
        {"overlong four-byte", "\xF0\x80\x80\x80", W({0xFFFD})},
        {"encoded surrogate", "\xED\xA0\x80", W({0xFFFD})},
        {"encoded noncharacter", "\xEF\xBF\xBE", W({0xFFFD})},
        {"above 10FFFF", "\xF4\x90\x80\x80", W({0xFFFD})},
        {"five-byte sequence", "\xF8\x88\x80\x80\x80", W({0xFFFD})},
        {"six-byte sequence", "\xFC\x84\x80\x80\x80\x80", W({0xFFFD})},
        {"bytes FE and FF", "\xFE\xFF", W({0xFFFD, 0xFFFD})},
        {"stray continuation", "a\x80" "b", W({'a', 0xFFFD, 'b'})},
        {"truncated at end", "a\xE2\x82", W({'a', 0xFFFD})},
        {"ascii interrupts sequence", "\xE2\x82" "A", W({0xFFFD, 'A'})},
        {"lead interrupts sequence", "\xE2\xC3\xA9", W({0xFFFD, 0xE9})},
        {"bom alone is kept", "\xEF\xBB\xBF", W({0xFEFF})},
    };
    for (const Utf8Case& c : cases) {
        EXPECT_EQ(unicore::utf8_to_utf32(c.input.c_str()), c.expected) << c.name;
        EXPECT_EQ(unicore::utf8_string_to_utf32(c.input), c.expected) << c.name;
    }
}

TEST(TextConversion, ByteOrderMarkSkippedOnlyByStringFormWhenLonger)
{
    EXPECT_EQ(unicore::utf8_string_to_utf32("\xEF\xBB\xBF" "A"), W({'A'}));
    EXPECT_EQ(unicore::utf8_string_to_utf32("\xEF\xBB\xBF"), W({0xFEFF}));
    EXPECT_EQ(unicore::utf8_string_to_utf32("\xEF\xBB\xBF\xEF\xBB\xBF"), W({0xFEFF}));
}

TEST(TextConversion, EmbeddedZero)
{
    const std::string bytes("a\0b", 3);
    EXPECT_EQ(unicore::utf8_to_utf32(bytes.c_str()), W({'a'}));
    EXPECT_EQ(unicore::utf8_string_to_utf32(bytes), W({'a', 0, 'b'}));
    EXPECT_EQ(unicore::utf16_to_utf8(U16({'a', 0, 'b'})), "a");
}

TEST(TextConversion, NullPointersGiveEmptyText)
{
    EXPECT_EQ(unicore::utf32_to_utf8(nullptr), "");
    EXPECT_EQ(unicore::utf8_to_utf32(nullptr), L"");
    EXPECT_TRUE(unicore::utf32_to_utf16(nullptr).empty());
    EXPECT_EQ(unicore::utf16_to_utf32(nullptr), L"");
}

struct Utf16Case
{
    const char* name;
    utf16_string input;
    std::wstring utf32;
    std::string utf8;   // empty whenever a replacement was needed
};

TEST(TextConversion, Utf16ToUtf32AndUtf8)
{
    const std::vector<Utf16Case> cases = {
        {"ascii", U16({'h', 'i'}), W({'h', 'i'}), "hi"},
        {"pair", U16({0xD800, 0xDC00}), W({0x10000}), "\xF0\x90\x80\x80"},
        {"pair to noncharacter", U16({0xD83F, 0xDFFE}), W({0xFFFD}), ""},
        {"high at end", U16({'a', 0xD800}), W({'a', 0xFFFD}), ""},
        {"high then high", U16({0xD800, 0xD800, 0xDC00}), W({0xFFFD, 0x10000}), ""},
        {"high then ascii", U16({0xD800, 'x'}), W({0xFFFD, 'x'}), ""},
        {"lone low", U16({0xDC00, 'x'}), W({0xFFFD, 'x'}), ""},
        {"noncharacter FFFF", U16({0xFFFF}), W({0xFFFD}), ""},
        {"noncharacter FDE0", U16({0xFDE0}), W({0xFFFD}), ""},
        {"bmp letter", U16({0x0416}), W({0x0416}), "\xD0\x96"},
    };
    for (const Utf16Case& c : cases) {
        EXPECT_EQ(unicore::utf16_to_utf32(c.input.c_str()), c.utf32) << c.name;
        EXPECT_EQ(unicore::utf16_to_utf8(c.input), c.utf8) << c.name;
    }
}

TEST(TextConversion, RoundTripThroughAllEncodings)
{
    const std::wstring text = W({'K', 0x0416, 0x4E2D, 0x1F600, 0x10FFFD});
    const std::string utf8 = unicore::utf32_to_utf8(text.c_str());
    EXPECT_EQ(unicore::utf8_to_utf32(utf8.c_str()), text);
    const utf16_string utf16 = unicore::utf32_to_utf16(text.c_str());
    EXPECT_EQ(unicore::utf16_to_utf32(utf16.c_str()), text);
    EXPECT_EQ(unicore::utf16_to_utf8(utf16), utf8);
}

} // namespace
