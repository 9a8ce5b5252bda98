#include "data/lzma/LzmaFile.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

extern "C" {
#include <lzma/LzmaEnc.h>
}

namespace {

const std::int32_t kInputEof = 6;   // the codec's premature end of input
const std::int32_t kUnsupported = 4; // the codec's unsupported properties
const std::int32_t kProgressBreak = 10; // the codec's stop on a progress callback's request

class RecordingProgress : public LZMA::IProgress {
public:
    void OnProgress(int percent) override
    {
        calls.push_back(percent);
        if (cancel_at >= 0 && percent >= cancel_at && flag)
            *flag = true;
    }
    std::vector<int> calls;
    int cancel_at = -1;
    bool* flag = nullptr;
};

QByteArray MixedBytes(int size)
{
    QByteArray bytes(size, '\0');
    std::uint32_t state = 12345;
    for (int i = 0; i < size; ++i) {
        state = state * 1103515245u + 12345u;
        // Runs of text with some noise so the encoder has matches and literals to code.
        bytes[i] = (i / 300) % 2 ? char(state >> 24) : "city guide "[i % 11];
    }
    return bytes;
}

class LzmaFileTest : public ::testing::Test {
protected:
    LzmaFileTest() { context_ = LZMA::ProgressContext(); }

    std::string Path(const char* name) const { return dir_.filePath(name).toStdString(); }

