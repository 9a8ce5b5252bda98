// The integer stream codec: classes, exact stream layouts, sizes, round trips, bad streams.
#include "tests/location/util/IntStreamSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>

namespace {

using BTreeUtils::NumlenCoder;
using BTreeUtils::StreamError;
using TestSupport::DecodeInts;
using TestSupport::EncodeInts;

// The stream's bits, first bit first, as a text of 0 and 1.
std::string BitsOf(const std::vector<std::uint8_t>& bytes, std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += (bytes[i / 8] >> (i % 8)) & 1 ? '1' : '0';
    return text;
}

// Bytes from a text of bits, first bit first.
std::vector<std::uint8_t> BytesOf(const std::string& bits)
{
    std::vector<std::uint8_t> bytes((bits.size() + 7) / 8, 0);
    for (std::size_t i = 0; i < bits.size(); ++i)
        if (bits[i] == '1')
            bytes[i / 8] |= std::uint8_t(1u << (i % 8));
    return bytes;
}

// A field of n bits, least significant first.
std::string Field(unsigned value, int n)
{
    std::string text;
    for (int i = 0; i < n; ++i)
        text += (value >> i) & 1 ? '1' : '0';
    return text;
}

TEST(NumlenCoder, ClassesAndExtraBits)
{
    const struct
    {
        std::int32_t value;
        int cls;
        int extra;
    } cases[] = {
        {0, 0, 0},   {1, 1, 0},   {2, 2, 1},       {3, 2, 1},         {4, 3, 2},          {INT32_MAX, 31, 30},
        {-1, 32, 0}, {-2, 33, 0}, {-3, 34, 1},     {-4, 34, 1},       {-5, 35, 2},        {INT32_MIN, 63, 30},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumlenCoder::ClassOf(c.value), c.cls) << c.value;
        EXPECT_EQ(NumlenCoder::ExtraBits(c.cls), c.extra) << c.value;
    }
}

TEST(NumlenCoder, ExactLayoutsOfSmallStreams)
{
    long long bits = 0;
    // Empty: delta mode with an empty table.
    auto bytes = EncodeInts({}, &bits);
    EXPECT_EQ(bits, 3);
    EXPECT_EQ(BitsOf(bytes, 3), "010");
    // Zeros only: delta mode (9 bits) beats base mode (17); the values cost nothing.
    bool baseMode = true;
    bytes = EncodeInts({0, 0, 0, 0}, &bits, &baseMode);
    EXPECT_FALSE(baseMode);
    EXPECT_EQ(bits, 9);
    EXPECT_EQ(BitsOf(bytes, 9), "0" "11" + Field(0, 6));
    // -3 and -4 share class 34 and differ in their one extra bit (0 for -3, 1 for -4): in base
    // mode with a single class, each value is just that bit.
    bytes = EncodeInts({-3, -4, -4, -3, -3, -4, -4, -3, -3, -4, -4, -3, -4, -3, -3, -4, -3, -4, -4, -4}, &bits,
                       &baseMode);
    ASSERT_TRUE(baseMode);
    EXPECT_EQ(BitsOf(bytes, static_cast<std::size_t>(bits)),
              "1" + Field(0, 8) + "11" + Field(34, 6) + "01100110011010010111");
}

TEST(NumlenCoder, PredictedSizesMatchTheWrittenStream)
{
    std::vector<std::vector<std::int32_t>> sequences = {
        {5},
        {7, 7, 7, 7, 7},   // delta: the first difference and zeros; base: one class
        {INT32_MAX, INT32_MIN, -1, 0, 1},   // differences wrap modulo 2^32
        TestSupport::TrackLikeInts(5000, 1),
    };
    // Counts like Fibonacci numbers give the longest codes: lengths of 7 and 14 and more.
    std::vector<std::int32_t> deep;
    long long a = 1, b = 1;
    for (int cls = 1; cls <= 18; ++cls) {
        for (long long i = 0; i < a; ++i)
            deep.push_back(cls == 1 ? 1 : (1 << (cls - 1)) + static_cast<std::int32_t>(i % (1 << (cls - 1))));
        const long long next = a + b;
        a = b;
        b = next;
    }
    sequences.push_back(deep);
    for (const auto& values : sequences) {
        NumlenCoder coder;
        coder.Init(32);
        for (std::int32_t v : values)
            coder.AddStatistic(v);
        const long long predicted = coder.BuildCodes();
        long long written = 0;
        const auto bytes = EncodeInts(values, &written);
        EXPECT_EQ(written, predicted) << values.size();
        EXPECT_EQ(DecodeInts(bytes, values.size()), values);
    }
}

TEST(NumlenCoder, ReadsABaseBeforeTheCodeTable)
{
    // Base -1 is one byte: sign set, magnitude 0. A single class 0 makes every value the base.
    const std::string single0 = "11" + Field(0, 6);
    EXPECT_EQ(DecodeInts(BytesOf("1" + Field(0x01, 8) + single0), 3), (std::vector<std::int32_t>{-1, -1, -1}));
    // Base 64 needs two bytes: six bits of zero with the continuation flag, then 1.
    EXPECT_EQ(DecodeInts(BytesOf("1" + Field(0x80, 8) + Field(0x01, 8) + single0), 2),
              (std::vector<std::int32_t>{64, 64}));
    // A long continuation keeps the low 32 bits of the magnitude.
    EXPECT_EQ(DecodeInts(BytesOf("1" + Field(0xfe, 8) + Field(0xff, 8) + Field(0xff, 8) + Field(0xff, 8) +
                                 Field(0xff, 8) + Field(0x7f, 8) + single0),
                         1),
              (std::vector<std::int32_t>{-1}));
}

