#include "engine/io/CLimitReadFile.h"
#include "engine/io/CMemoryFile.h"
#include "engine/io/CReadFile.h"
#include "engine/io/CWriteFile.h"
#include "engine/io/Printer.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdio>
#include <unistd.h>
#include <stdexcept>
#include <string>
#include <vector>

using tme::tml::CLimitReadFile;
using tme::tml::CMemoryFile;
using tme::tml::IReadFile;
using tme::tml::IWriteFile;

namespace {

// Collects what the engine logs while installed.
struct RecordingSink : tme::tmos::ILogSink
{
    std::vector<std::string> narrow;
    std::vector<std::wstring> wide;
    RecordingSink() { tme::tmos::Printer::Logger = this; }
    ~RecordingSink() override { tme::tmos::Printer::Logger = nullptr; }
    void log(const char* text, int level) override { narrow.push_back(std::to_string(level) + ":" + text); }
    void log(const char* text, const char* hint, int level) override
    {
        narrow.push_back(std::to_string(level) + ":" + text + "|" + hint);
    }
    void log(const wchar_t* text, int level) override { wide.push_back(std::to_wstring(level) + L":" + text); }
};

// Releases the caller's reference when the test ends.
template <typename T>
struct Held
{
    T* file;
    ~Held()
    {
        if (file)
            file->releaseReference();
    }
    T* operator->() const { return file; }
};

std::string ReadString(IReadFile* file, std::int32_t n)
{
    std::string bytes(static_cast<std::size_t>(n), '\0');
    bytes.resize(static_cast<std::size_t>(file->read(&bytes[0], n)));
    return bytes;
}

} // namespace

TEST(ReferenceCounted, LastReleaseDestroysAndDirectDestructionWarns)
{
    RecordingSink sink;
    const std::string text = "abc";
    auto* file = new CMemoryFile(text.data(), 3, "m");
    file->addReference();
    EXPECT_EQ(file->getReferenceCount(), 2);
    EXPECT_FALSE(file->releaseReference());
    EXPECT_TRUE(file->releaseReference());
    EXPECT_TRUE(sink.narrow.empty());

    { CMemoryFile onStack(text.data(), 3, "m"); }
    EXPECT_EQ(sink.narrow, std::vector<std::string>{"0:Destruction of referenced object!"});
}

TEST(EngineLog, FormsReachTheSinkOnlyWhileInstalled)
{
    tme::tmos::Printer::log("dropped", 0);
    RecordingSink sink;
    tme::tmos::Printer::log("a", 2);
    tme::tmos::Printer::log("b", "hint", 0);
    tme::tmos::Printer::log("c", tme::string<char>("engine"), 0);
    tme::tmos::Printer::log(L"w", 0);
    EXPECT_EQ(sink.narrow, (std::vector<std::string>{"2:a", "0:b|hint", "0:c|engine"}));
    EXPECT_EQ(sink.wide, std::vector<std::wstring>{L"0:w"});
}

TEST(MemoryFile, ReadWriteAndSeekStayInsideTheBlock)
{
    std::string block = "0123456789";
    Held<CMemoryFile> file{new CMemoryFile(&block[0], 10, "mem", false)};
    EXPECT_EQ(file->getSize(), 10);
    EXPECT_STREQ(file->getFileName().c_str(), "mem");

    ASSERT_TRUE(file->seek(8));
    EXPECT_EQ(ReadString(file.file, 5), "89");
    EXPECT_EQ(file->getPosition(), 10);
    EXPECT_EQ(ReadString(file.file, 5), "");

    EXPECT_TRUE(file->seek(10));
    EXPECT_FALSE(file->seek(11));
    EXPECT_FALSE(file->seek(-1));
    EXPECT_FALSE(file->seek(-11, true));
    EXPECT_EQ(file->getPosition(), 10);
    // A count that would overflow position + n still stops at the end.
    ASSERT_TRUE(file->seek(9));
    char small[16];
    EXPECT_EQ(file->read(small, 0x7FFFFFFF), 1);
    EXPECT_EQ(file->read(nullptr, -4), 0);

    ASSERT_TRUE(file->seek(7));
    EXPECT_EQ(file->write("abcde", 5), 3);
    EXPECT_EQ(block, "0123456abc");
    EXPECT_EQ(file->getPosition(), 10);
}

TEST(MemoryFile, ConstMemoryIsNeverWritten)
{
    const std::string block = "0123";
    Held<CMemoryFile> file{new CMemoryFile(block.data(), 4, "ro")};
    EXPECT_EQ(file->write("xy", 2), 0);
    EXPECT_EQ(file->getPosition(), 0);
    EXPECT_EQ(ReadString(file.file, 4), "0123");
    Held<IReadFile> copy{file->duplicate()};
    ASSERT_TRUE(copy->seek(0));
    EXPECT_EQ(dynamic_cast<IWriteFile*>(copy.file)->write("xy", 2), 0);
    EXPECT_EQ(block, "0123");
}

TEST(MemoryFile, DuplicateSharesTheBlockUnlessOwned)
{
    std::string block = "0123456789";
    Held<CMemoryFile> file{new CMemoryFile(&block[0], 10, "mem", false)};
    ASSERT_TRUE(file->seek(4));
    Held<IReadFile> copy{file->duplicate()};
    EXPECT_EQ(copy->getPosition(), 4);
    EXPECT_EQ(ReadString(copy.file, 2), "45");
    EXPECT_EQ(file->getPosition(), 4);

    Held<CMemoryFile> owner{new CMemoryFile(new unsigned char[4]{1, 2, 3, 4}, 4, "own", true)};
    try {
        owner->duplicate();
        FAIL() << "an owning memory file was duplicated";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Duplication of CMemoryFile isn't possible without memory coping");
    }
}

