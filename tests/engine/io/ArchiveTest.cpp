#include "engine/io/CFileSystem.h"
#include "engine/io/CZipReader.h"
#include "engine/io/IFileList.h"
#include "engine/io/IReadFile.h"
#include "support/Archives.h"
#include "support/LogCapture.h"
#include "support/XmlText.h"

#include <gtest/gtest.h>

#include <list>
#include <string>

using iotest::MakeGzip;
using iotest::MakeZip;
using iotest::Released;
using iotest::ZipItem;
using tme::tml::IFileArchive;
using tme::tml::IReadFile;
using Path = tme::string<char>;

namespace {

// Archives made over memory files through the ZIP loader of a file system.
struct Loader
{
    Released<tme::tml::IFileSystem> fileSystem{tme::tml::createFileSystem()};
    tme::tml::CArchiveLoaderZIP loader{fileSystem.get()};
    std::list<std::string> kept;

    // The bytes are kept as long as the loader, for the windows the archive hands out.
    IFileArchive* Open(const std::string& bytes, const char* name = "city.zip", bool ignoreCase = true,
                       bool ignorePaths = false)
    {
        kept.push_back(bytes);
        Released<IReadFile> file{iotest::MemoryFile(kept.back(), name)};
        return loader.createArchive(file.get(), ignoreCase, ignorePaths);
    }
};

std::string ReadAll(IReadFile* file)
{
    std::string out(std::size_t(file->getSize()), '\0');
    EXPECT_EQ(file->read(&out[0], file->getSize()), file->getSize());
    return out;
}

} // namespace

TEST(ZipArchive, ListsEveryEntryAndOpensStoredOnes)
{
    const std::string bytes = MakeZip({{"a.txt", "hello"},
                                       {"Models/House.dae", std::string(300, 'h'), true},
                                       {"late.txt", "sizes after the data", false, true},
                                       {"late.bin", std::string(500, 'z'), true, true}});
    Loader l;
    Released<IFileArchive> archive{l.Open(bytes)};
    const tme::tml::IFileList* list = archive->getFileList();
    ASSERT_EQ(list->getItemCount(), 4u);
    EXPECT_EQ(archive->getType(), tme::tml::ArchiveZip);

    Released<IReadFile> a{archive->openEntry(Path("a.txt"))};
    ASSERT_NE(a.get(), nullptr);
    EXPECT_EQ(ReadAll(a.get()), "hello");
    EXPECT_STREQ(a->getFileName().c_str(), "a.txt");

    // Deflated: listed with the uncompressed size, not opened, nothing logged.
    iotest::LogCapture log;
    const std::int32_t house = list->findItem(Path("MODELS/house.DAE"));
    ASSERT_GE(house, 0);
    EXPECT_EQ(list->getItemSize(std::uint32_t(house)), 300u);
    EXPECT_EQ(archive->openEntry(std::uint32_t(house)), nullptr);
    EXPECT_TRUE(log.lines.empty());

    // Entries written with a data descriptor take their sizes from the central directory, and
    // the scan goes on behind them.
    Released<IReadFile> late{archive->openEntry(Path("late.txt"))};
    ASSERT_NE(late.get(), nullptr);
    EXPECT_EQ(ReadAll(late.get()), "sizes after the data");
    const std::int32_t bin = list->findItem(Path("late.bin"));
    ASSERT_GE(bin, 0);
    EXPECT_EQ(list->getItemSize(std::uint32_t(bin)), 500u);

    EXPECT_EQ(archive->openEntry(4u), nullptr);
    EXPECT_EQ(archive->openEntry(Path("missing")), nullptr);
}

TEST(ZipArchive, WindowsOutliveTheArchive)
{
    const std::string bytes = MakeZip({{"a.txt", "hello"}, {"b.txt", "world"}});
    Loader l;
    IFileArchive* archive = l.Open(bytes);
    Released<IReadFile> a{archive->openEntry(Path("a.txt"))};
    Released<IReadFile> b{archive->openEntry(Path("b.txt"))};
    archive->releaseReference();
    char buffer[3] = {};
    ASSERT_EQ(b->read(buffer, 3), 3);
    EXPECT_EQ(ReadAll(a.get()), "hello");
    ASSERT_EQ(b->read(buffer, 2), 2);
    EXPECT_EQ(std::string(buffer, 2), "ld");
}

