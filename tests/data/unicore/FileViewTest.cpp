#include "tests/data/container/DataFileBytes.h"

#include "data/unicore/memory_cursor.h"
#include "data/unicore/view_cursor.h"
#include "data/unicore/view_stream.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <thread>

using datafile_builder::bytes;

namespace {

const std::string kBeyond = "Read beyond end of file (probably truncated).";
const std::string kWide = "invalid wide string format";

struct UintCase
{
    bytes input;
    std::uint32_t value;      // when message is empty
    std::string message;
    std::uint32_t pos_after;  // position after reading, success or failure
};

TEST(PrefixUint, DecodesTheTableOfForms)
{
    const UintCase cases[] = {
        {{0x7F}, 127, "", 1},
        {{0x80, 0x80}, 128, "", 2},
        {{0xBF, 0xFF}, 16383, "", 2},
        {{0xC0, 0x00, 0x01}, 1, "", 3},
        {{0xDF, 0xFF, 0xFF}, 2097151, "", 3},
        {{0xEF, 0xFF, 0xFF, 0xFF}, 268435455, "", 4},
        {{0xF0, 0xFF, 0xFF, 0xFF, 0xFF}, 4294967295u, "", 5},
        {{0xF1, 0, 0, 0, 0}, 0, "integer overflow", 5},
        {{0xF8, 1, 2, 3, 4, 5}, 0, "integer overflow", 6},
        {{0xFB, 1, 2, 3, 4, 5, 6, 7, 8}, 0, "integer overflow", 9},
        {{0xFC, 0, 0, 0, 0, 0}, 0, "invalid compressed integral format", 1},
        {{0xFF}, 0, "invalid compressed integral format", 1},
        {{0xC0, 0x00}, 0, kBeyond, 2},
        {{}, 0, kBeyond, 0},
    };
    for (const UintCase& c : cases) {
        const unicore::data_view view = view_of(c.input);
        unicore::view_cursor cursor(view);
        std::uint32_t value = 0;
        EXPECT_EQ(thrown_message([&] { value = cursor.read_uint(); }), c.message) << int(c.input.empty() ? -1 : c.input[0]);
        if (c.message.empty()) {
            EXPECT_EQ(value, c.value);
        }
        EXPECT_EQ(cursor.pos(), c.pos_after);

        unicore::memory_cursor memory(c.input);
        EXPECT_EQ(thrown_message([&] { memory.read_uint(); }), c.message);
    }
}

TEST(PrefixUint, BuilderFormsRoundTrip)
{
    for (std::uint32_t v : {0u, 1u, 127u, 128u, 16383u, 16384u, 2097151u, 2097152u, 268435455u, 268435456u, 0xFFFFFFFFu}) {
        const bytes encoded = datafile_builder::prefix_uint(v);
        unicore::memory_cursor cursor(encoded);
        EXPECT_EQ(cursor.read_uint(), v);
        EXPECT_EQ(cursor.pos(), encoded.size());
    }
}

TEST(ByteString, ReadsExactlyItsBytesAndRejectsHugeLengthsWithoutAllocating)
{
    const bytes ok = {3, 'a', 'b', 'c', 'x'};
    unicore::memory_cursor cursor(ok);
    EXPECT_EQ(cursor.read_string(), "abc");
    EXPECT_EQ(cursor.pos(), 4u);

    const bytes empty = {0};
    unicore::memory_cursor empty_cursor(empty);
    EXPECT_EQ(empty_cursor.read_string(), "");

    // A length of 0xFFFFFFFF must fail as a short read, not wrap a buffer size.
    const bytes huge = datafile_builder::concat({datafile_builder::prefix_uint(0xFFFFFFFFu), {'a', 'b'}});
    const unicore::data_view view = view_of(huge);
    unicore::view_cursor view_cursor(view);
    EXPECT_EQ(thrown_message([&] { view_cursor.read_string(); }), kBeyond);
    EXPECT_EQ(view_cursor.pos(), huge.size());
}

struct WideCase
{
    const char* what;
    bytes input;
    std::wstring value;
    std::string message;
};

TEST(WideString, DecodesRunCodedHighBytes)
{
    const WideCase cases[] = {
        {"low bytes only", {4, 3, 'a', 'b', 'c'}, L"abc", ""},
        {"extent too short", {3, 3, 'a', 'b', 'c'}, L"", kWide},
        {"empty", {0}, L"", ""},
        {"zero characters", {1, 0}, L"", kWide},
        {"more characters than bytes", {2, 5, 'a'}, L"", kWide},
        {"single run code 0 covers everything", {6, 2, 0x10, 0x11, 1, 0x04, 0}, L"\u0410\u0411", ""},
        {"two runs", {10, 3, 0x10, 'a', 0x11, 2, 0x04, 0x00, 2, 3, 0}, L"\u0410a\u0411", ""},
        {"empty high table", {5, 2, 'a', 'b', 0, 0}, L"", kWide},
        {"run longer than the rest", {6, 2, 'a', 'b', 1, 0x04, 3}, L"", kWide},
        {"bytes left over", {7, 2, 'a', 'b', 1, 0x04, 0, 9}, L"", kWide},
    };
    for (const WideCase& c : cases) {
        const unicore::data_view view = view_of(c.input);
        unicore::view_cursor cursor(view);
        std::wstring value;
        EXPECT_EQ(thrown_message([&] { value = cursor.read_wstring(); }), c.message) << c.what;
        EXPECT_EQ(value, c.value) << c.what;
    }
}

TEST(WideString, BuilderTextsRoundTrip)
{
    for (const std::wstring& text : {std::wstring(L"plain"), std::wstring(L"\u041c\u043e\u0441\u043a\u0432\u0430 1"),
                                     std::wstring(L"a\u0100b\u0200c\u0100\u0101"), std::wstring(300, L'\u0416')}) {
        const bytes encoded = datafile_builder::wide_string(text);
        const unicore::data_view view = view_of(encoded);
        unicore::view_stream stream(view);
        EXPECT_EQ(stream.read_wstring(), text);
        EXPECT_EQ(stream.pos(), encoded.size());
    }
}

TEST(FileView, SubViewBounds)
{
    const unicore::data_view parent(file_of(bytes(10, 0)), 2, 6);
    struct Case { std::uint64_t start, length; bool ok; } cases[] = {
        {0, 6, true}, {5, 1, true}, {5, 0, true}, {6, 0, false}, {0, 7, false}, {3, 4, false},
        {0xFFFFFFFFull, 1, false}, {1, 0xFFFFFFFFull, false},
    };
    for (const Case& c : cases) {
        const std::string message = thrown_message([&] {
            const unicore::data_view sub = parent.sub_view(c.start, c.length);
            EXPECT_EQ(sub.offset(), parent.offset() + c.start);
            EXPECT_EQ(sub.size(), c.length);
        });
        EXPECT_EQ(message, c.ok ? "" : "invalid file view bounds") << c.start << "+" << c.length;
    }
}

TEST(FileView, ReadFrontAndReadAt)
{
    const unicore::data_file file = file_of({1, 2, 3, 4, 5});
    unsigned char out[2] = {0, 0};
    unicore::data_view(file, 1, 4).read_front(out, 2);
    EXPECT_EQ(out[0], 2);
    EXPECT_EQ(out[1], 3);
    EXPECT_EQ(thrown_message([&] { unicore::data_view(file, 1, 1).read_front(out, 2); }), kBeyond);
    // A view reaching past the file's end reads short.
    EXPECT_EQ(thrown_message([&] { unicore::data_view(file, 4, 4).read_front(out, 2); }), kBeyond);
}

TEST(FileReadStd, OpensEmptyFilesAndRejectsMissingOnes)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("empty.dat").toStdString();
    datafile_builder::write_file(path, {});
    const std::wstring wide(path.begin(), path.end());
    const unicore::data_file file(wide.c_str());
    EXPECT_EQ(file.size(), 0u);
    unsigned char byte = 0;
    EXPECT_EQ(thrown_message([&] { unicore::data_view(file, 0, 1).read_front(&byte, 1); }), kBeyond);

