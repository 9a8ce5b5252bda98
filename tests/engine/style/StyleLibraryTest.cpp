#include "engine/style/StyleLibraryFile.h"
#include "tests/engine/style/support/StyleWriter.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cstring>
#include <functional>

namespace {

using StyleTest::message_of;

using namespace MapSymbol::IO;
using StyleTest::StyleText;

boost::shared_ptr<const StyleLibraryDocument> document_of(const std::string& text)
{
    return boost::make_shared<const StyleLibraryDocument>(text.data(), text.size());
}

std::vector<std::string> names_of(const boost::shared_ptr<ElementCursor>& cursor)
{
    std::vector<std::string> names;
    for (; cursor->is_valid(); cursor->next())
        names.push_back(cursor->current()->name() + ":" + cursor->current()->attribute("name"));
    return names;
}

boost::shared_ptr<IStyleLibraryFile> file_of(const std::string& text, const std::string& name = "2d.style")
{
    return create_style_library_file(StyleTest::block_folder({{name, text}})->open_file(name));
}

TEST(StyleLibraryDocumentTest, RootAndParseErrors)
{
    EXPECT_NO_THROW(document_of("<?xml version=\"1.0\"?><!-- c --> \n<style_library/>"));
    const struct
    {
        std::string text;
        std::string message;
    } cases[] = {
        {"<Style_Library/>", "Root tag not found"},
        {"<other><style_library/></other>", "Root tag not found"},
        {"<?xml version=\"1.0\"?><!-- only -->", "Root tag not found"},
        {std::string("<style_library>\0</style_library>", 32), "XML Parse Error: "},
        {"<style_library><a></style_library>", "XML Parse Error: "},
        {"   ", "XML Parse Error: "},
    };
    for (const auto& c : cases) {
        const std::string got = message_of([&] { document_of(c.text); });
        EXPECT_EQ(got.substr(0, c.message.size()), c.message) << c.text;
    }
    EXPECT_THROW(document_of("<x/>"), StyleLibraryFormatException);
    EXPECT_THROW(document_of("<x"), XmlParseErrorException);
    // A zero byte after the root ends the text harmlessly.
    EXPECT_NO_THROW(document_of(std::string("<style_library/>\0<junk", 23)));
}

TEST(StyleLibraryDocumentTest, HeaderTakesFirstUsableValues)
{
    const auto document = document_of(
        "<style_library><header><name/><name>\xD0\x94\xD0\xB5\xD0\xBD\xD1\x8C</name><name>Night</name>"
        "<purpose type=\"print\"/><purpose type=\"view\"/><purpose type=\"print\"/><purpose type=\"\"/>"
        "<overview/><overview style=\"a\"/><overview style=\"b\"/></header>"
        "<header><name>Second</name></header></style_library>");
    const StyleLibraryHeader header(document->header_section());
    EXPECT_EQ(header.display_name(), L"\x0414\x0435\x043D\x044C");
    EXPECT_EQ(header.purposes(), (std::vector<std::string>{"print", "view"}));
    EXPECT_TRUE(header.has_purpose("view"));
    EXPECT_FALSE(header.has_purpose("View"));
    EXPECT_EQ(header.overview_style(), "a");

    const StyleLibraryHeader commented(
        document_of("<style_library><header><name><!-- c -->Text</name><name>Next</name></header></style_library>")
            ->header_section());
    EXPECT_EQ(commented.display_name(), L"Next");
}

TEST(StyleLibraryCursorTest, ReferencesSkipIncludesWithoutStyle)
{
    const auto document = document_of(
        "<style_library><references><include/><!-- c --><include style=\"x\"/><other style=\"o\"/>"
        "<include style=\"y\"/></references><references><include style=\"z\"/></references></style_library>");
    const auto cursor = StyleLibraryReferences(document).cursor();
    std::vector<std::string> names;
    for (; cursor->is_valid(); cursor->next())
        names.push_back(cursor->current());
    EXPECT_EQ(names, (std::vector<std::string>{"x", "y"}));
    EXPECT_FALSE(cursor->next());
    EXPECT_EQ(cursor->current(), ""); // past the end reads as nothing rather than crashing

    const auto none = StyleLibraryReferences(document_of("<style_library/>")).cursor();
    EXPECT_FALSE(none->is_valid());
    EXPECT_FALSE(none->next());
}

TEST(StyleLibraryCursorTest, IteratorCopiesShareUntilOneMoves)
{
    const auto document = document_of(
        "<style_library><references><include style=\"a\"/><include style=\"b\"/></references></style_library>");
    using Iterator = unicore::data_cursor_iterator<std::string, std::string>;
    Iterator first(StyleLibraryReferences(document).cursor());
    Iterator second = first;
    ++second;
    EXPECT_EQ(*first, "a");
    EXPECT_EQ(*second, "b");
    EXPECT_NE(first, second);
    ++second;
    EXPECT_EQ(second, Iterator());
    EXPECT_EQ(Iterator(StyleLibraryReferences(document_of("<style_library/>")).cursor()), Iterator());
}

TEST(StyleLibraryCursorTest, SectionsAndElements)
{
    const auto document = document_of(
        "<style_library><symbols><area name=\"a\"/>text<!-- c --><line name=\"l\"><x/>tail</line>"
        "<poi name=\"p\" empty=\"\">body</poi></symbols><symbols><dup/></symbols></style_library>");
    const auto cursor = StyleLibraryElements(document, document->section("symbols")).cursor();
    ASSERT_TRUE(cursor->is_valid());
    const ElementPtr first = cursor->current();
    EXPECT_EQ(cursor->current().get(), first.get()); // one wrapper per position
    const auto clone = cursor->clone();
    EXPECT_TRUE(cursor->equals(clone.get()));
    clone->next();
    EXPECT_FALSE(cursor->equals(clone.get()));
    EXPECT_EQ(cursor->current()->name(), "area");
    EXPECT_FALSE(cursor->equals(nullptr));

    EXPECT_EQ(names_of(cursor), (std::vector<std::string>{"area:a", "line:l", "poi:p"}));
    EXPECT_FALSE(cursor->current()); // past the end: an empty element, no crash
    EXPECT_FALSE(cursor->equals(clone->clone().get()));
    while (clone->next()) {
    }
    EXPECT_TRUE(cursor->equals(clone.get())); // both past the end

    const auto again = StyleLibraryElements(document, document->section("symbols")).cursor();
    again->next();
    const ElementPtr line = again->current();
    EXPECT_TRUE(line->has_children());
    EXPECT_EQ(line->text(), ""); // first child is an element
    EXPECT_EQ(names_of(line->children()), (std::vector<std::string>{"x:"}));
    again->next();
    EXPECT_EQ(again->current()->text(), "body");
    EXPECT_EQ(again->current()->attribute("empty"), "");
    EXPECT_EQ(again->current()->attribute("missing"), "");
    EXPECT_FALSE(again->current()->has_children());

    EXPECT_FALSE(StyleLibraryElements(document, document->section("media")).cursor()->is_valid());
}

// Every attribute reads the same whether it lies among the first ones, which an element keeps
// at hand, or after them: names that share a first character or a prefix, entities, empty values.
TEST(StyleLibraryCursorTest, EveryAttributeOfALongListReads)
{
    std::string element = "<line";
    for (int i = 0; i < 12; ++i)
        element += " w" + std::to_string(i) + "=\"" + std::to_string(100 + i) + "\"";
    element += " w=\"short\" wide=\"a&amp;b\" e=\"\"/>";
    const auto document = document_of("<style_library><symbols>" + element + "</symbols></style_library>");
    const ElementPtr line = StyleLibraryElements(document, document->section("symbols")).cursor()->current();
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(line->attribute("w" + std::to_string(i)), std::to_string(100 + i)) << i;
    EXPECT_EQ(line->attribute("w"), "short");
    EXPECT_EQ(line->attribute("wide"), "a&b");
    EXPECT_EQ(line->attribute("e"), "");
    for (const char* absent : {"w12", "w1x", "", "x", "wid"})
        EXPECT_EQ(line->attribute(absent), "") << absent;
    // An element with few attributes keeps them all.
    const auto few = document_of("<style_library><symbols><area name=\"n\" color=\"c\"/></symbols></style_library>");
    const ElementPtr area = StyleLibraryElements(few, few->section("symbols")).cursor()->current();
    EXPECT_EQ(area->attribute("color"), "c");
    EXPECT_EQ(area->attribute("colo"), "");
    EXPECT_EQ(area->attribute("name"), "n");
}

TEST(StyleLibraryFileTest, ConstructionChecksOnlyPresenceAndSize)
{
    EXPECT_EQ(message_of([] { create_style_library_file(nullptr); }), "Invalid style library file: <null>");
    EXPECT_EQ(message_of([] { file_of(""); }), "Invalid style library file: 2d.style. Is empty");
    const auto blank = file_of("  \n ");
    EXPECT_EQ(message_of([&] {
                  blank->references();
              }).rfind("Invalid style library file: 2d.style. XML Parse Error: ", 0),
              0u);
}

TEST(StyleLibraryFileTest, HeaderIsReadFromTheHeadAlone)
{
    const std::string head = "<style_library><header><name>Day</name></header>";
    const auto broken = file_of(head + "<symbols><a></style_library>");
    EXPECT_EQ(broken->header()->display_name(), L"Day");
    EXPECT_EQ(message_of([&] {
                  broken->elements("symbols");
              }).rfind("Invalid style library file: 2d.style. XML Parse Error: ", 0),
              0u);

    const auto headless = file_of("<style_library><symbols><a/></symbols></style_library>");
    EXPECT_EQ(message_of([&] { headless->header(); }), "Invalid style library file: 2d.style");
    EXPECT_TRUE(headless->elements("symbols")->cursor()->is_valid());
    EXPECT_FALSE(headless->references()->cursor()->is_valid());

    const auto wrapped = file_of("<other><header></header></other>");
    EXPECT_EQ(
        message_of([&] { wrapped->header(); }).rfind("Invalid style library file: 2d.style. XML Parse Error: ", 0), 0u);
    EXPECT_EQ(message_of([&] { wrapped->elements("x"); }), "Invalid style library file: 2d.style. Root tag not found");

    const auto commented = file_of("<style_library><!-- </header> --><header><name>N</name></header></style_library>");
    commented->elements("symbols");
    EXPECT_EQ(commented->header()->display_name(), L"N"); // parsed whole by then
    EXPECT_THROW(file_of("<style_library><!-- </header> --><header><name>N</name></header></style_library>")->header(),
                 InvalidStyleLibraryFileException);

    const auto noHeader = file_of("<style_library><x/></style_library>");
    noHeader->elements("x");
    EXPECT_EQ(message_of([&] { noHeader->header(); }),
              "Invalid style library file: 2d.style. <header> section is required");
}

TEST(StyleLibraryFileTest, PartsAreCachedAndOutliveTheFile)
{
    auto file = file_of(StyleText().section("symbols", "<a name=\"1\"/><b name=\"2\"/>").str());
    const auto symbols = file->elements("symbols");
    EXPECT_EQ(file->elements("symbols"), symbols);
    const auto absent = file->elements("media");
    EXPECT_EQ(file->elements("media"), absent);
    EXPECT_FALSE(absent->cursor()->is_valid());
    EXPECT_EQ(file->header(), file->header());
    EXPECT_EQ(file->references(), file->references());
    file.reset();
    const auto cursor = symbols->cursor();
    EXPECT_EQ(names_of(cursor), (std::vector<std::string>{"a:1", "b:2"}));
}

} // namespace

