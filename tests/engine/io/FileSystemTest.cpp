#include "engine/io/CFileSystem.h"
#include "engine/io/IFileList.h"
#include "engine/io/IReadFile.h"
#include "engine/io/IWriteFile.h"
#include "engine/io/IXMLWriter.h"
#include "support/Archives.h"
#include "support/LogCapture.h"
#include "support/XmlText.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

using iotest::Released;
using tme::tml::IFileSystem;
using tme::tml::IReadFile;
using Path = tme::string<char>;

namespace {

std::string S(const Path& p)
{
    return p.c_str();
}

// A temporary directory with a few files; the process's current directory is put back after.
class DiskFileSystem : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char cwd[4096];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        previous_ = cwd;
        char pattern[] = "/tmp/tmfsXXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        Write("plain.txt", "on disk");
        Write("models.zip", iotest::MakeZip({{"data/x.png", "xx"}, {"data/sub/y.png", "yy"}, {"plain.txt", "zipped"}}));
        Write("other.zip", iotest::MakeZip({{"plain.txt", "other"}}));
        Write("third.zip", iotest::MakeZip({{"plain.txt", "third"}}));
        ASSERT_EQ(system(("mkdir " + dir_ + "/subdir").c_str()), 0);
    }
    void TearDown() override
    {
        ASSERT_EQ(chdir(previous_.c_str()), 0);
        ASSERT_EQ(system(("rm -rf " + dir_).c_str()), 0);
    }
    void Write(const std::string& name, const std::string& content)
    {
        std::ofstream(dir_ + "/" + name, std::ios::binary) << content;
    }
    Path At(const char* name) const { return Path((dir_ + "/" + name).c_str()); }
    static std::string Content(IReadFile* file)
    {
        if (!file)
            return "<null>";
        std::string out(std::size_t(file->getSize()), '\0');
        file->read(&out[0], file->getSize());
        file->releaseReference();
        return out;
    }

    std::string dir_;
    std::string previous_;
    Released<IFileSystem> fs{tme::tml::createFileSystem()};
};

TEST_F(DiskFileSystem, ArchivesComeBeforeTheDiskInMountOrder)
{
    EXPECT_EQ(Content(fs->openReadFile(At("plain.txt"))), "on disk");
    ASSERT_TRUE(fs->mountArchive(At("models.zip")));
    ASSERT_TRUE(fs->mountArchive(At("other.zip")));
    EXPECT_EQ(fs->getArchiveCount(), 2u);
    EXPECT_EQ(Content(fs->openReadFile(Path("plain.txt"))), "zipped");
    EXPECT_TRUE(fs->fileExists(Path("data/x.png")));
    EXPECT_FALSE(fs->fileExists(Path("data/none.png")));
    EXPECT_TRUE(fs->fileExists(At("plain.txt")));

    // Mounting by the same absolute path again changes nothing.
    EXPECT_TRUE(fs->mountArchive(At("models.zip")));
    EXPECT_EQ(fs->getArchiveCount(), 2u);

    EXPECT_TRUE(fs->moveArchive(1, -1));
    EXPECT_EQ(Content(fs->openReadFile(Path("plain.txt"))), "other");
    EXPECT_TRUE(fs->unmountArchive(At("other.zip")));
    EXPECT_FALSE(fs->unmountArchive(At("other.zip")));
    EXPECT_FALSE(fs->unmountArchive(5u));
    EXPECT_EQ(fs->getArchive(1), nullptr);
    EXPECT_TRUE(fs->unmountArchive(0u));
    EXPECT_EQ(Content(fs->openReadFile(At("plain.txt"))), "on disk");
}

TEST_F(DiskFileSystem, MountFailuresAreLoggedAndAddNothing)
{
    iotest::LogCapture log;
    EXPECT_FALSE(fs->mountArchive(At("missing.zip")));
    EXPECT_FALSE(fs->mountArchive(At("plain.txt")));
    EXPECT_FALSE(fs->mountPakArchive(At("models.zip").c_str()));
    EXPECT_EQ(fs->getArchiveCount(), 0u);
    std::vector<std::string> archiveLines;
    for (const std::string& line : log.lines)
        if (line.compare(0, 2, "2:") == 0)
            archiveLines.push_back(line);
    ASSERT_EQ(archiveLines.size(), 3u);
    EXPECT_EQ(archiveLines[0], "2:Could not create archive for|" + dir_ + "/missing.zip");
    EXPECT_EQ(archiveLines[1], "2:Could not create archive for|" + dir_ + "/plain.txt");
    // An explicit type needs a loader of that type.
    EXPECT_TRUE(fs->mountZipArchive(At("models.zip").c_str()));
    EXPECT_EQ(fs->mountArchive(static_cast<IReadFile*>(nullptr)), -1);
}

