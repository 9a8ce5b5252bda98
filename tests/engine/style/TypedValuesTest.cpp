#include "engine/style/TypedValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace {

using namespace MapSymbol;

const std::string kFormat = "Attribute value format error.";
const std::string kUint16Range = "Attribute value format error: out of range [0, 65535]";
const std::string kInt16Range = "Attribute value format error: out of range [-32768, 32767]";

std::string failure(const std::function<void()>& parse)
{
    try {
        parse();
    } catch (const WrongValueFormatException& e) {
        return e.what();
    }
    return "<no failure>";
}

TEST(TypedValuesTest, IntegersAcceptSignAndDigitsOnly)
{
    const struct
    {
        const char* text;
        std::int32_t value;
    } good[] = {{"-", 0}, {"-12", -12}, {"007", 7}, {"2147483647", 2147483647}, {"-2147483648", INT32_MIN}, {"0", 0}};
    for (const auto& c : good)
        EXPECT_EQ(parse_int_value(c.text), c.value) << c.text;
    // Beyond 32 bits is rejected instead of wrapping round.
    for (const char* bad : {"", "+1", " 1", "1 ", "--1", "1a", "2147483648", "-2147483649", "99999999999999999999"})
        EXPECT_EQ(failure([&] { parse_int_value(bad); }), kFormat) << bad;
}

TEST(TypedValuesTest, ColoursInHexAndDecimal)
{
    const struct
    {
        const char* text;
        std::uint32_t value;
    } good[] = {{"#FF0000", 0xFFFF0000u},
                {"#ff0000", 0xFFFF0000u},
                {"#12345678", 0x12345678u},
                {"#abcdef12", 0xABCDEF12u},
                {"0", 0},
                {"255", 255},
                {"4294967295", 0xFFFFFFFFu}};
    for (const auto& c : good)
        EXPECT_EQ(parse_color_value(c.text), c.value) << c.text;
    for (const char* bad : {"", "#", "#123", "#12345", "#1234567", "#GG0000", "-1", "4294967296", "12x"})
        EXPECT_EQ(failure([&] { parse_color_value(bad); }), kFormat) << bad;
}

TEST(TypedValuesTest, SixteenBitReadersReportRangeApartFromFormat)
{
    EXPECT_EQ(parse_uint16_value("65535"), 65535);
    EXPECT_EQ(parse_uint16_value("#0000FFFF"), 65535);
    EXPECT_EQ(failure([] { parse_uint16_value("65536"); }), kUint16Range);
    EXPECT_EQ(failure([] { parse_uint16_value("#FFFFFF"); }), kUint16Range);
    EXPECT_EQ(failure([] { parse_uint16_value("99999999999"); }), kUint16Range);
    EXPECT_EQ(failure([] { parse_uint16_value("abc"); }), kFormat);
    EXPECT_EQ(parse_int16_value("-32768"), -32768);
    EXPECT_EQ(parse_int16_value("32767"), 32767);
    for (const char* bad : {"32768", "-32769", "99999999999", "-99999999999"})
        EXPECT_EQ(failure([&] { parse_int16_value(bad); }), kInt16Range) << bad;
    EXPECT_EQ(failure([] { parse_int16_value("+1"); }), kFormat);
}

TEST(TypedValuesTest, FloatsReadAsFarAsTheyGo)
{
    const struct
    {
        const char* text;
        float value;
    } good[] = {{"1.5", 1.5f},
                {".", 0.0f},
                {"e", 0.0f},
                {"1e", 1.0f},
                {"1e+", 1.0f},
                {"2.5E-1", 0.25f},
                {"12abc", 12.0f},
                {"-3.25", -3.25f},
                {"1e3", 1000.0f},
                // Fraction digits after the sixteenth add nothing and do not derail the scale.
                {"0.50000000000000000000001", 0.5f},
                {"1.12345678901234567890", 1.1234568f}};
    for (const auto& c : good)
        EXPECT_FLOAT_EQ(parse_float_value(c.text), c.value) << c.text;
    EXPECT_TRUE(std::signbit(parse_float_value("-0")));
    EXPECT_TRUE(std::signbit(parse_float_value("-")));
    EXPECT_EQ(parse_float_value("1e39"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(parse_float_value("1e-99"), 0.0f);
    EXPECT_NEAR(parse_float_value("123456789012345678901234567890") / 1.2345679e29f, 1.0f, 1e-5f);
    for (const char* bad : {"", " 1", "+1", "x1"})
        EXPECT_EQ(failure([&] { parse_float_value(bad); }),
                  std::string("Attribute has value '") + bad + "' that has invalid formatting.")
            << bad;
}

TEST(TypedValuesTest, BooleansAreExactWords)
{
    EXPECT_TRUE(parse_bool_value("true"));
    EXPECT_FALSE(parse_bool_value("false"));
    for (const char* bad : {"", "True", "FALSE", "1", " true", "yes"})
        EXPECT_EQ(failure([&] { parse_bool_value(bad); }), "Boolean value format error.") << bad;
}

} // namespace
