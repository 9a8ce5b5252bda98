#include "engine/io/tmString.h"

#include <gtest/gtest.h>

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
