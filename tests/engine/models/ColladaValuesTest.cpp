#include "ColladaTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

using modeltest::ElementReader;
using namespace tme::tmrender::collada;

namespace {

std::uint32_t Bits(float value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

const std::string kManyDigits = "1" + std::string(45, '7');

} // namespace

TEST(ColladaNumbers, FloatTokensReadTheirOwnSinglePrecisionSteps)
{
    struct Case
    {
        std::string text;
        float value;
        std::size_t consumed;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {"1", 1.0f, 1},
        {"2.5 x", 2.5f, 3},
        {"-3e2", -300.0f, 4},
        {".5", 0.5f, 2},
        {"5.", 5.0f, 2},
        {"1e3", 1000.0f, 3},
        {"1E+3", 1000.0f, 4},
        {"16777217", 16777216.0f, 8},       // rounded once to float
        {"2.54E-2", 0.0253999997f, 7},      // 2.54f × 0.01f, each step rounded
        {"+1", 0.0f, 0},                    // no '+' before the digits
        {"abc", 0.0f, 0},
        {"1,2", 1.0f, 1},
        {"e5", 0.0f, 2},                    // a zero mantissa stays zero
        {"0e999", 0.0f, 5},                 // not 0 × infinity
        {kManyDigits + " 4", inf, kManyDigits.size()}, // digits past the overflow are consumed
        {"0." + std::string(30, '3'), 0.333333343f, 32}, // past 16 fraction digits: consumed, not added
        {"1e99999999999", inf, 13},
        // Short whole numbers and what ends them.
        {"9999999 1", 9999999.0f, 7},
        {"-1234567<", -1234567.0f, 8},
        {"1234567.5", 1234567.5f, 9},
        {"1234567e1", 12345670.0f, 9},
        {"0000000012", 12.0f, 10},
        {"-", -0.0f, 1},
    };
    for (const Case& c : cases) {
        const char* cursor = c.text.c_str();
        const float value = parseFloatToken(cursor);
        EXPECT_EQ(Bits(value), Bits(c.value)) << c.text << " gave " << value;
        EXPECT_EQ(std::size_t(cursor - c.text.c_str()), c.consumed) << c.text;
    }
    const char* negativeZero = "-0";
    EXPECT_TRUE(std::signbit(parseFloatToken(negativeZero)));
}

TEST(ColladaNumbers, IntegerTokensTruncateAndSaturate)
{
    struct Case
    {
        std::string text;
        std::int32_t signedValue;
        std::uint32_t unsignedValue;
    };
    const Case cases[] = {
        {"2.9", 2, 2},
        {"-2.9", -2, 0},
        {"1e3", 1000, 1000},
        {"1e10", 2147483647, 4294967295u},
        {"-1e10", -2147483647 - 1, 0},
        {kManyDigits + "e-50", 0, 0}, // infinity × 0 is NaN: 0, not undefined
        {"x", 0, 0},
        {"16777217", 16777216, 16777216u}, // through the float step
        {"-1234567", -1234567, 0},
        {"7e0", 7, 7},
        {"-0", 0, 0},
        {"-", 0, 0},
    };
    for (const Case& c : cases) {
        const char* cursor = c.text.c_str();
        EXPECT_EQ(parseIntToken(cursor), c.signedValue) << c.text;
        cursor = c.text.c_str();
        EXPECT_EQ(parseUintToken(cursor), c.unsignedValue) << c.text;
    }
}

TEST(ColladaNumbers, BoolTokensAcceptFourSpellings)
{
    ElementReader xml("<a>true False TRUE 1 0 True tRUE 01 yes</a>");
    std::uint8_t values[9];
    ASSERT_EQ(readBoolValues(xml.reader(), 9, values), 9u);
    EXPECT_EQ(std::vector<int>(values, values + 9), (std::vector<int>{1, 0, 1, 1, 0, 1, 0, 0, 0}));
    const char* end = "";
    EXPECT_FALSE(parseBoolToken(end));
}

TEST(ColladaLists, StopAtTheirLimitOrTheElementEnd)
{
    struct Case
    {
        std::string xml;
        std::uint32_t n;
        std::vector<float> values;
        std::string after; // the node read next
    };
    const Case cases[] = {
        {"<a>1 2.5 -3e2 4</a><b/>", 3, {1, 2.5f, -300}, "1:b"},
        {"<a>1 2</a><b/>", 5, {1, 2}, "1:b"},
        {"<a>1,2,3</a>", 4, {1, 0, 0, 0}, "end"},        // a token that does not convert fills the rest
        {"<a>1 2<!-- c -->3<x>4</x>5</a>", 9, {1, 2, 3, 4}, "3:5"}, // the first element end stops the list
        {"<a/><b/>", 4, {}, "1:b"},                      // an empty tag reads no node
        {"<a>\t1\r\n2 </a>", 4, {1, 2}, "end"},
    };
    for (const Case& c : cases) {
        ElementReader xml(c.xml);
        std::vector<float> values(c.n, -1.0f);
        const std::uint32_t count = readFloatValues(xml.reader(), c.n, values.data());
        values.resize(count);
        EXPECT_EQ(values, c.values) << c.xml;
        EXPECT_EQ(xml.next(), c.after) << c.xml;
    }

    ElementReader ints("<a>3 -1 2.7</a>");
    std::int32_t signedValues[3];
    ASSERT_EQ(readIntValues(ints.reader(), 3, signedValues), 3u);
    EXPECT_EQ(std::vector<std::int32_t>(signedValues, signedValues + 3), (std::vector<std::int32_t>{3, -1, 2}));
    ElementReader uints("<a>3 -1 2.7</a>");
    std::uint32_t unsignedValues[3];
    ASSERT_EQ(readUintValues(uints.reader(), 3, unsignedValues), 3u);
    EXPECT_EQ(std::vector<std::uint32_t>(unsignedValues, unsignedValues + 3), (std::vector<std::uint32_t>{3, 0, 2}));
}

TEST(ColladaLists, NamesAndReferences)
{
    ElementReader refs("<a>#a b ##c</a>");
    String refValues[3];
    ASSERT_EQ(readRefValues(refs.reader(), 3, refValues), 3u);
    EXPECT_STREQ(refValues[0].c_str(), "a");
    EXPECT_STREQ(refValues[1].c_str(), "b");
    EXPECT_STREQ(refValues[2].c_str(), "#c");
    ElementReader names("<a>#a b ##c</a>");
    String nameValues[3];
    ASSERT_EQ(readNameValues(names.reader(), 3, nameValues), 3u);
    EXPECT_STREQ(nameValues[0].c_str(), "#a");
    EXPECT_STREQ(nameValues[2].c_str(), "##c");
}

TEST(ColladaLists, GrowingListsHoldNoMoreThanTheirText)
{
    // A declared size far beyond the text: the values are what the text holds, and a token that
    // does not convert fills only the bytes left in its text.
    ElementReader xml("<a>1,2</a>");
    std::vector<float> values;
    EXPECT_EQ(appendFloatValues(xml.reader(), 2000000000u, values), 3u);
    EXPECT_EQ(values, (std::vector<float>{1, 0, 0}));

    ElementReader limited("<a>1 2 3 4</a>");
    std::vector<std::int32_t> ints;
    EXPECT_EQ(appendIntValues(limited.reader(), 2, ints), 2u);
    EXPECT_EQ(ints, (std::vector<std::int32_t>{1, 2}));
}

TEST(ColladaText, ElementTextAndSkipping)
{
    ElementReader empty("<a/><b/>");
    EXPECT_STREQ(readElementText(empty.reader()).c_str(), "");
    EXPECT_EQ(empty.next(), "1:b");

    ElementReader text("<a>abc</a>");
    EXPECT_STREQ(readElementText(text.reader()).c_str(), "abc");
    EXPECT_EQ(text.next(), "2:a"); // the end tag is left to the caller

    ElementReader nested("<a><b><a/><c>t</c></b><d/></a><e/>");
    skipElement(nested.reader());
    EXPECT_STREQ(nested.reader()->getCurrentName(), "a");
    EXPECT_EQ(nested.next(), "1:e");
}

TEST(ColladaAttributes, ReadAsIntegersFloatsReferencesAndNameLists)
{
    ElementReader xml("<a i1='-7' i2='' i3='12abc' i4='abc' i5='0x1A' i6='99999999999' f1='2.54E-2' f2='+1' "
                      "f3=' 1' r1='#mesh1' r2='##a' r3='' names=' \tone  two\nthree ' control='a\x01z'/>");
    Reader* reader = xml.reader();
    const std::pair<const char*, std::int32_t> ints[] = {{"absent", 0}, {"i1", -7}, {"i2", 0}, {"i3", 12},
                                                         {"i4", 0},     {"i5", 0},  {"i6", 2147483647}};
    for (const auto& c : ints)
        EXPECT_EQ(readIntAttribute(reader, c.first), c.second) << c.first;
    EXPECT_EQ(Bits(readFloatAttribute(reader, "f1")), Bits(0.0253999997f));
    EXPECT_EQ(readFloatAttribute(reader, "f2"), 0.0f);
    EXPECT_EQ(readFloatAttribute(reader, "f3"), 0.0f);
    EXPECT_EQ(readFloatAttribute(reader, "absent"), 0.0f);
    EXPECT_STREQ(readRefAttribute(reader, "r1").c_str(), "mesh1");
    EXPECT_STREQ(readRefAttribute(reader, "r2").c_str(), "#a");
    EXPECT_STREQ(readRefAttribute(reader, "r3").c_str(), "");
    EXPECT_STREQ(readRefAttribute(reader, "absent").c_str(), "");

    std::vector<String> names{String("zero")};
    readNameListAttribute(reader, "names", names);
    readNameListAttribute(reader, "control", names); // a control byte separates names
    readNameListAttribute(reader, "absent", names);
    std::vector<std::string> texts;
    for (const String& name : names)
        texts.push_back(name.c_str());
    EXPECT_EQ(texts, (std::vector<std::string>{"zero", "one", "two", "three", "a", "z"}));
}