TEST(ZipArchive, UnknownMethodsAreLogged)
{
    iotest::LogCapture log;
    Loader l;
    Released<IFileArchive> archive{l.Open(MakeZip({{"odd.bin", "xx", false, false, 12}}))};
    EXPECT_EQ(archive->openEntry(Path("odd.bin")), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "2:File has unsupported compression method: odd.bin");
}

TEST(ZipArchive, LoaderChoosesByNameContentAndType)
{
    Loader l;
    for (const char* name : {"x.ZIP", "x.Pk3", "x.gz", "x.TGZ", "dir/y.zip"})
        EXPECT_TRUE(l.loader.canLoad(Path(name))) << name;
    for (const char* name : {"x.zip.bak", "x.", "zip", "x.tar"})
        EXPECT_FALSE(l.loader.canLoad(Path(name))) << name;
    EXPECT_TRUE(l.loader.canLoad(tme::tml::ArchiveZip));
    EXPECT_TRUE(l.loader.canLoad(tme::tml::ArchiveGzip));
    EXPECT_FALSE(l.loader.canLoad(tme::tml::ArchivePak));
    for (const std::string& content : {MakeZip({{"a", "b"}}), MakeGzip("abc", "")}) {
        Released<IReadFile> file{iotest::MemoryFile(content)};
        EXPECT_TRUE(l.loader.canLoad(file.get()));
    }
    const std::string plain = "plain text";
    Released<IReadFile> other{iotest::MemoryFile(plain)};
    EXPECT_FALSE(l.loader.canLoad(other.get()));
}

TEST(GzipArchive, NamesItsOneMember)
{
    const struct
    {
        const char* archiveName;
        std::string bytes;
        const char* member;
    } cases[] = {
        {"dir/x.tgz", MakeGzip("tar bytes", ""), "x.tar"},
        {"C:\\dir\\x.gz", MakeGzip("content", ""), "x"},
        {"y.gz", MakeGzip("content", "stored.txt"), "stored.txt"},
        {"z.bin", MakeGzip("content", "with-extras", true), "with-extras"},
        // gzip content wins over a ZIP name.
        {"w.zip", MakeGzip("content", "inner"), "inner"},
    };
    Loader l;
    for (const auto& c : cases) {
        Released<IFileArchive> archive{l.Open(c.bytes, c.archiveName, false, false)};
        EXPECT_EQ(archive->getType(), tme::tml::ArchiveGzip) << c.archiveName;
        const tme::tml::IFileList* list = archive->getFileList();
        ASSERT_EQ(list->getItemCount(), 1u) << c.archiveName;
        EXPECT_STREQ(list->getItemFullName(0).c_str(), c.member) << c.archiveName;
        EXPECT_EQ(list->getItemSize(0), 7u + (c.member == std::string("x.tar") ? 2 : 0)) << c.archiveName;
        EXPECT_EQ(archive->openEntry(0u), nullptr); // deflated
    }
}

TEST(ZipArchive, ForeignOrBrokenContentEndsTheScan)
{
    const std::string good = MakeZip({{"a.txt", "hello"}, {"b.txt", "world"}});
    Loader l;
    {
        Released<IFileArchive> archive{l.Open("neither format, named .zip")};
        EXPECT_EQ(archive->getFileList()->getItemCount(), 0u);
    }
    // Cut at every length: the entries whose header and data are whole remain.
    for (std::size_t length = 0; length <= good.size(); ++length) {
        Released<IFileArchive> archive{l.Open(good.substr(0, length))};
        EXPECT_LE(archive->getFileList()->getItemCount(), 2u);
    }
    // A compressed size that would seek backwards (above 2^31) stops the scan instead of
    // looping; so does a data-descriptor entry the central directory does not list.
    std::string huge = good;
    huge[18] = '\xF0', huge[19] = '\xFF', huge[20] = '\xFF', huge[21] = '\xFF';
    std::string orphan = MakeZip({{"a.txt", "hello", false, true}});
    orphan.resize(orphan.size() - 22 - 46 - 5); // drop the central directory
    for (const std::string& bytes : {huge, orphan}) {
        Released<IFileArchive> archive{l.Open(bytes)};
        EXPECT_EQ(archive->getFileList()->getItemCount(), 0u);
    }
    // A gzip header without room for the trailer lists nothing.
    Released<IFileArchive> gz{l.Open(std::string("\x1F\x8B\x08\x00\x00\x00\x00\x00\x00\x03", 10), "t.gz")};
    EXPECT_EQ(gz->getFileList()->getItemCount(), 0u);
}
