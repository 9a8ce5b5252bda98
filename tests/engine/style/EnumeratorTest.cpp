#include "engine/style/StyleLibraryElementEnumerator.h"
#include "tests/engine/style/support/StyleWriter.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace MapSymbol::IO;
using StyleTest::StyleText;

// A library of that name whose "symbols" section holds one element named after it.
std::pair<std::string, std::string> library(const std::string& name, std::vector<std::string> includes,
                                            bool withSymbols = true)
{
    StyleText text;
    for (const auto& include : includes)
        text.include(include);
    if (withSymbols)
        text.section("symbols", "<line name=\"" + name + "\"/>");
    return {name, text.str()};
}

std::vector<std::string> walk(const boost::shared_ptr<ElementCursor>& cursor)
{
    std::vector<std::string> names;
    for (; cursor->is_valid(); cursor->next())
        names.push_back(cursor->current()->attribute("name"));
    return names;
}

std::vector<std::string> walk_from(const std::map<std::string, std::string>& parts, const std::string& root,
                                   const std::string& section = "symbols")
{
    const auto enumerator = create_style_library_element_enumerator(StyleTest::block_folder(parts));
    return walk(enumerator->enumerate_elements(enumerator->open_style_library(root), section));
}

TEST(EnumeratorTest, IncludesComeFirstAndEachLibraryOnce)
{
    const std::map<std::string, std::string> diamond = {library("R", {"A", "B"}), library("A", {"C", "R"}),
                                                        library("B", {"C", ""}), library("C", {})};
    EXPECT_EQ(walk_from(diamond, "R"), (std::vector<std::string>{"C", "A", "B", "R"}));
    EXPECT_EQ(walk_from({library("S", {"S"})}, "S"), (std::vector<std::string>{"S"}));
    const std::map<std::string, std::string> pair = {library("P", {"Q"}), library("Q", {"P"})};
    EXPECT_EQ(walk_from(pair, "P"), (std::vector<std::string>{"Q", "P"}));
    EXPECT_EQ(walk_from(pair, "Q"), (std::vector<std::string>{"P", "Q"}));
    // Libraries without the section add nothing; a section absent everywhere is empty at once.
    EXPECT_EQ(walk_from({library("R", {"E"}), library("E", {}, false)}, "R"), (std::vector<std::string>{"R"}));
    EXPECT_EQ(walk_from(diamond, "R", "media"), (std::vector<std::string>{}));
}

TEST(EnumeratorTest, MissingIncludeFailsTheWalk)
{
    const auto enumerator = create_style_library_element_enumerator(StyleTest::block_folder({library("R", {"gone"})}));
    const auto root = enumerator->open_style_library("R");
    EXPECT_EQ(enumerator->open_style_library("R"), root);
    try {
        enumerator->enumerate_elements(root, "symbols");
        FAIL() << "no exception";
    } catch (const Map::IO::FileNotFoundException& e) {
        EXPECT_STREQ(e.what(), "File not found: gone");
    }
    EXPECT_THROW(enumerator->open_style_library("gone"), Map::IO::FileNotFoundException);
    EXPECT_THROW(enumerator->enumerate_elements(nullptr, "symbols"), std::runtime_error);
    EXPECT_THROW(create_style_library_element_enumerator(nullptr), std::runtime_error);
}

TEST(EnumeratorTest, ClonesWalkOnIndependently)
{
    const std::map<std::string, std::string> parts = {
        {"R", StyleText().include("A").section("symbols", "<a name=\"r1\"/><a name=\"r2\"/>").str()},
        {"A", StyleText().section("symbols", "<a name=\"a1\"/><a name=\"a2\"/>").str()}};
    const auto enumerator = create_style_library_element_enumerator(StyleTest::block_folder(parts));
    const auto cursor = enumerator->enumerate_elements(enumerator->open_style_library("R"), "symbols");
    cursor->next();
    const auto clone = cursor->clone();
    EXPECT_TRUE(cursor->equals(clone.get()));
    EXPECT_EQ(walk(clone), (std::vector<std::string>{"a2", "r1", "r2"}));
    EXPECT_EQ(walk(cursor), (std::vector<std::string>{"a2", "r1", "r2"}));
    EXPECT_TRUE(cursor->equals(clone.get())); // both finished
}

} // namespace