TEST(NumlenCoder, RoundTripsRandomStreams)
{
    std::mt19937 random(20261217);
    for (int round = 0; round < 200; ++round) {
        const std::size_t count = random() % 2000;
        std::vector<std::int32_t> values;
        switch (round % 4) {
        case 0:
            values = TestSupport::TrackLikeInts(count, static_cast<unsigned>(round));
            break;
        case 1:
            for (std::size_t i = 0; i < count; ++i)
                values.push_back(static_cast<std::int32_t>(random()));
            break;
        case 2: {
            const int spread = 1 + static_cast<int>(random() % 70);
            for (std::size_t i = 0; i < count; ++i)
                values.push_back(static_cast<int>(random() % spread) - spread / 2);
            break;
        }
        default:
            for (std::size_t i = 0; i < count; ++i)
                values.push_back(i % 7 == 0 ? INT32_MIN + static_cast<std::int32_t>(random() % 3) : INT32_MAX);
        }
        const auto bytes = EncodeInts(values);
        ASSERT_EQ(DecodeInts(bytes, values.size()), values) << "round " << round;
    }
}

TEST(NumlenCoder, TruncatedStreamsFailInsteadOfReadingOn)
{
    const auto values = TestSupport::TrackLikeInts(300, 7);
    const auto bytes = EncodeInts(values);
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(size));
        try {
            const auto decoded = DecodeInts(cut, values.size());
            ADD_FAILURE() << "a stream cut to " << size << " bytes decoded all values";
        } catch (const StreamError&) {
        }
    }
}

TEST(NumlenCoder, MalformedTablesAreRefused)
{
    const struct
    {
        const char* name;
        std::string bits;
    } cases[] = {
        {"no classes", "0" "10"},
        {"one class in the two-class form", "0" "0" "1" + Field(0, 5) + "0" + Field(3, 5) + Field(1, 3)},
        {"oversubscribed lengths", "0" "0" "1" + Field(2, 5) + "0" + Field(0, 5) + Field(1, 3) + Field(1, 3) +
                                       Field(1, 3)},
        {"a table running past its half", "0" "0" "1" + Field(1, 5) + "0" + Field(31, 5) + Field(1, 3) + Field(0, 3)},
        {"a code length beyond any class", "0" "0" "1" + Field(1, 5) + "0" + Field(0, 5) + std::string(60, '1')},
        {"zero length for class 0", "0" "0" "1" + Field(1, 5) + "0" + Field(0, 5) + Field(0, 3) + Field(1, 3)},
    };
    for (const auto& c : cases)
        EXPECT_THROW(DecodeInts(BytesOf(c.bits + std::string(64, '0')), 1), StreamError) << c.name;
}

TEST(NumlenCoder, AnIncompleteCodeRefusesBitsThatMatchNoClass)
{
    // Classes 1 and 2 with lengths 2 and 2: codes 00 and 01; the bits 1x match nothing.
    const std::string table = "0" "0" "1" + Field(1, 5) + "0" + Field(1, 5) + Field(2, 3) + Field(2, 3);
    EXPECT_EQ(DecodeInts(BytesOf(table + "00" "01" "1"), 2), (std::vector<std::int32_t>{1, 1 + 3}));   // deltas
    EXPECT_THROW(DecodeInts(BytesOf(table + "11" + std::string(30, '0')), 1), StreamError);
}

TEST(NumlenCoder, AReusedReaderDecodesOnlyWithItsCurrentTable)
{
    const auto values = TestSupport::TrackLikeInts(50, 3);
    const auto good = EncodeInts(values);
    const auto empty = BytesOf("010");
    const auto impossible = BytesOf("0" "0" "1" + Field(2, 5) + "0" + Field(0, 5) + Field(1, 3) + Field(1, 3) +
                                    Field(1, 3) + std::string(64, '0'));
    NumlenCoder coder;
    coder.Init(32);
    for (const auto* next : {&empty, &impossible}) {
        BTreeUtils::BitReader first(good.data(), good.size());
        coder.ReadHeader(first);
        EXPECT_EQ(coder.Decode(first), values[0]);
        BTreeUtils::BitReader second(next->data(), next->size());
        try {
            coder.ReadHeader(second);
        } catch (const StreamError&) {
        }
        EXPECT_THROW(coder.Decode(second), StreamError);
    }
}

TEST(NumlenCoder, RandomBytesNeverReadOutsideTheInput)
{
    std::mt19937 random(99);
    for (int round = 0; round < 2000; ++round) {
        std::vector<std::uint8_t> bytes(random() % 40);
        for (auto& b : bytes)
            b = static_cast<std::uint8_t>(random());
        try {
            DecodeInts(bytes, 50);
        } catch (const StreamError&) {
        }
    }
}

} // namespace
