#include "engine/io/CFileList.h"

#include <gtest/gtest.h>

#include <string>

using tme::tml::CFileList;
using Path = tme::string<char>;

namespace {

// Holds the creator's reference for the test's duration.
struct ListHolder
{
    CFileList* list;
    ListHolder(bool ignoreCase, bool ignorePaths) : list(new CFileList(Path("C:\\base\\dir"), ignoreCase, ignorePaths)) {}
    ~ListHolder() { list->releaseReference(); }
    CFileList* operator->() const { return list; }
};

std::string S(const Path& p)
{
    return p.c_str();
}

} // namespace

TEST(FileList, NormalisesAddedNames)
{
    const struct
    {
        const char* added;
        bool ignoreCase;
        bool ignorePaths;
        const char* fullName;
        const char* name;
        bool isDirectory;
    } cases[] = {
        {"Data\\Sub\\File.TXT", true, false, "data/sub/file.txt", "file.txt", false},
        {"Data\\Sub\\File.TXT", false, false, "Data/Sub/File.TXT", "File.TXT", false},
        {"Data\\Sub\\File.TXT", false, true, "File.TXT", "File.TXT", false},
        {"maps/", false, false, "maps", "maps", true},
        {"/readme", false, false, "/readme", "/readme", false},
    };
    for (const auto& c : cases) {
        ListHolder list(c.ignoreCase, c.ignorePaths);
        EXPECT_EQ(list->addItem(Path(c.added), 100, false, 7), 0u);
        EXPECT_EQ(S(list->getItemFullName(0)), c.fullName) << c.added;
        EXPECT_EQ(S(list->getItemName(0)), c.name) << c.added;
        EXPECT_EQ(list->isItemDirectory(0), c.isDirectory) << c.added;
        EXPECT_EQ(list->getItemSize(0), 100u);
        EXPECT_EQ(list->getItemId(0), 7u);
    }
    ListHolder list(false, false);
    EXPECT_EQ(S(list->getPath()), "C:/base/dir");
}

TEST(FileList, OutOfRangeIndexesAnswerEmpty)
{
    ListHolder list(false, false);
    list->addItem(Path("a"), 5, false, 0);
    EXPECT_EQ(S(list->getItemName(1)), "");
    EXPECT_EQ(S(list->getItemFullName(1)), "");
    EXPECT_EQ(list->getItemSize(1), 0u);
    EXPECT_FALSE(list->isItemDirectory(1));
}

TEST(FileList, SortPutsDirectoriesFirstThenNamesIgnoringCase)
{
    ListHolder list(false, false);
    for (const char* name : {"b.txt", "A.txt", "z/", "ab", "a", "B/"})
        list->addItem(Path(name), 0, false, 0);
    list->sort();
    const char* expected[] = {"B", "z", "a", "A.txt", "ab", "b.txt"};
    ASSERT_EQ(list->getItemCount(), 6u);
    for (std::uint32_t i = 0; i < 6; ++i)
        EXPECT_EQ(S(list->getItemFullName(i)), expected[i]) << i;
}

TEST(FileList, FindsByNameAndKindBeforeAndAfterSorting)
{
    for (bool sorted : {false, true}) {
        ListHolder list(false, false);
        list->addItem(Path("data/sub/file.txt"), 1, false, 0);
        list->addItem(Path("data/sub/"), 0, false, 0);
        list->addItem(Path("other.txt"), 2, false, 0);
        list->addItem(Path("Other.TXT"), 3, false, 0);
        if (sorted)
            list->sort();
        const std::int32_t file = list->findItem(Path("DATA/SUB/FILE.TXT"));
        ASSERT_GE(file, 0) << sorted;
        EXPECT_EQ(S(list->getItemFullName(file)), "data/sub/file.txt");
        EXPECT_EQ(list->findItem(Path("DATA/SUB/FILE.TXT"), true), -1) << sorted;
        const std::int32_t dir = list->findItem(Path("data\\sub\\"));
        ASSERT_GE(dir, 0) << sorted;
        EXPECT_TRUE(list->isItemDirectory(dir));
        EXPECT_EQ(list->findItem(Path("missing")), -1);
        const std::int32_t other = list->findItem(Path("OTHER.txt"));
        ASSERT_GE(other, 0);
        if (!sorted) // the linear scan answers the first in insertion order
            EXPECT_EQ(list->getItemSize(other), 2u);
    }
}

TEST(FileList, IgnorePathsSearchesByNameOnly)
{
    ListHolder list(true, true);
    list->addItem(Path("Models/House.DAE"), 9, false, 3);
    list->addItem(Path("x"), 1, false, 4);
    list->sort();
    const std::int32_t at = list->findItem(Path("elsewhere\\house.dae"));
    ASSERT_GE(at, 0);
    EXPECT_EQ(list->getItemId(at), 3u);
}

TEST(FileList, OneItemStaysUnsortedAndIsFoundByTheScan)
{
    ListHolder list(false, false);
    EXPECT_EQ(list->findItem(Path("a")), -1);
    list->addItem(Path("a"), 1, false, 0);
    list->sort();
    EXPECT_EQ(list->findItem(Path("A")), 0);
}
