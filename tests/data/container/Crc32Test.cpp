#include "data/container/CCRC32.h"
#include "tools/datafile_builder/datafile_builder.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

std::uint32_t crc_in_pieces(const std::string& text, const std::vector<std::size_t>& cuts)
{
    CCRC32 crc;
    VortData::crc32_init(crc);
    std::size_t at = 0;
    for (std::size_t cut : cuts) {
        VortData::crc32_update(crc, text.data() + at, cut);
        at += cut;
    }
    VortData::crc32_update(crc, text.data() + at, text.size() - at);
    return VortData::crc32_final(crc);
}

TEST(Crc32, MatchesCheckValuesAndZlib)
{
    EXPECT_EQ(VortData::crc32_of_string(""), 0u);
    EXPECT_EQ(VortData::crc32_of_string("123456789"), 0xCBF43926u);
    const std::string text = "The quick brown fox jumps over the lazy dog";
    EXPECT_EQ(VortData::crc32_of_string(text.c_str()), 0x414FA339u);
    datafile_builder::bytes all(256);
    for (int i = 0; i < 256; ++i) all[i] = static_cast<unsigned char>(255 - i);
    CCRC32 crc;
    VortData::crc32_init(crc);
    VortData::crc32_update(crc, reinterpret_cast<const char*>(all.data()), all.size());
    EXPECT_EQ(VortData::crc32_final(crc), datafile_builder::crc32_of(all));
}

TEST(Crc32, SplitUpdatesAndRepeatedFinalAgree)
{
    const std::string text = "split me into several pieces of any size";
    const std::uint32_t whole = VortData::crc32_of_string(text.c_str());
    for (const std::vector<std::size_t>& cuts : std::vector<std::vector<std::size_t>>{{0}, {1, 0, 5}, {20, 0, 0, 7}, {text.size()}}) {
        EXPECT_EQ(crc_in_pieces(text, cuts), whole);
    }
    CCRC32 crc;
    VortData::crc32_init(crc);
    VortData::crc32_update(crc, nullptr, 0);
    EXPECT_EQ(VortData::crc32_final(crc), 0u);
    EXPECT_EQ(VortData::crc32_final(crc), 0u);
}

TEST(Crc32, LongRunsAtAnyLengthAndAlignmentMatchTheByteTable)
{
    datafile_builder::bytes data(70000);
    std::uint32_t seed = 12345;
    for (auto& b : data) {
        seed = seed * 1103515245u + 12345u;
        b = static_cast<unsigned char>(seed >> 24);
    }
    for (std::size_t offset : {0, 1, 3, 7}) {
        for (std::size_t length : {31, 64, 127, 128, 129, 191, 192, 255, 256, 1000, 4096, 65537}) {
            const datafile_builder::bytes part(data.begin() + offset, data.begin() + offset + length);
            CCRC32 crc;
            VortData::crc32_init(crc);
            VortData::crc32_update(crc, reinterpret_cast<const char*>(data.data() + offset), length);
            EXPECT_EQ(VortData::crc32_final(crc), datafile_builder::crc32_of(part)) << offset << " " << length;
        }
    }
    // A long run continued from a running value that is not the initial one.
    const std::string text(data.begin(), data.end());
    EXPECT_EQ(crc_in_pieces(text, {5, 200, 3000}), datafile_builder::crc32_of(data));
}

TEST(Crc32, Files)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("f.bin").toStdString();
    const std::wstring wide(path.begin(), path.end());
    datafile_builder::write_file(path, {});
    EXPECT_EQ(VortData::crc32_of_file(wide.c_str()), 0);
    datafile_builder::bytes big(10000);
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<unsigned char>(i * 13);
    datafile_builder::write_file(path, big);
    EXPECT_EQ(static_cast<std::uint32_t>(VortData::crc32_of_file(wide.c_str())), datafile_builder::crc32_of(big));
    EXPECT_EQ(VortData::crc32_of_file((wide + L".missing").c_str()), -1);
}

} // namespace
