#include "network/codecs/GzCompress.h"
#include "network/codecs/LzmaUnCompress.h"
#include "tests/network/codecs/LzmaFixtures.h"

#include <gtest/gtest.h>

#include <zlib.h>

namespace {

using TestSupport::LzmaAlone;

QByteArray Text(int size)
{
    QByteArray text;
    for (int i = 0; text.size() < size; ++i)
        text += "line " + QByteArray::number(i) + " of the package list\n";
    return text.left(size);
}

QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int value : values)
        bytes.append(static_cast<char>(value));
    return bytes;
}

TEST(GzCompressTest, CompressWritesOneMemberThatDecodesBack)
{
    for (int size : {0, 1, 4096, 3 * 4096, 100000}) {
        const QByteArray body = Text(size);
        const QByteArray packed = GzCompress::Compress(body);
        EXPECT_EQ(packed.left(10), Bytes({0x1F, 0x8B, 0x08, 0, 0, 0, 0, 0, 0x02, 0xFF})) << size;
        EXPECT_EQ(GzCompress::UnCompress(packed), body) << size;
        // zlib itself reads the member, trailer included.
        QByteArray inflated(size + 1, '\0');
        z_stream stream = {};
        inflateInit2(&stream, 16 + 15);
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.constData()));
        stream.avail_in = static_cast<uInt>(packed.size());
        stream.next_out = reinterpret_cast<Bytef*>(inflated.data());
        stream.avail_out = static_cast<uInt>(inflated.size());
        EXPECT_EQ(inflate(&stream, Z_FINISH), Z_STREAM_END) << size;
        EXPECT_EQ(static_cast<int>(stream.total_out), size);
        inflateEnd(&stream);
    }
}

TEST(GzCompressTest, NonGzipInputComesBackUnchanged)
{
    const QByteArray tenBytes = Bytes({0x1F, 0x8B, 8, 0, 0, 0, 0, 0, 2, 0xFF});
    const QByteArray zlib = qCompress(Text(500)).mid(4);   // begins 78 DA
    for (const QByteArray& input : {QByteArray(), QByteArray("plain text that is longer"), tenBytes, zlib})
        EXPECT_EQ(GzCompress::UnCompress(input), input);
}

TEST(GzCompressTest, DamagedTruncatedAndTrailingInput)
{
    const QByteArray body = Text(20000);
    const QByteArray packed = GzCompress::Compress(body);

    QByteArray badCrc = packed;
    badCrc[packed.size() - 8] = static_cast<char>(badCrc[packed.size() - 8] ^ 0x55);
    EXPECT_TRUE(GzCompress::UnCompress(badCrc).isEmpty());

    QByteArray badData = packed;
    for (int i = 10; i < 40; ++i)
        badData[i] = '\xFF';
    EXPECT_TRUE(GzCompress::UnCompress(badData).isEmpty());

    const QByteArray cut = GzCompress::UnCompress(packed.left(packed.size() / 2));
    EXPECT_FALSE(cut.isEmpty());
    EXPECT_TRUE(body.startsWith(cut));
    EXPECT_LT(cut.size(), body.size());

    EXPECT_EQ(GzCompress::UnCompress(packed + "trailing bytes"), body);
}

TEST(GzCompressTest, LimitStopsADecompressionBomb)
{
    const QByteArray bomb = GzCompress::Compress(QByteArray(4 << 20, 'a'));
    ASSERT_LT(bomb.size(), 10000);
    bool exceeded = false;
    EXPECT_TRUE(GzCompress::UnCompress(bomb, 1 << 20, &exceeded).isEmpty());
    EXPECT_TRUE(exceeded);
    EXPECT_EQ(GzCompress::UnCompress(bomb, 4 << 20, &exceeded).size(), 4 << 20);
    EXPECT_FALSE(exceeded);
}

TEST(LzmaUnCompressTest, DecodesKnownSizeEndMarkAndUnknownSize)
{
    for (int size : {0, 1, 5000, 300000}) {
        const QByteArray body = Text(size);
        EXPECT_EQ(LZMA::UnCompress(LzmaAlone(body)), body) << size;
        EXPECT_EQ(LZMA::UnCompress(LzmaAlone(body, true)), body) << size;
        EXPECT_EQ(LZMA::UnCompress(LzmaAlone(body, true, true)), body) << size;
    }
}

TEST(LzmaUnCompressTest, EndMarkStopsShortOfTheStatedSize)
{
    const QByteArray body = Text(1000);
    QByteArray packed = LzmaAlone(body, true);
    packed[5] = static_cast<char>(0x00);   // states 4096 bytes
    packed[6] = static_cast<char>(0x10);
    EXPECT_EQ(LZMA::UnCompress(packed), body);
}

TEST(LzmaUnCompressTest, BadInputThrowsTheDecoderMessages)
{
    const QByteArray good = LzmaAlone(Text(50000));
    QByteArray badProps = good;
    badProps[0] = static_cast<char>(225);
    QByteArray badData = good;
    for (int i = 13; i < 40; ++i)
        badData[i] = '\xFF';
    const struct
    {
        QByteArray input;
        const char* message;
    } cases[] = {
        {badProps, "Cannot decompress data: Unsupported properties"},
        {good.left(good.size() / 2), "Cannot decompress data: it needs more bytes in input buffer"},
        {good.left(12), "Cannot decompress data: it needs more bytes in input buffer"},
        {QByteArray(), "Cannot decompress data: it needs more bytes in input buffer"},
    };
    for (const auto& c : cases) {
        try {
            LZMA::UnCompress(c.input);
            ADD_FAILURE() << c.message;
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
    EXPECT_THROW(LZMA::UnCompress(badData), std::runtime_error);
}

TEST(LzmaUnCompressTest, LimitBoundsTheOutputWhateverTheStatedSize)
{
    const QByteArray body(3 << 20, 'z');
    // An honest stated size above the limit, and the unknown-size marker.
    EXPECT_THROW(LZMA::UnCompress(LzmaAlone(body), 1 << 20), LZMA::SizeLimitExceeded);
    EXPECT_THROW(LZMA::UnCompress(LzmaAlone(body, true, true), 1 << 20), LZMA::SizeLimitExceeded);
    // A stated size that lies low does not let the stream run past twice that size.
    QByteArray lying = LzmaAlone(body);
    lying[5] = 0;
    lying[6] = 0;
    lying[7] = 0x01;   // 65536
    lying[8] = 0;
    EXPECT_EQ(LZMA::UnCompress(lying, 100 << 20).size(), 2 * 65536);
    EXPECT_EQ(LZMA::UnCompress(LzmaAlone(body), 3 << 20), body);
}

} // namespace