TEST_F(DiskFileSystem, MountingAnOpenFileTwiceAnswersTheFirstIndex)
{
    Released<IReadFile> file{fs->openReadFile(At("other.zip"))};
    EXPECT_EQ(fs->mountArchive(file.get()), 0);
    EXPECT_EQ(fs->mountArchive(file.get()), 0);
    EXPECT_EQ(fs->getArchiveCount(), 1u);
}

TEST_F(DiskFileSystem, MoveArchiveWalksStepByStep)
{
    for (const char* name : {"models.zip", "other.zip", "third.zip"})
        ASSERT_TRUE(fs->mountArchive(At(name)));
    auto order = [&] {
        std::string names;
        for (std::uint32_t i = 0; i < fs->getArchiveCount(); ++i)
            names += S(fs->getArchive(i)->getFileList()->getPath()).substr(dir_.size() + 1, 1);
        return names;
    };
    ASSERT_EQ(order(), "mot");
    EXPECT_TRUE(fs->moveArchive(0, 2));
    EXPECT_EQ(order(), "otm");
    EXPECT_FALSE(fs->moveArchive(2, 1));
    EXPECT_FALSE(fs->moveArchive(1, 0));
    EXPECT_EQ(order(), "otm");
    EXPECT_TRUE(fs->moveArchive(2, -5));
    EXPECT_EQ(order(), "mot");
}

TEST_F(DiskFileSystem, NativeListingAndWorkingDirectory)
{
    ASSERT_TRUE(fs->changeWorkingDirectory(Path(dir_.c_str())));
    EXPECT_EQ(S(fs->getWorkingDirectory()), dir_);
    Released<tme::tml::IFileList> list{fs->createFileList()};
    std::vector<std::string> names;
    for (std::uint32_t i = 0; i < list->getItemCount(); ++i)
        names.push_back(S(list->getItemName(i)) + (list->isItemDirectory(i) ? "/" : ""));
    EXPECT_EQ(names, (std::vector<std::string>{"../", "subdir/", "models.zip", "other.zip", "plain.txt", "third.zip"}));
    const std::int32_t plain = list->findItem(Path((dir_ + "/plain.txt").c_str()));
    ASSERT_GE(plain, 0);
    EXPECT_EQ(list->getItemSize(std::uint32_t(plain)), 7u);
    EXPECT_FALSE(fs->changeWorkingDirectory(Path("/no/such/dir")));
}

TEST_F(DiskFileSystem, XmlReadersAndWritersByPath)
{
    Released<tme::tml::IXMLWriter> writer{fs->createXMLWriter(At("out.xml"))};
    ASSERT_NE(writer.get(), nullptr);
    writer->putHeader();
    writer->openElement(L"root", true, L"k", L"v");
    writer.object->releaseReference();
    writer.object = nullptr;

    Released<tme::tml::IXMLReaderUTF32> wide{fs->createWideXMLReader(At("out.xml"))};
    ASSERT_NE(wide.get(), nullptr);
    ASSERT_TRUE(wide->nextNode());
    ASSERT_TRUE(wide->nextNode());
    EXPECT_EQ(std::wstring(wide->findAttributeValue(L"k")), L"v");
    Released<tme::tml::IXMLReaderUTF8> narrow{fs->createCharXMLReader(At("out.xml"))};
    EXPECT_NE(narrow.get(), nullptr);

    EXPECT_EQ(fs->createXMLWriter(Path("/no/such/dir/out.xml")), nullptr);
    EXPECT_EQ(fs->createWideXMLReader(At("none.xml")), nullptr);
    EXPECT_EQ(fs->createCharXMLReader(static_cast<IReadFile*>(nullptr)), nullptr);
}

