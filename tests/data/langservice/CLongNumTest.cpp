#include "data/langservice/CLongNum.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using LangService::CLongNum;

std::wstring text(const CLongNum& n, unsigned base)
{
    return n.ToText(base).get();
}

TEST(CLongNum, ValuesAndTexts)
{
    struct Case
    {
        std::uint32_t value;
        unsigned base;
        std::wstring expected;
    } cases[] = {{0, 10, L""},          {255, 16, L"FF"},     {255, 2, L"11111111"}, {4294967295u, 36, L"1Z141Z3"},
                 {4294967295u, 10, L"4294967295"}, {26, 26, L"10"}, {35, 36, L"Z"}};
    for (const Case& c : cases) {
        const CLongNum n(c.value);
        EXPECT_EQ(text(n, c.base), c.expected) << c.value;
        EXPECT_EQ(n.ToUnsigned(), c.value);
        EXPECT_EQ(CLongNum(c.base, c.expected.c_str()).ToUnsigned(), c.value) << c.value;
    }
    EXPECT_EQ(CLongNum(255).digitCount(), 1);
    EXPECT_TRUE(CLongNum(0).IsZero());
    EXPECT_EQ(CLongNum(0).Hash(), 0u);
    const CLongNum padded(16, L"00FF");
    EXPECT_EQ(padded.digitCount(), 2);
    EXPECT_EQ(padded.digit(0), 15u);
    EXPECT_EQ(padded.digit(1), 15u);
    EXPECT_TRUE(CLongNum(10, L"").IsZero());
}

TEST(CLongNum, BadTextsAndBases)
{
    struct Case
    {
        unsigned base;
        const wchar_t* text;
        wchar_t offending;
    } bad_chars[] = {{16, L"ff", L'f'}, {10, L"1A", L'A'}, {2, L"102", L'2'}, {36, L"-1", L'-'}};
    for (const Case& c : bad_chars) {
        try {
            CLongNum(c.base, c.text);
            ADD_FAILURE() << c.base;
        } catch (const CLongNum::ErrInvalidTChar& e) {
            EXPECT_EQ(e.character, c.offending);
        }
    }
    for (unsigned base : {1u, 37u, 0u})
        EXPECT_THROW(CLongNum(base, L"1"), CLongNum::ErrInvalidBase) << base;
    for (unsigned base : {1u, 37u})
        EXPECT_THROW(CLongNum(5).ToText(base), CLongNum::ErrInvalidBase) << base;
    EXPECT_NO_THROW(CLongNum(5).ConvertToBase(256));
    EXPECT_THROW(CLongNum(10, L"5").ConvertToBase(257), CLongNum::ErrInvalidBase);
    EXPECT_THROW(CLongNum(10, L"4294967296").ToUnsigned(), CLongNum::ErrOverflow);
}

TEST(CLongNum, FailuresAreStandardExceptions)
{
    // Boundaries that catch std::exception see them, with a message.
    try {
        CLongNum(7) - CLongNum(9);
        ADD_FAILURE();
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()), "");
    }
    EXPECT_THROW(CLongNum(1).DivideBy(0, nullptr), std::exception);
    EXPECT_THROW(CLongNum(1, L""), std::exception);
    EXPECT_THROW(CLongNum(16, L"g"), std::exception);
}

TEST(CLongNum, Arithmetic)
{
    EXPECT_TRUE((CLongNum(7) - CLongNum(7)).IsZero());
    EXPECT_THROW(CLongNum(5) - CLongNum(7), CLongNum::ErrOverflow);
    EXPECT_THROW(CLongNum(1000).DivideBy(0, nullptr), CLongNum::ErrDivideByZero);
    unsigned remainder = 99;
    EXPECT_EQ(CLongNum(1000).DivideBy(7, &remainder).ToUnsigned(), 142u);
    EXPECT_EQ(remainder, 6u);
    EXPECT_EQ(CLongNum(1).MultiplyBy(16777214).ToUnsigned(), 16777214u);
    EXPECT_THROW(CLongNum(1).MultiplyBy(16777215), CLongNum::ErrOverflow);
    EXPECT_EQ(CLongNum(123456).MultiplyBy(1000).ToUnsigned(), 123456000u);
    EXPECT_EQ((CLongNum(10, L"99999") + CLongNum(1)).ToUnsigned(), 100000u);
    EXPECT_EQ((CLongNum(16, L"10000") - CLongNum(1)).ToUnsigned(), 65535u);
    EXPECT_EQ((CLongNum(4294967295u) + CLongNum(1)).digitCount(), 5);
    EXPECT_FALSE(CLongNum(255) < CLongNum(16, L"FF"));
    EXPECT_FALSE(CLongNum(16, L"FF") < CLongNum(255));
    EXPECT_TRUE(CLongNum(2, L"11111110") < CLongNum(255));
    EXPECT_EQ(CLongNum(1).Hash(), 0x21D1937Eu);
    EXPECT_EQ(CLongNum(2).Hash(), 0x5A520B35u);
}

TEST(CLongNum, KeyedShiftAndResize)
{
    const CLongNum number(10, L"987654321");
    EXPECT_EQ(text(number.ShiftByKey(CLongNum(0)), 10), L"987654321");
    const CLongNum key(10, L"37");
    const CLongNum shifted = number.ShiftByKey(key);
    EXPECT_NE(text(shifted, 10), L"987654321");
    EXPECT_EQ(shifted.base(), 10u);
    EXPECT_EQ(text(shifted.UnshiftByKey(key), 10), L"987654321");

    CLongNum resized(10, L"123");
    resized.Resize(5);
    EXPECT_EQ(resized.digitCount(), 5);
    EXPECT_EQ(resized.ToUnsigned(), 123u);
    resized.Resize(2);
    EXPECT_EQ(resized.ToUnsigned(), 23u);
}

} // namespace