    // The single-thread family reads the same way.
    const unicore::file_read_std<unicore::ThreadModeSingle> single(wide.c_str());
    EXPECT_EQ(single.size(), 0u);

    const std::wstring missing = wide + L".missing";
    EXPECT_EQ(thrown_message([&] { unicore::data_file f(missing.c_str()); }), "Invalid file handle.");
}

// A file on disk is read by position or from its mapping, an in-memory stream through stdio:
// all answer the same bytes and the same short counts at the end, in any order of reads. Only
// the mapped file hands out its bytes, and views reaching past its end get none.
TEST(FileReadStd, DiskMappedAndMemoryStreamsReadAlike)
{
    bytes data(300);
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<unsigned char>(i * 13 + 1);
    bytes storage = data;
    std::FILE* stream = fmemopen(storage.data(), storage.size(), "rb");
    ASSERT_NE(stream, nullptr);
    const unicore::data_file files[] = {file_of(data), file_of(data, unicore::read_path::mapped),
                                        unicore::data_file(stream, unicore::read_path::mapped)};
    EXPECT_EQ(files[0].mapped(), nullptr);
    ASSERT_NE(files[1].mapped(), nullptr);
    EXPECT_EQ(files[2].mapped(), nullptr) << "a stream without a descriptor cannot be mapped";
    EXPECT_EQ(unicore::data_view(files[1], 10, 290).mapped_bytes(), files[1].mapped() + 10);
    EXPECT_EQ(unicore::data_view(files[1], 10, 291).mapped_bytes(), nullptr);
    EXPECT_EQ(unicore::data_view(files[0], 10, 20).mapped_bytes(), nullptr);
    struct Case { std::uint64_t offset; std::size_t n, got; } cases[] = {
        {0, 10, 10}, {10, 5, 5}, {200, 100, 100}, {5, 3, 3}, {290, 20, 10}, {300, 1, 0}, {1000, 4, 0}, {299, 0, 0},
    };
    for (const unicore::data_file& file : files) {
        EXPECT_EQ(file.size(), data.size());
        for (const Case& c : cases) {
            bytes out(c.n + 1, 0xEE);
            EXPECT_EQ(file.read_at(c.offset, out.data(), c.n), c.got) << c.offset;
            EXPECT_TRUE(std::equal(out.begin(), out.begin() + c.got, data.begin() + std::min<std::size_t>(c.offset, 300)));
            EXPECT_EQ(out[c.got], 0xEE) << "wrote past the count read at " << c.offset;
        }
    }
}

TEST(FileReadStd, ThreadsReadOneFileAtOnce)
{
    bytes data(4096);
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<unsigned char>(i * 7);
    const unicore::data_file file = file_of(data);
    std::vector<std::thread> threads;
    std::atomic<int> mismatches{0};
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (std::uint32_t i = 0; i < 2000; ++i) {
                const std::uint32_t at = (i * 131 + t * 17) % 4000;
                unsigned char got[8];
                unicore::data_view(file, at, 8).read_front(got, 8);
                if (!std::equal(got, got + 8, data.begin() + at)) ++mismatches;
            }
        });
    }
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(mismatches.load(), 0);
}

} // namespace
