#include "engine/data/SharedStream.h"
#include "engine/render/ITexture2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace tme::tmrender;

TEST(SharedStreamTest, StrideAddsEachPartOfTheFormat)
{
    const struct
    {
        std::uint32_t format, stride;
    } cases[] = {{0x00, 8}, {0x01, 12}, {0x02, 12}, {0x04, 16}, {0x08, 20}, {0x10, 20},
                 {0x20, 9}, {0x21, 13}, {0x05, 20}, {0x3F, 49}, {0xFF, 49}, {0xC0, 8}};
    for (const auto& c : cases) {
        EXPECT_EQ(SVertexStream::strideForFormat(c.format), c.stride) << "format " << c.format;
        SVertexStream stream;
        stream.allocate(2, c.format);
        EXPECT_EQ(stream.stride, c.stride);
        EXPECT_EQ(stream.format, c.format);
    }
}

// Vertices of format 0x21 (x, y, z, one byte) are 13 bytes each, packed without padding.
TEST(SharedStreamTest, OddStrideVerticesArePackedBackToBack)
{
    std::vector<std::uint8_t> bytes(3 * 13);
    for (int v = 0; v < 3; ++v) {
        const float position[3] = {float(v), float(10 * v), float(100 * v)};
        std::memcpy(&bytes[13 * v], position, 12);
        bytes[13 * v + 12] = std::uint8_t(0xA0 + v);
    }
    SVertexStream stream;
    stream.assign(bytes.data(), 3, VertexHasZ | VertexHasByte, true);
    ASSERT_EQ(stream.count, 3u);
    ASSERT_EQ(stream.stride, 13u);
    ASSERT_NE(stream.data, bytes.data());
    EXPECT_EQ(0, std::memcmp(stream.data, bytes.data(), bytes.size()));
    float z;
    std::memcpy(&z, stream.data + 13 * 2 + 8, 4);
    EXPECT_EQ(z, 200.0f);
    EXPECT_EQ(stream.data[13 * 1 + 12], 0xA1);
}

TEST(SharedStreamTest, AssignGivesNoCountWithoutData)
{
    const struct
    {
        const char* name;
        bool copy, withData;
        std::uint32_t count, expectedCount;
        bool dataKept;
    } cases[] = {
        {"copy of null data", true, false, 5, 0, false},  {"adopted null data", false, false, 5, 0, false},
        {"copy of no vertices", true, true, 0, 0, false}, {"copy", true, true, 2, 2, false},
        {"adopted array", false, true, 2, 2, true},       {"adopted array without vertices", false, true, 0, 0, true},
    };
    for (const auto& c : cases) {
        SVertexStream stream;
        stream.allocate(4, 0); // replaced by the assign
        std::uint8_t* given = c.withData ? new std::uint8_t[24]() : nullptr;
        stream.assign(given, c.count, VertexHasZ, c.copy);
        EXPECT_EQ(stream.count, c.expectedCount) << c.name;
        EXPECT_EQ(stream.stride, 12u) << c.name;
        EXPECT_EQ(stream.data == nullptr, c.expectedCount == 0 && !c.dataKept) << c.name;
        EXPECT_EQ(stream.data == given && given, c.dataKept) << c.name;
        if (c.copy || !given)
            delete[] given;
    }
}

TEST(SharedStreamTest, CopiesAreDeepAndSelfCopyKeepsTheVertices)
{
    SVertexStream source;
    source.allocate(2, 0);
    const float xy[4] = {1, 2, 3, 4};
    std::memcpy(source.data, xy, sizeof xy);

    SVertexStream copy;
    copy.copyFrom(source);
    ASSERT_EQ(copy.count, 2u);
    ASSERT_NE(copy.data, source.data);
    source.data[0] = 0xFF;
    EXPECT_EQ(0, std::memcmp(copy.data, xy, sizeof xy));

    copy.copyFrom(copy);
    ASSERT_EQ(copy.count, 2u);
    EXPECT_EQ(0, std::memcmp(copy.data, xy, sizeof xy));

    copy.releaseData();
    EXPECT_EQ(copy.count, 0u);
    EXPECT_EQ(copy.data, nullptr);
    SVertexStream empty;
    source.copyFrom(empty);
    EXPECT_EQ(source.count, 0u);
    EXPECT_EQ(source.data, nullptr);
}