namespace {

// A file that claims more bytes than its reads deliver.
class ShortFile : public Map::IO::IFile
{
public:
    explicit ShortFile(std::string text) : text_(std::move(text)) {}
    std::string name() const override { return "short.style"; }
    std::uint32_t size() const override { return std::uint32_t(text_.size() + 100); }
    std::uint32_t read(void* buffer, std::uint32_t count) override
    {
        const auto n = std::min<std::uint32_t>(count, std::uint32_t(text_.size()));
        std::memcpy(buffer, text_.data(), n);
        return n;
    }
    std::uint32_t seek(std::int32_t, int) override { return 0; }
    std::uint32_t tell() const override { return 0; }
    std::uint64_t folder_id() const override { return 0; }

private:
    std::string text_;
};

TEST(StyleLibraryFileTest, ShortReadsParseWhatArrived)
{
    const auto whole = create_style_library_file(
        boost::make_shared<ShortFile>("<style_library><symbols><a/></symbols></style_library>"));
    EXPECT_TRUE(whole->elements("symbols")->cursor()->is_valid());
    const auto cut = create_style_library_file(boost::make_shared<ShortFile>("<style_library><symbols>"));
    EXPECT_THROW(cut->elements("symbols"), InvalidStyleLibraryFileException);
}

} // namespace
