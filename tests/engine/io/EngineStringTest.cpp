#include "engine/io/tmString.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Counts the buffers handed out and given back, and the size of the last one.
struct CountingAllocator : tme::tmAllocator<char>
{
    static int live;
    static int total;
    static std::size_t lastBytes;
    static void Reset() { live = total = 0; lastBytes = 0; }

    void* allocate(std::size_t bytes) override
    {
        ++live;
        ++total;
        lastBytes = bytes;
        return tme::tmAllocator<char>::allocate(bytes);
    }
    void deallocate(void* buffer) override
    {
        if (buffer)
            --live;
        tme::tmAllocator<char>::deallocate(buffer);
    }
};
int CountingAllocator::live = 0;
int CountingAllocator::total = 0;
std::size_t CountingAllocator::lastBytes = 0;

using CountedString = tme::string<char, CountingAllocator>;
using EngineString = tme::string<char, tme::tmAllocator<char>>;

std::string Text(const EngineString& s)
{
    return std::string(s.c_str(), s.size());
}

} // namespace

TEST(EngineString, BuiltFromCharactersAndLength)
{
    const struct
    {
        const char* chars;
        std::int32_t length;
        std::string expected;
    } cases[] = {
        {"abcdef", 3, "abc"},
        {"abc", 3, "abc"},
        {"a\0b", 3, std::string("a\0b", 3)}, // zeros inside are kept
        {"abc", 0, ""},
        {"abc", -2, ""},
        {nullptr, 4, ""},
    };
    for (const auto& c : cases) {
        const EngineString s(c.chars, c.length);
        EXPECT_EQ(s.size(), c.expected.size()) << c.length;
        EXPECT_EQ(Text(s), c.expected) << c.length;
        EXPECT_EQ(s.c_str()[s.size()], '\0') << c.length;
    }
    const EngineString empty;
    EXPECT_EQ(empty.size(), 0u);
    EXPECT_STREQ(empty.c_str(), "");
}

TEST(EngineString, BuffersComeFromAndGoBackToItsAllocator)
{
    CountingAllocator::Reset();
    {
        CountedString name("/home/user/city.qzdat", 21);
        EXPECT_EQ(CountingAllocator::live, 1);
        EXPECT_EQ(CountingAllocator::lastBytes, 22u); // exactly the length and the zero

        CountedString copy(name);
        EXPECT_EQ(CountingAllocator::live, 2);
        EXPECT_STREQ(copy.c_str(), "/home/user/city.qzdat");
        EXPECT_NE(copy.c_str(), name.c_str());

        CountedString other("xy", 2);
        other = name;
        EXPECT_EQ(CountingAllocator::live, 3); // the old buffer of `other` went back
        EXPECT_STREQ(other.c_str(), "/home/user/city.qzdat");
        const CountedString& same = other;
        other = same;
        EXPECT_STREQ(other.c_str(), "/home/user/city.qzdat");

        CountedString empty;
        EXPECT_EQ(CountingAllocator::lastBytes, 1u);
    }
    EXPECT_EQ(CountingAllocator::live, 0);
    EXPECT_EQ(CountingAllocator::total, 5);
}

TEST(EngineString, EditingAndSearching)
{
    EngineString path("dir/Models/house.DAE");
    EXPECT_EQ(path.findLast('/'), 10);
    EXPECT_EQ(path.findLast('#'), -1);
    EXPECT_EQ(Text(path.subString(4, 6)), "Models");
    EXPECT_EQ(Text(path.subString(17, 50)), "DAE");
    EXPECT_EQ(Text(path.subString(20, 1)), "");
    EXPECT_EQ(Text(path.subString(0, 0)), "");
    EXPECT_EQ(EngineString("  x ").findFirstCharNotInList(" \t", 2), 2);
    EXPECT_EQ(EngineString("   ").findFirstCharNotInList(" ", 1), -1);

    // Extension tests compare the tail without regard to ASCII case.
    EXPECT_TRUE(path.equalsFromIgnoringCase(".dae", 16));
    EXPECT_FALSE(path.equalsFromIgnoringCase(".da", 16));
    EXPECT_FALSE(path.equalsFromIgnoringCase(".daex", 16));
    EXPECT_FALSE(path.equalsFromIgnoringCase("", 30));

    EngineString grown("ab");
    grown.append('c').append(EngineString("de"));
    grown += grown;
    EXPECT_EQ(Text(grown), "abcdeabcde");
    EXPECT_EQ(grown.capacity(), 11u);
    EXPECT_TRUE(grown == EngineString("abcdeabcde"));
    EXPECT_FALSE(grown == EngineString("abcde"));

    grown = nullptr;
    EXPECT_EQ(Text(grown), "");
    tme::string<wchar_t> wide;
    wide = "\xE4x";
    EXPECT_EQ(wide.size(), 2u);
    EXPECT_EQ(wide[0], wchar_t(0xE4));

    EngineString buffer;
    buffer.reserve(8);
    std::snprintf(buffer.data(), 8, "%d", 1234);
    buffer.validate();
    EXPECT_EQ(Text(buffer), "1234");
}