// Sizes beyond what one upload block can hold are refused before anything changes or is read.
TEST(SharedStreamTest, OversizedContentsAreRefusedAndTheStreamIsKept)
{
    float few[8] = {};
    auto expectRefused = [](const char* operation, auto&& call) {
        try {
            call();
            ADD_FAILURE() << operation << " accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), std::string(operation) + ": size overflow");
        }
    };
    SVertexStream vertices;
    vertices.allocate(1, 0);
    std::uint8_t* kept = vertices.data;
    expectRefused("SVertexStream::allocate", [&] { vertices.allocate(0x10000000u, 0x3F); });
    expectRefused("SVertexStream::assign",
                  [&] { vertices.assign(reinterpret_cast<std::uint8_t*>(few), 0x20000000u, 0x01, true); });
    EXPECT_EQ(vertices.data, kept);
    EXPECT_EQ(vertices.count, 1u);
    EXPECT_EQ(vertices.stride, 8u);

    SVectorStream vectors;
    vectors.convertFrom(few, 3, 7);
    expectRefused("SVectorStream::allocate", [&] { vectors.allocate(0x40000000u, 9); });
    expectRefused("SVectorStream::assign", [&] { vectors.assign(few, 0x40000000u, 8, true); });
    expectRefused("SVectorStream::convertFrom", [&] { vectors.convertFrom(few, 0xFFFFFFFFu, 0); });
    EXPECT_EQ(vectors.count, 1u);
    EXPECT_EQ(vectors.type, 7u);

    STextureStream textures;
    expectRefused("STextureStream::assign", [&] { textures.assign(nullptr, 0xFFFFFFFFu); });
    EXPECT_EQ(textures.count, 0u);
}

TEST(SharedStreamTest, TypeCodeGivesComponentsAndWordKind)
{
    const struct
    {
        std::uint32_t type, components;
        bool integers;
    } cases[] = {{0, 1, true},  {1, 1, false}, {2, 1, false},        {3, 2, true},  {4, 2, false},
                 {5, 2, false}, {6, 3, false}, {7, 3, false},        {8, 4, false}, {9, 4, false},
                 {10, 1, true}, {77, 1, true}, {0xFFFFFFFF, 1, true}};
    for (const auto& c : cases) {
        SVectorStream stream;
        stream.allocate(3, c.type);
        EXPECT_EQ(stream.components, c.components) << "type " << c.type;
        EXPECT_EQ(stream.type, c.type);
        EXPECT_EQ(stream.count, 3u);
        EXPECT_EQ(SVectorStream::holdsIntegers(c.type), c.integers) << "type " << c.type;
    }
}

TEST(SharedStreamTest, ConvertingFloatsFillsWholeElements)
{
    const float values[] = {1.5f, -2.5f, 3.0f, 4.0f, 5.0f};
    SVectorStream stream;
    stream.convertFrom(values, 5, 4);
    ASSERT_EQ(stream.count, 2u) << "the fifth value is ignored";
    EXPECT_EQ(stream.components, 2u);
    EXPECT_EQ(std::vector<float>(stream.data, stream.data + 4), std::vector<float>(values, values + 4));

    const float points[] = {1, 2, 3, 4, 5, 6, 7};
    stream.convertFrom(points, 7, 7);
    ASSERT_EQ(stream.count, 2u);
    EXPECT_EQ(stream.data[5], 6.0f);

    stream.convertFrom(static_cast<const float*>(nullptr), 6, 4);
    EXPECT_EQ(stream.count, 0u);
    EXPECT_EQ(stream.data, nullptr);
    EXPECT_EQ(stream.type, 4u);
}

TEST(SharedStreamTest, FloatsBecomeIntegersTruncatedAndSaturated)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float values[] = {-1.7f, 2.9f, 3e9f, -3e9f, std::nanf(""), inf, -inf, 2147483520.0f, -2147483648.0f, -0.9f};
    const std::int32_t expected[] = {
        -1, 2, 2147483647, -2147483647 - 1, 0, 2147483647, -2147483647 - 1, 2147483520, -2147483647 - 1, 0};
    for (std::uint32_t type : {0u, 3u, 10u}) {
        SVectorStream stream;
        stream.convertFrom(values, 10, type);
        ASSERT_EQ(stream.count * stream.components, 10u) << "type " << type;
        EXPECT_EQ(stream.type, type);
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(stream.integerAt(i), expected[i]) << "type " << type << " value " << values[i];
    }
}

