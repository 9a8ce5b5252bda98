#include "engine/style/MapFolder.h"
#include "tests/engine/style/support/StyleWriter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <functional>

#include <unistd.h>

namespace {

using StyleTest::message_of;

using namespace StyleTest;
using Map::IO::FileNotFoundException;
using Map::IO::FolderNotFoundException;

TEST(DiskFolderTest, PathsAreCanonicalAndOpenFilesInsideThem)
{
    DiskStyle style;
    style.write("day/2d.style", "abc").write("day/sub/x.png", "png");
    const std::string day = style.path() + "/day";
    // Repeated and trailing separators name the same folder.
    for (const std::string path : {day, day + "//", day + "/./", day + "/../day/"}) {
        const auto folder = Map::IO::create_disk_folder(std::wstring(path.begin(), path.end()));
        const auto file = folder->open_file("2d.style");
        EXPECT_EQ(content_of(*file), "abc") << path;
        EXPECT_EQ(file->name(), "2d.style");
        EXPECT_EQ(content_of(*folder->open_file("sub/x.png")), "png");
    }
    // The root given as separators only.
    EXPECT_NO_THROW(Map::IO::create_disk_folder(L"///"));
}

TEST(DiskFolderTest, MissingFoldersReportTheCallersPath)
{
    DiskStyle style;
    style.write("file.txt", "x");
    const std::string file = style.path() + "/file.txt//";
    const std::string missing = style.path() + "/none";
    for (const std::string path : {file, missing, std::string()}) {
        const std::wstring wide(path.begin(), path.end());
        EXPECT_EQ(message_of([&] { Map::IO::create_disk_folder(wide); }), "Folder not found: " + path);
        EXPECT_THROW(Map::IO::create_disk_folder(wide), FolderNotFoundException);
    }
}

TEST(DiskFolderTest, NamesThatLeaveTheFolderAreNotFound)
{
    DiskStyle style;
    style.write("inner/a.style", "a").write("secret.txt", "s");
    const auto folder = Map::IO::create_disk_folder(style.wpath() + L"/inner");
    for (const std::string name : {"../secret.txt", "/etc/passwd", "x/../../secret.txt", "..", "", "missing"}) {
        EXPECT_EQ(message_of([&] { folder->open_file(name); }), "File not found: " + name) << name;
        EXPECT_THROW(folder->open_file(name), FileNotFoundException);
    }
    // A name that merely contains dots stays inside.
    style.write("inner/..a", "dots");
    EXPECT_EQ(content_of(*folder->open_file("..a")), "dots");
}

TEST(DiskFolderTest, ListsRegularFilesWithTheExtensionInByteOrder)
{
    DiskStyle style;
    style.write("2d.style", "").write("b.style", "").write(".style", "").write("2d.STYLE", "").write("x.style/f", "");
    style.write("target", "");
    ASSERT_EQ(::symlink((style.path() + "/target").c_str(), (style.path() + "/a.style").c_str()), 0);
    EXPECT_EQ(style.folder()->list_files("style"), (std::vector<std::string>{"2d.style", "a.style", "b.style"}));
}

TEST(BlockFolderTest, OpensAndListsNamedParts)
{
    const auto folder = block_folder({{"2d.style", "two"}, {"style", "s"}, {"mystyle", "m"}, {"font.png", "p"}});
    EXPECT_EQ(folder->list_files("style"), (std::vector<std::string>{"2d.style", "mystyle", "style"}));
    EXPECT_EQ(folder->list_files(""), (std::vector<std::string>{"2d.style", "font.png", "mystyle", "style"}));
    EXPECT_EQ(content_of(*folder->open_file("2d.style")), "two");
    EXPECT_EQ(message_of([&] { folder->open_file("2d"); }), "File not found: 2d");
    EXPECT_THROW(folder->open_file("3d.style"), FileNotFoundException);
}

// Seeks on a 10-byte file standing at 6, for each kind of file.
void check_seeks(const boost::shared_ptr<Map::IO::IFile>& file)
{
    ASSERT_EQ(file->size(), 10u);
    const struct
    {
        std::int32_t offset;
        int origin;
        std::uint32_t after;
    } cases[] = {{4, 1, 6},   {-7, 1, 6}, {10, 0, 6}, {-1, 0, 6}, {0, 2, 10}, {-10, 2, 0},
                 {-11, 2, 6}, {1, 2, 6},  {3, 5, 6},  {3, 1, 9},  {-6, 1, 0}};
    for (const auto& c : cases) {
        file->seek(6, 0);
        EXPECT_EQ(file->seek(c.offset, c.origin), 6u) << c.offset << "," << c.origin;
        EXPECT_EQ(file->tell(), c.after) << c.offset << "," << c.origin;
    }
    file->seek(6, 0);
    char buffer[8];
    EXPECT_EQ(file->read(buffer, 8), 4u);
    EXPECT_EQ(std::string(buffer, 4), "6789");
    EXPECT_EQ(file->tell(), 10u);
    EXPECT_EQ(file->read(buffer, 8), 0u);
    EXPECT_EQ(file->tell(), 10u);
}

TEST(MapFileTest, SeekAndReadRulesAreTheSameForEveryKindOfFile)
{
    DiskStyle style;
    style.write("ten", "0123456789");
    check_seeks(style.folder()->open_file("ten"));
    check_seeks(block_folder({{"ten", "0123456789"}})->open_file("ten"));
    check_seeks(Map::IO::create_memory_file(std::vector<char>{'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'}));
}

TEST(MapFileTest, FilesKnowTheirFolderApart)
{
    DiskStyle style;
    style.write("a", "1");
    const auto first = style.folder();
    const auto second = style.folder();
    EXPECT_NE(first->open_file("a")->folder_id(), second->open_file("a")->folder_id());
    EXPECT_EQ(first->open_file("a")->folder_id(), first->open_file("a")->folder_id());
    EXPECT_EQ(Map::IO::create_memory_file({})->folder_id(), 0u);
}

} // namespace
