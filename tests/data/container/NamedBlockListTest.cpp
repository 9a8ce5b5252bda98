#include "tests/data/container/DataFileBytes.h"

#include "data/container/meta_block.h"
#include "data/container/named_block_list.h"

#include <gtest/gtest.h>

using datafile_builder::bytes;

namespace {

std::string block_bytes(const VortData::named_block& block)
{
    std::string out(block.view.size(), '\0');
    if (!out.empty()) block.view.read_front(&out[0], out.size());
    return out;
}

TEST(NamedBlockList, EmptyDirectory)
{
    const VortData::named_block_list list(view_of({0}));
    EXPECT_EQ(list.size(), 0u);
    EXPECT_EQ(list.find("a"), nullptr);
    EXPECT_EQ(thrown_message([&] { list.get("data"); }), "unavailable part requested: data");
}

TEST(NamedBlockList, SortsByNameAndKeepsFileOrderOfViews)
{
    datafile_builder::directory dir;
    dir.keep_order = true;
    dir.add("b", bytes{'B'}).add("a", bytes{'A', 'A'}).add("ab", bytes{'X', 'Y', 'Z'}).add("\xC0", bytes{'H'});
    const unicore::data_view view = view_of(dir.build());
    const VortData::named_block_list list(view);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list.at(0).name, "a");
    EXPECT_EQ(list.at(1).name, "ab");
    EXPECT_EQ(list.at(2).name, "b");
    EXPECT_EQ(list.at(3).name, "\xC0");   // names order as unsigned bytes
    EXPECT_EQ(block_bytes(list.get("a")), "AA");
    EXPECT_EQ(block_bytes(list.get("ab")), "XYZ");
    EXPECT_EQ(block_bytes(list.get("b")), "B");
    EXPECT_LT(list.get("b").view.offset(), list.get("a").view.offset());
    EXPECT_EQ(list.find("abc"), nullptr);
    EXPECT_EQ(list.find(""), nullptr);
}

TEST(NamedBlockList, BadDirectories)
{
    struct Case { const char* what; bytes input; std::string message; } cases[] = {
        {"entry list past the view", {5, 1, 'x', 0}, "invalid file view bounds"},
        {"empty block at the very end", {3, 1, 'x', 0}, "invalid file view bounds"},
        {"entry cut short", {2, 1, 'x', 0}, "Read beyond end of file (probably truncated)."},
        {"block past the view", {3, 1, 'x', 5, 1, 2}, "invalid file view bounds"},
        {"huge block size", {11, 1, 'x', 0xF0, 0xFF, 0xFF, 0xFF, 0xF0, 1, 'y', 0x80, 0x10, 0, 1},
         "invalid file view bounds"},
        {"bad integer", {0xFC}, "invalid compressed integral format"},
        {"empty input", {}, "Read beyond end of file (probably truncated)."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(thrown_message([&] { VortData::named_block_list list(view_of(c.input)); }), c.message) << c.what;
    }
    // The same empty block followed by one byte is fine.
    const VortData::named_block_list list(view_of({3, 1, 'x', 0, 0}));
    EXPECT_EQ(list.get("x").view.size(), 0u);
}

TEST(MetaBlock, ReadsTextOnceAndEmptyWithoutBlock)
{
    const VortData::named_block_list with(view_of(datafile_builder::directory().add(".meta", bytes{'h', 'e', 'l', 'l', 'o'}).build()));
    VortData::meta_block meta(with);
    EXPECT_EQ(meta.text(), "hello");
    EXPECT_EQ(meta.text(), "hello");

    const VortData::named_block_list without(view_of(datafile_builder::directory().add("x", bytes{1}).build()));
    VortData::meta_block none(without);
    EXPECT_EQ(none.text(), "");
}

} // namespace