TEST(SharedStreamTest, IntegersAreKeptOrBecomeFloats)
{
    const std::int32_t values[] = {-5, 7, 2147483647, 16777217};
    SVectorStream words;
    words.convertFrom(values, 4, 3);
    ASSERT_EQ(words.count, 2u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(words.integerAt(i), values[i]);

    SVectorStream floats;
    floats.convertFrom(values, 4, 1);
    ASSERT_EQ(floats.count, 4u);
    EXPECT_EQ(floats.data[0], -5.0f);
    EXPECT_EQ(floats.data[2], 2147483648.0f);

    SVectorStream copy;
    copy.copyFrom(words);
    ASSERT_EQ(copy.count, 2u);
    EXPECT_EQ(copy.components, 2u);
    EXPECT_EQ(copy.type, 3u);
    EXPECT_NE(copy.data, words.data);
    EXPECT_EQ(copy.integerAt(3), 16777217);
}

TEST(SharedStreamTest, VectorAssignAdoptsOrCopiesWholeElements)
{
    float* points = new float[6]{1, 2, 3, 4, 5, 6};
    SVectorStream adopted;
    adopted.assign(points, 2, 7, false);
    EXPECT_EQ(adopted.data, points);
    EXPECT_EQ(adopted.count, 2u);

    SVectorStream copied;
    copied.assign(points, 2, 7, true);
    ASSERT_NE(copied.data, points);
    EXPECT_EQ(std::vector<float>(copied.data, copied.data + 6), std::vector<float>(points, points + 6));

    copied.assign(nullptr, 4, 7, true);
    EXPECT_EQ(copied.count, 0u);
    EXPECT_EQ(copied.data, nullptr);
}

// A texture that writes its tag into a log when it is deleted.
class LoggedTexture : public ITexture2d
{
public:
    LoggedTexture(char tag, std::string* log) : tag_(tag), log_(log) {}
    ~LoggedTexture() override { *log_ += tag_; }
    std::int32_t rendererType() const override { return 0; }
    std::int32_t flags() const override { return 0; }
    std::int32_t levelCount() const override { return 1; }
    const std::int32_t* textureSize() const override { return size_; }
    const std::int32_t* size() const override { return size_; }

private:
    char tag_;
    std::string* log_;
    std::int32_t size_[2] = {1, 1};
};

TEST(SharedStreamTest, TextureStreamsHoldOneReferencePerTexture)
{
    std::string deleted;
    boost::intrusive_ptr<ITexture2d> a(new LoggedTexture('a', &deleted));
    boost::intrusive_ptr<ITexture2d> b(new LoggedTexture('b', &deleted));
    ITexture2d* list[] = {a.get(), nullptr, b.get()};

    STextureStream first;
    first.assign(list, 3);
    ASSERT_EQ(first.count, 3u);
    EXPECT_EQ(first.data[1], nullptr);
    EXPECT_EQ(a->referenceCount(), 2);

    {
        StreamRef<STextureStream> copy(new STextureStream);
        copy->copyFrom(first);
        EXPECT_EQ(a->referenceCount(), 3);
        EXPECT_EQ(b->referenceCount(), 3);
        EXPECT_EQ(copy->data[1], nullptr);
        copy->copyFrom(*copy);
        EXPECT_EQ(a->referenceCount(), 3);
    }
    EXPECT_EQ(a->referenceCount(), 2);

    STextureStream blanks;
    blanks.assign(nullptr, 2);
    ASSERT_EQ(blanks.count, 2u);
    EXPECT_EQ(blanks.data[0], nullptr);
    EXPECT_EQ(blanks.data[1], nullptr);

    a.reset();
    b.reset();
    EXPECT_EQ(deleted, "");
    first.releaseData();
    EXPECT_EQ(deleted, "ba") << "references are dropped from the last to the first";
    EXPECT_EQ(first.count, 0u);
    EXPECT_EQ(first.data, nullptr);
}

TEST(SharedStreamTest, TheLastReferenceDeletesTheStream)
{
    std::string deleted;
    auto* stream = new STextureStream;
    ITexture2d* one[] = {new LoggedTexture('t', &deleted)};
    stream->assign(one, 1);
    EXPECT_EQ(stream->referenceCount(), 0);
    StreamRef<STextureStream> first(stream);
    StreamRef<STextureStream> second = first;
    EXPECT_EQ(stream->referenceCount(), 2);
    first.reset();
    EXPECT_EQ(deleted, "");
    second.reset();
    EXPECT_EQ(deleted, "t");
}

} // namespace