TEST(FileSystem, VirtualWorkingDirectoryAndListing)
{
    Released<IFileSystem> fs{tme::tml::createFileSystem()};
    EXPECT_EQ(fs->setFileSystemType(1), 0);
    EXPECT_EQ(S(fs->getWorkingDirectory()), "");
    EXPECT_TRUE(fs->changeWorkingDirectory(Path("a")));
    EXPECT_EQ(S(fs->getWorkingDirectory()), "a/");
    fs->changeWorkingDirectory(Path("b"));
    EXPECT_EQ(S(fs->getWorkingDirectory()), "a/b/");
    fs->changeWorkingDirectory(Path(".."));
    EXPECT_EQ(S(fs->getWorkingDirectory()), "a/");

    const std::string zip = iotest::MakeZip({{"data/x.png", "xx"}, {"data/sub/y.png", "yy"}, {"top.txt", "t"}});
    Released<IReadFile> file{iotest::MemoryFile(zip, "mem.zip")};
    ASSERT_EQ(fs->mountArchive(file.get(), false, false), 0);
    Released<IFileSystem> other{tme::tml::createFileSystem()};
    fs->setFileSystemType(0);
    fs->changeWorkingDirectory(Path(""));
    fs->setFileSystemType(1);
    // From "a/": back to the root, then into data.
    fs->changeWorkingDirectory(Path("../data"));
    ASSERT_EQ(S(fs->getWorkingDirectory()), "data/");
    Released<tme::tml::IFileList> list{fs->createFileList()};
    std::vector<std::string> names;
    for (std::uint32_t i = 0; i < list->getItemCount(); ++i)
        names.push_back(S(list->getItemFullName(i)));
    EXPECT_EQ(names, (std::vector<std::string>{"data/.", "data/..", "data/x.png"}));
}

TEST(FileSystem, PathOperations)
{
    Released<IFileSystem> fs{tme::tml::createFileSystem()};
    const struct
    {
        const char* path;
        const char* root;
        const char* flat;
    } flatten[] = {
        {"a\\b\\..\\c", "", "a/c/"}, {"a/../b", "", "b/"},   {"./a/./b", "", "a/b/"}, {"/a/b/../c", "", "a/c/"},
        {"a//b", "", "b/"},          {"/a/b/../c", "/", "/a/c/"}, {"", "/", "/"},      {"../../x", "", "x/"},
    };
    for (const auto& f : flatten) {
        Path p(f.path);
        EXPECT_EQ(S(fs->flattenPath(p, Path(f.root))), f.flat) << f.path;
    }
    const struct
    {
        const char* path;
        bool keep;
        const char* base;
    } basenames[] = {
        {"dir/name.ext", true, "name.ext"}, {"dir/name.ext", false, "name"}, {"dir.d/name", false, "name"},
        {"dir/", false, ""},                {"name.ext", false, "name"},      {"name", false, "name"},
        {"a\\b.c", false, "b"},             {".ext", false, ""},
    };
    for (const auto& b : basenames)
        EXPECT_EQ(S(fs->getFileBasename(Path(b.path), b.keep)), b.base) << b.path;
    // A path that does not resolve gives what the platform resolved of it (glibc: the
    // absolute path up to the first missing part).
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    EXPECT_EQ(S(fs->getAbsolutePath(Path("./missing/file"))), std::string(cwd) + "/missing");
    EXPECT_EQ(S(fs->getAbsolutePath(Path("."))), cwd);
    EXPECT_EQ(S(fs->getAbsolutePath(Path("/"))), "/");
}

TEST(FileSystem, MemoryAndWindowFiles)
{
    Released<IFileSystem> fs{tme::tml::createFileSystem()};
    EXPECT_EQ(fs->createMemoryReadFile(nullptr, 4, Path("m"), false), nullptr);
    EXPECT_EQ(fs->createMemoryWriteFile(nullptr, 4, Path("m"), false), nullptr);
    EXPECT_EQ(fs->createLimitReadFile(Path("w"), nullptr, 0, 4), nullptr);
    char block[8] = "abcdefg";
    Released<IReadFile> memory{fs->createMemoryReadFile(block, 7, Path("m"), false)};
    Released<IReadFile> window{fs->createLimitReadFile(Path("w"), memory.get(), 2, 3)};
    char out[8] = {};
    EXPECT_EQ(window->read(out, 8), 3);
    EXPECT_STREQ(out, "cde");
    Released<tme::tml::IWriteFile> writable{fs->createMemoryWriteFile(block, 7, Path("m"), false)};
    EXPECT_EQ(writable->write("XY", 2), 2);
    EXPECT_EQ(block[0], 'X');
}

TEST_F(DiskFileSystem, ARelativePathIsComparedWithTheAbsoluteName)
{
    ASSERT_TRUE(fs->changeWorkingDirectory(Path(dir_.c_str())));
    EXPECT_TRUE(fs->mountArchive(Path("models.zip")));
    EXPECT_TRUE(fs->mountArchive(Path("models.zip")));
    EXPECT_EQ(fs->getArchiveCount(), 2u);
    EXPECT_TRUE(fs->mountArchive(At("models.zip")));
    EXPECT_EQ(fs->getArchiveCount(), 2u);
}

} // namespace