TEST(LimitReadFile, WindowReadsAndClampedSeeks)
{
    std::string block(300, '\0');
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<char>(i);
    auto* base = new CMemoryFile(block.data(), 300, "base");
    Held<IReadFile> window{new CLimitReadFile(base, 100, 100, "win")};
    base->releaseReference(); // the window keeps it alive

    EXPECT_EQ(window->getSize(), 100);
    EXPECT_TRUE(window->seek(150));
    EXPECT_EQ(window->getPosition(), 100);
    EXPECT_EQ(window->read(&block[0], 10), 0);
    EXPECT_TRUE(window->seek(-500, true));
    EXPECT_EQ(window->getPosition(), 0);

    ASSERT_TRUE(window->seek(98));
    const std::string tail = ReadString(window.file, 10);
    ASSERT_EQ(tail.size(), 2u);
    EXPECT_EQ(static_cast<unsigned char>(tail[0]), 198);

    Held<IReadFile> copy{window->duplicate()};
    EXPECT_EQ(copy->getPosition(), 100);
    ASSERT_TRUE(copy->seek(0));
    EXPECT_EQ(static_cast<unsigned char>(ReadString(copy.file, 1)[0]), 100);
    EXPECT_EQ(window->getPosition(), 100);
}

TEST(LimitReadFile, BadWindowsReadNothing)
{
    const std::string block = "0123456789";
    auto* base = new CMemoryFile(block.data(), 10, "base");
    // Starts beyond the wrapped file: its seek fails, and nothing is read from elsewhere.
    Held<IReadFile> beyond{new CLimitReadFile(base, 20, 5, "beyond")};
    // start + size beyond 32 bits stays a window inside the 32-bit positions.
    Held<IReadFile> huge{new CLimitReadFile(base, 0x7FFFFFF0, 0x7FFFFFF0, "huge")};
    Held<IReadFile> none{new CLimitReadFile(nullptr, 0, 5, "none")};
    base->releaseReference();
    char buffer[8];
    EXPECT_EQ(beyond->read(buffer, 5), 0);
    EXPECT_EQ(huge->getSize(), 0x7FFFFFFF - 0x7FFFFFF0);
    EXPECT_EQ(huge->read(buffer, 8), 0);
    EXPECT_EQ(none->getSize(), 0);
    EXPECT_EQ(none->read(buffer, 5), 0);
}

TEST(DiskFiles, WriteAppendReadAndDuplicate)
{
    QTemporaryDir dir;
    const std::string name = (dir.path() + "/f.bin").toStdString();
    {
        Held<IWriteFile> out{tme::tml::createWriteFile(name.c_str(), false)};
        ASSERT_NE(out.file, nullptr);
        EXPECT_EQ(out->write("0123456789", 10), 10);
    }
    {
        Held<IWriteFile> out{tme::tml::createWriteFile(name.c_str(), true)};
        ASSERT_NE(out.file, nullptr);
        EXPECT_EQ(out->write("ab", 2), 2);
    }
    Held<IReadFile> in{tme::tml::createReadFile(name.c_str())};
    ASSERT_NE(in.file, nullptr);
    EXPECT_EQ(in->getSize(), 12);
    ASSERT_TRUE(in->seek(4));
    Held<IReadFile> copy{in->duplicate()};
    EXPECT_EQ(copy->getPosition(), 4);
    EXPECT_EQ(ReadString(copy.file, 3), "456");
    EXPECT_EQ(in->getPosition(), 4);
    EXPECT_EQ(ReadString(in.file, 20), "456789ab");
}

TEST(DiskFiles, FilesThatDoNotOpen)
{
    RecordingSink sink;
    EXPECT_EQ(tme::tml::createReadFile(""), nullptr);
    EXPECT_TRUE(sink.wide.empty());
    EXPECT_EQ(tme::tml::createReadFile("/nonexistent/\xC3\xA4.bin"), nullptr);
    EXPECT_EQ(sink.wide, std::vector<std::wstring>{L"0:openFile() failed: /nonexistent/\u00E4.bin"});
    EXPECT_EQ(tme::tml::createWriteFile("/nonexistent/dir/x", false), nullptr);

    tme::tml::CReadFile closed("");
    char byte;
    EXPECT_EQ(closed.read(&byte, 1), 0);
    EXPECT_FALSE(closed.seek(0));
    EXPECT_EQ(closed.getPosition(), 0);
}

TEST(DiskFiles, FilesBeyondThirtyTwoBitPositionsDoNotOpen)
{
    QTemporaryDir dir;
    const std::string name = (dir.path() + "/big.bin").toStdString();
    {
        std::FILE* file = std::fopen(name.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fclose(file);
    }
    // A sparse file one byte past the largest 32-bit position.
    ASSERT_EQ(truncate(name.c_str(), 0x80000000LL), 0);
    RecordingSink sink;
    EXPECT_EQ(tme::tml::createReadFile(name.c_str()), nullptr);
    ASSERT_EQ(sink.wide.size(), 1u);
}