    void Write(const char* name, const QByteArray& bytes) const
    {
        QFile file(QString::fromStdString(Path(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QByteArray Read(const char* name) const
    {
        QFile file(QString::fromStdString(Path(name)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QByteArray Pack(const QByteArray& plain)
    {
        Write("plain", plain);
        LZMA::ProgressContext context = LZMA::ProgressContext();
        EXPECT_EQ(LZMA::CompressFile(Path("plain").c_str(), Path("packed").c_str(), context, nullptr), 1);
        EXPECT_EQ(context.result, 0);
        return Read("packed");
    }

    // Unpacks `packed` into "out"; returns the call's result with the code in context_.
    int Unpack(const QByteArray& packed, bool* stopped = nullptr)
    {
        Write("in.lzma", packed);
        return LZMA::DecompressFile(Path("in.lzma").c_str(), Path("out").c_str(), context_, stopped);
    }

    QTemporaryDir dir_;
    LZMA::ProgressContext context_;
};

TEST_F(LzmaFileTest, RoundTripsFilesOfSeveralSizes)
{
    for (int size : {0, 1, 4095, 65535, 65536, 65537, 300001}) {
        SCOPED_TRACE(size);
        const QByteArray plain = MixedBytes(size);
        const QByteArray packed = Pack(plain);
        ASSERT_GE(packed.size(), 13);
        std::uint64_t declared = 0;
        for (int i = 0; i < 8; ++i)
            declared |= std::uint64_t(std::uint8_t(packed[5 + i])) << (8 * i);
        EXPECT_EQ(declared, std::uint64_t(size));
        bool stopped = true;
        EXPECT_EQ(Unpack(packed, &stopped), 1);
        EXPECT_EQ(context_.result, 0);
        EXPECT_FALSE(stopped);
        EXPECT_EQ(Read("out"), plain);
    }
}

TEST_F(LzmaFileTest, EncoderSettingsAreHonoured)
{
    Write("plain", MixedBytes(20000));
    LZMA::ProgressContext context = LZMA::ProgressContext();
    context.level = 9;
    context.dictionary_size = 1 << 16;
    ASSERT_EQ(LZMA::CompressFile(Path("plain").c_str(), Path("packed").c_str(), context, nullptr), 1);
    const QByteArray packed = Read("packed");
    EXPECT_EQ(std::uint8_t(packed[3]), 1); // 1 << 16, little-endian, in the property bytes
    EXPECT_EQ(Unpack(packed), 1);
    EXPECT_EQ(Read("out"), MixedBytes(20000));
}

// Matches that reach back further than the first dictionary buffer, both before and after the
// buffer has grown to the full dictionary and wrapped.
TEST_F(LzmaFileTest, LongDistanceMatchesAcrossTheGrowingDictionary)
{
    const QByteArray block = MixedBytes(1300000);
    const QByteArray plain = block + block + block.left(500000);
    Write("plain", plain);
    LZMA::ProgressContext context = LZMA::ProgressContext();
    context.level = 1;
    context.dictionary_size = 2 << 20;
    ASSERT_EQ(LZMA::CompressFile(Path("plain").c_str(), Path("packed").c_str(), context, nullptr), 1);
    const QByteArray packed = Read("packed");
    EXPECT_LT(packed.size(), plain.size() / 2); // the repeats were coded as matches
    EXPECT_EQ(Unpack(packed), 1);
    EXPECT_EQ(Read("out"), plain);
}

TEST_F(LzmaFileTest, DecompressionReportsRisingProgressEndingAt100)
{
    RecordingProgress progress;
    context_.progress = &progress;
    ASSERT_EQ(Unpack(Pack(MixedBytes(300001))), 1);
    ASSERT_GE(progress.calls.size(), 5u);
    EXPECT_EQ(progress.calls.front(), 0);
    EXPECT_EQ(progress.calls.back(), 100);
    for (size_t i = 1; i < progress.calls.size(); ++i)
        EXPECT_LE(progress.calls[i - 1], progress.calls[i]);
}

TEST_F(LzmaFileTest, CompressionReportsProgress)
{
    Write("plain", MixedBytes(300001));
    RecordingProgress progress;
    LZMA::ProgressContext context = LZMA::ProgressContext();
    context.progress = &progress;
    ASSERT_EQ(LZMA::CompressFile(Path("plain").c_str(), Path("packed").c_str(), context, nullptr), 1);
    ASSERT_FALSE(progress.calls.empty());
    for (int percent : progress.calls) {
        EXPECT_GE(percent, 0);
        EXPECT_LE(percent, 100);
    }
}

TEST_F(LzmaFileTest, CancelBeforeTheFirstStepLeavesAnEmptyOutput)
{
    const QByteArray packed = Pack(MixedBytes(1000));
    bool cancel = true;
    context_.cancel = &cancel;
    bool stopped = false;
    EXPECT_EQ(Unpack(packed, &stopped), 0);
    EXPECT_EQ(context_.result, 1001);
    EXPECT_TRUE(stopped);
    EXPECT_EQ(Read("out"), QByteArray());
}

TEST_F(LzmaFileTest, CancelWhileDecompressingStopsTheLoop)
{
    const QByteArray packed = Pack(MixedBytes(300001));
    bool cancel = false;
    RecordingProgress progress;
    progress.cancel_at = 20;
    progress.flag = &cancel;
    context_.progress = &progress;
    context_.cancel = &cancel;
    bool stopped = false;
    EXPECT_EQ(Unpack(packed, &stopped), 0);
    EXPECT_EQ(context_.result, 1001);
    EXPECT_TRUE(stopped);
    EXPECT_LT(Read("out").size(), 300001);
}

TEST_F(LzmaFileTest, CancelWhileCompressingStopsTheEncoder)
{
    Write("plain", MixedBytes(300001));
    bool cancel = true;
    LZMA::ProgressContext context = LZMA::ProgressContext();
    context.cancel = &cancel;
    EXPECT_EQ(LZMA::CompressFile(Path("plain").c_str(), Path("packed").c_str(), context, nullptr), 0);
    EXPECT_EQ(context.result, kProgressBreak);
}

TEST_F(LzmaFileTest, ZeroDeclaredSizeSucceedsWithoutOutput)
{
    QByteArray packed = Pack(MixedBytes(1000));
    for (int i = 5; i < 13; ++i)
        packed[i] = 0;
    RecordingProgress progress;
    context_.progress = &progress;
    EXPECT_EQ(Unpack(packed), 1);
    EXPECT_EQ(Read("out"), QByteArray());
    EXPECT_EQ(progress.calls, std::vector<int>{100});
}

TEST_F(LzmaFileTest, UnknownSizeStreamNeedsItsEndMarker)
{
    const QByteArray plain = MixedBytes(70000);
    CLzmaEncProps props;
    LzmaEncProps_Init(&props);
    props.writeEndMark = 1;
    std::vector<unsigned char> body(plain.size() + 4096);
    SizeT bodySize = body.size();
    unsigned char header[13];
    SizeT propsSize = 5;
    ISzAlloc alloc = {[](void*, size_t n) -> void* { return new unsigned char[n]; },
                      [](void*, void* p) { delete[] static_cast<unsigned char*>(p); }};
    ASSERT_EQ(LzmaEncode(body.data(), &bodySize, reinterpret_cast<const Byte*>(plain.constData()),
                         plain.size(), &props, header, &propsSize, 1, nullptr, &alloc, &alloc), 0);
    for (int i = 5; i < 13; ++i)
        header[i] = 0xFF;
    const QByteArray stream = QByteArray(reinterpret_cast<char*>(header), 13)
        + QByteArray(reinterpret_cast<char*>(body.data()), int(bodySize));
    EXPECT_EQ(Unpack(stream), 1);
    EXPECT_EQ(Read("out"), plain);

    // Without the marker (the stream's last bytes cut off) the end cannot be confirmed.
    EXPECT_EQ(Unpack(stream.left(stream.size() - 6)), 0);
    EXPECT_EQ(context_.result, 1);
}

TEST_F(LzmaFileTest, MalformedFilesGiveTheirCodes)
{
    const QByteArray packed = Pack(MixedBytes(5000));
    QByteArray longer = packed;
    longer[6] = char(std::uint8_t(longer[6]) + 1); // 256 bytes more than the stream holds
    QByteArray hugeSize = packed;
    hugeSize[12] = 0x40; // 2^62 bytes declared
    QByteArray hugeDictionary = packed;
    for (int i = 1; i < 13; ++i)
        hugeDictionary[i] = char(0xFF); // 4 GiB dictionary, unknown size: allocated as used
    QByteArray badProps = packed;
    badProps[0] = char(225); // lc/lp/pb beyond their ranges

    const struct {
        const char* name;
        QByteArray bytes;
        std::int32_t code;
    } cases[] = {
        {"empty", QByteArray(), kInputEof},
        {"shorter than the header", packed.left(12), kInputEof},
        {"header only", packed.left(13), 1},
        {"declared size larger than the stream", longer, 1},
        {"huge declared size", hugeSize, 1},
        {"huge dictionary", hugeDictionary, 1},
        {"bad properties", badProps, kUnsupported},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Unpack(c.bytes), 0);
        EXPECT_EQ(context_.result, c.code);
    }
    EXPECT_EQ(Unpack(packed.left(12)), 0);
    EXPECT_EQ(Read("out"), QByteArray());
}

TEST_F(LzmaFileTest, TruncatedAndBitFlippedStreamsFailCleanly)
{
    const QByteArray packed = Pack(MixedBytes(400));
    for (int length = 0; length < packed.size(); ++length) {
        SCOPED_TRACE(length);
        EXPECT_EQ(Unpack(packed.left(length)), 0);
        EXPECT_NE(context_.result, 0);
    }
    for (int bit = 0; bit < packed.size() * 8; ++bit) {
        QByteArray flipped = packed;
        flipped[bit / 8] = char(flipped[bit / 8] ^ (1 << (bit % 8)));
        if (Unpack(flipped) == 1)
            continue; // a flip the codec cannot detect still yields the declared size
        EXPECT_NE(context_.result, 0) << bit;
    }
}

TEST_F(LzmaFileTest, UnopenableFilesGiveTheirCodes)
{
    Write("plain", "abc");
    bool stopped = true;
    EXPECT_EQ(LZMA::DecompressFile(Path("missing").c_str(), Path("out").c_str(), context_, &stopped), 0);
    EXPECT_EQ(context_.result, 8);
    EXPECT_EQ(LZMA::CompressFile(Path("plain").c_str(), Path("no/such/dir/out").c_str(), context_,
                                 &stopped), 0);
    EXPECT_EQ(context_.result, 9);
    EXPECT_EQ(LZMA::DecompressFile(Path("plain").c_str(), Path("no/such/dir/out").c_str(), context_,
                                   &stopped), 0);
    EXPECT_EQ(context_.result, 9);
}

} // namespace
