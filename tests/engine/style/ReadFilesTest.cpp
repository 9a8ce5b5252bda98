#include "engine/io/CMemoryFile.h"
#include "engine/style/CMapBlockReadFile.h"
#include "engine/style/MapSymbolReadFile.h"
#include "engine/style/MapVersion.h"
#include "tests/engine/style/support/StyleWriter.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>

namespace {

using StyleTest::DiskStyle;

std::string name_of(const tme::tml::IReadFile& file)
{
    return file.getFileName().c_str();
}

struct Released
{
    void operator()(tme::tml::IReadFile* file) const { file->releaseReference(); }
};
using ReadFilePtr = std::unique_ptr<tme::tml::IReadFile, Released>;

TEST(ExtensionMatchTest, ComparesTheLastExtensionWithoutAsciiCase)
{
    const struct
    {
        const char* name;
        int match;
    } cases[] = {{"x.TgA", 1}, {"x.tgax", 0}, {"x.tg", 0}, {"x", 0}, {"x.", 2}, {"a.png.tga", 1}, {"a.tga.png", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(tme::extensionMatch(c.name, "tga", "", ""), c.match) << c.name;
    EXPECT_EQ(tme::extensionMatch("f.PNG", "tga", "png", "jpg"), 2);
    EXPECT_EQ(tme::extensionMatch("f.jpg", "tga", "png", "jpg"), 3);
}

TEST(MapSymbolReadFileTest, NamesKeepFoldersApartAndNamelessFilesUnique)
{
    DiskStyle one, two;
    one.write("icon.png", "1");
    two.write("icon.png", "2");
    const auto first = one.folder();
    ReadFilePtr a(new tme::MapSymbolReadFile(first->open_file("icon.png")));
    ReadFilePtr b(new tme::MapSymbolReadFile(two.folder()->open_file("icon.png")));
    ReadFilePtr again(new tme::MapSymbolReadFile(first->open_file("icon.png")));
    EXPECT_EQ(name_of(*a).rfind("GlobalStyle_", 0), 0u);
    EXPECT_EQ(name_of(*a).substr(name_of(*a).size() - 9), "/icon.png");
    EXPECT_NE(name_of(*a), name_of(*b));     // two folders never share a cache key
    EXPECT_EQ(name_of(*a), name_of(*again)); // one folder's file always gets the same one
    EXPECT_EQ(tme::extensionMatch(a->getFileName(), "png", "", ""), 1);

    ReadFilePtr m1(new tme::MapSymbolReadFile(Map::IO::create_memory_file({'x'})));
    ReadFilePtr m2(new tme::MapSymbolReadFile(Map::IO::create_memory_file({'y'})));
    EXPECT_NE(name_of(*m1), name_of(*m2));
    EXPECT_EQ(name_of(*m1).rfind("GlobalStyle_", 0), 0u);
}

TEST(MapSymbolReadFileTest, NamelessFilesMadeOnManyThreadsGetDistinctNames)
{
    std::vector<std::vector<std::string>> names(4);
    std::vector<std::thread> threads;
    for (auto& list : names)
        threads.emplace_back([&list] {
            for (int i = 0; i < 200; ++i) {
                ReadFilePtr file(new tme::MapSymbolReadFile(Map::IO::create_memory_file({'x'})));
                list.push_back(name_of(*file));
            }
        });
    for (auto& t : threads)
        t.join();
    std::set<std::string> all;
    for (const auto& list : names)
        all.insert(list.begin(), list.end());
    EXPECT_EQ(all.size(), 800u);
}

TEST(MapSymbolReadFileTest, ReadsSeeksAndDuplicates)
{
    ReadFilePtr file(new tme::MapSymbolReadFile(Map::IO::create_memory_file({'a', 'b', 'c', 'd', 'e'})));
    EXPECT_EQ(file->getSize(), 5);
    char buffer[8] = {};
    EXPECT_EQ(file->read(buffer, 2), 2);
    EXPECT_EQ(std::string(buffer, 2), "ab");
    ReadFilePtr copy(file->duplicate());
    EXPECT_EQ(copy->getPosition(), 2);
    EXPECT_EQ(name_of(*copy), name_of(*file));
    EXPECT_EQ(copy->read(buffer, 8), 3);
    EXPECT_EQ(std::string(buffer, 3), "cde");
    EXPECT_EQ(file->getPosition(), 2); // the original keeps its own position
    EXPECT_EQ(file->read(buffer, 1), 1);
    EXPECT_EQ(buffer[0], 'c');
    EXPECT_TRUE(file->seek(5));
    EXPECT_EQ(file->read(buffer, 1), 0);
    EXPECT_FALSE(file->seek(6));
    EXPECT_FALSE(file->seek(-6, true));
    EXPECT_EQ(file->getPosition(), 5);
    EXPECT_TRUE(file->seek(-5, true));
    EXPECT_EQ(file->getPosition(), 0);
    EXPECT_EQ(file->read(buffer, -1), 0);

    // Duplicates read the same file from two threads without disturbing each other.
    std::vector<char> bytes(100000);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i % 251);
    ReadFilePtr big(new tme::MapSymbolReadFile(Map::IO::create_memory_file(bytes)));
    ReadFilePtr other(big->duplicate());
    auto check = [&bytes](tme::tml::IReadFile* reader, bool* ok) {
        std::vector<char> got(bytes.size());
        for (std::size_t at = 0; at < got.size(); at += 7)
            reader->read(got.data() + at, std::int32_t(std::min<std::size_t>(7, got.size() - at)));
        *ok = got == bytes;
    };
    bool ok1 = false, ok2 = false;
    std::thread t1(check, big.get(), &ok1), t2(check, other.get(), &ok2);
    t1.join();
    t2.join();
    EXPECT_TRUE(ok1 && ok2);
}

TEST(CMapBlockReadFileTest, ClampsPositionsAndAlwaysAnswersTrue)
{
    std::string text(100, '\0');
    for (int i = 0; i < 100; ++i)
        text[std::size_t(i)] = char('0' + i % 10);
    const auto view = view_of(StyleTest::bytes_of(text));
    ReadFilePtr file(tme::tml::CMapBlockReadFile::open(view, "block"));
    ASSERT_TRUE(file);
    const struct
    {
        std::int32_t start;
        std::int32_t offset;
        bool relative;
        std::int32_t after;
    } cases[] = {{50, -5, false, 0}, {50, 107, false, 100},      {99, 3, true, 100},      {10, -20, true, 0},
                 {10, 5, true, 15},  {10, INT32_MAX, true, 100}, {10, INT32_MIN, true, 0}};
    for (const auto& c : cases) {
        file->seek(c.start);
        EXPECT_TRUE(file->seek(c.offset, c.relative));
        EXPECT_EQ(file->getPosition(), c.after) << c.start << " " << c.offset;
    }
    char buffer[128];
    file->seek(95);
    EXPECT_EQ(file->read(buffer, 10), 5);
    EXPECT_EQ(std::string(buffer, 5), "56789");
    EXPECT_EQ(file->getPosition(), 100);
    EXPECT_EQ(file->read(buffer, 10), 0);
    file->seek(7);
    ReadFilePtr copy(file->duplicate());
    EXPECT_EQ(copy->getPosition(), 7);
    EXPECT_EQ(copy->read(buffer, 3), 3);
    EXPECT_EQ(std::string(buffer, 3), "789");
    EXPECT_EQ(file->getPosition(), 7);
    EXPECT_EQ(file->read(buffer, INT32_MAX), 93); // a huge count stops at the end

    ReadFilePtr empty(tme::tml::CMapBlockReadFile::open(unicore::data_view(view.file(), 0, 0), "empty"));
    EXPECT_TRUE(empty->seek(5));
    EXPECT_EQ(empty->getPosition(), 0);
    EXPECT_EQ(empty->read(buffer, 4), 0);
}

struct Version
{
    int major, minor, labeling;
    bool road;
    bool operator==(const Version& o) const
    {
        return major == o.major && minor == o.minor && labeling == o.labeling && road == o.road;
    }
};

Version version_of(const std::string& document)
{
    ReadFilePtr file(new tme::tml::CMemoryFile(document.data(), std::int32_t(document.size()), ""));
    const MapDataVersion::MapVersion version(file.get());
    return {version.format_major(), version.format_minor(), version.labeling_type(),
            version.road_style_update_support()};
}

TEST(MapVersionReaderTest, ReadsTheMetaInformationWithDefaults)
{
    const Version defaults{1, 0, 0, false};
    const struct
    {
        std::string document;
        Version expected;
    } cases[] = {
        {"", defaults},
        {"<other><format_version major=\"2\"/></other>", defaults},
        {"<map_3d_meta_info><format_version minor=\"3\"/></map_3d_meta_info>", {1, 3, 0, false}},
        {"<map_3d_meta_info><labeling type=\"Dynamic\"/></map_3d_meta_info>", defaults},
        {"<map_3d_meta_info><labeling type=\"dynamic\"/></map_3d_meta_info>", {1, 0, 1, false}},
        {"<map_3d_meta_info><labeling type=\"static\"/><traffic/></map_3d_meta_info>", defaults},
        {"<map_3d_meta_info><traffic road_style_update_support=\"true\"/></map_3d_meta_info>", {1, 0, 0, true}},
        {"<map_3d_meta_info><traffic road_style_update_support=\"1\"/><format_version major=\"2\" minor=\"7\"/>"
         "</map_3d_meta_info>",
         {2, 7, 0, true}},
        {"<map_3d_meta_info><format_version major=\"x\"/><traffic road_style_update_support=\"yes\"/>"
         "</map_3d_meta_info>",
         defaults},
        // Negative or oversized numbers are unusable, not wrapped round.
        {"<map_3d_meta_info><format_version major=\"-2\" minor=\"4294967295\"/></map_3d_meta_info>", defaults},
        // The last byte counts even without a closing zero.
        {"<map_3d_meta_info><labeling type=\"dynamic\"/></map_3d_meta_info>", {1, 0, 1, false}},
        {std::string("<map_3d_meta_info><labeling type=\"dynamic\"/></map_3d_meta_info>\0junk", 68), {1, 0, 1, false}},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(version_of(c.document) == c.expected) << c.document;
    const MapDataVersion::MapVersion none(nullptr);
    EXPECT_EQ(none.format_major(), 1);
    EXPECT_EQ(MapDataVersion::MapVersion().labeling_type(), 0);
}

} // namespace
