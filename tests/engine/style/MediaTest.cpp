#include "engine/style/Base64.h"
#include "engine/style/FontInstance.h"
#include "engine/style/RasterItems.h"
#include "tests/engine/style/support/FakeImages.h"
#include "tests/engine/style/support/StyleWriter.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <functional>
#include <thread>

namespace {

using StyleTest::message_of;

using namespace MapSymbol;
using StyleTest::DiskStyle;
using StyleTest::FakeImages;
using StyleTest::image_text;

IO::ElementPtr element_of(const std::string& xml)
{
    const std::string text = "<style_library><s>" + xml + "</s></style_library>";
    const auto document = boost::make_shared<const IO::StyleLibraryDocument>(text.data(), text.size());
    const auto cursor = IO::StyleLibraryElements(document, document->section("s")).cursor();
    return cursor->current();
}

TEST(Base64Test, DecodesGroupsAndStopsAtPadsOrTheEnd)
{
    const struct
    {
        const char* text;
        std::string bytes;
    } cases[] = {{"QUJD", "ABC"},    {"QUI=", "AB"},   {"QQ==", "A"},          {"QQ", ""},
                 {"QU JD\n", "ABC"}, {"", ""},         {"QUJDQUJD", "ABCABC"}, {"=QUJD", ""},
                 {"Q=UJD", ""},      {"QQ=junk", "A"}, {"QUJD\x01\xff", "ABC"}};
    for (const auto& c : cases) {
        const std::vector<char> got = base64_decode(c.text);
        EXPECT_EQ(std::string(got.begin(), got.end()), c.bytes) << c.text;
    }
}

TEST(MemoryFileTest, EmptyAndSmallFilesSeekByTheCommonRules)
{
    const auto empty = Map::IO::create_memory_file({});
    char byte;
    EXPECT_EQ(empty->size(), 0u);
    EXPECT_EQ(empty->read(&byte, 1), 0u);
    empty->seek(0, 0);
    EXPECT_EQ(empty->tell(), 0u);
    empty->seek(0, 2);
    EXPECT_EQ(empty->tell(), 0u);
    EXPECT_EQ(empty->name(), "");
    const auto three = Map::IO::create_memory_file({'a', 'b', 'c'});
    EXPECT_EQ(three->seek(-1, 2), 0u);
    EXPECT_EQ(three->tell(), 2u);
}

TEST(HotspotTest, ReadsTwoFractionsInsideTheImage)
{
    const struct
    {
        const char* value;
        double x, y;
    } good[] = {{"0 0", 0, 0}, {"1 1", 1, 1}, {"0.5 0.5", 0.5, 0.5}, {"0.5\t1", 0.5, 1}, {"0.5 0.5 word", 0.5, 0.5}};
    for (const auto& c : good) {
        const auto hotspot = parse_hotspot(*element_of(std::string("<raster hotspot=\"") + c.value + "\"/>"));
        EXPECT_EQ(hotspot, std::make_pair(c.x, c.y)) << c.value;
    }
    const struct
    {
        const char* value;
        const char* message;
    } bad[] = {{"0.5", "Hotspot has value '0.5' that has invalid formatting."},
               {"0.5,0.5", "Hotspot has value '0.5,0.5' that has invalid formatting."},
               {"a b", "Hotspot has value 'a b' that has invalid formatting."},
               {" 0.5 0.5", "Hotspot has value ' 0.5 0.5' that has invalid formatting."},
               {"1.01 0", "Raster hotspot point '1.01 0' is out of image."},
               {"0.5 -0.25", "Raster hotspot point '0.5 -0.25' is out of image."},
               {"0.5-0.25", "Raster hotspot point '0.5-0.25' is out of image."},
               {"", "Empty raster hotspot"}};
    for (const auto& c : bad)
        EXPECT_EQ(message_of([&] { parse_hotspot(*element_of(std::string("<raster hotspot=\"") + c.value + "\"/>")); }),
                  c.message)
            << c.value;
    EXPECT_THROW(parse_hotspot(*element_of("<raster/>")), WrongRasterHotspotException);
    EXPECT_THROW(parse_hotspot(*element_of("<raster hotspot=\"x y\"/>")), WrongValueFormatException);
}

struct AtlasStyle
{
    AtlasStyle(const std::string& index, bool withImage = true)
    {
        if (withImage)
            style.write("images_atlas.png", image_text(4, 4, 9));
        if (!index.empty())
            style.write("images_atlas.txt", index);
        style.write("own.png", image_text(3, 3, 5));
    }
    DiskStyle style;
    FakeImages images;
};

TEST(RasterAtlasTest, RegistersWholeEntriesOfTheIndex)
{
    AtlasStyle a("one 0 0 2 2\none 2 2 1 1\ntwo 1 1 2 3\nwide 3 3 4 4\nzero 0 0 0 2\nneg 0 0 2 -1\n"
                 "huge 0 0 99999 1\nbroken 1 x 1 1\nafter 0 0 1 1\n");
    const tme::RasterAtlas atlas(a.style.folder(), *a.images.manager);
    for (const char* in : {"one.png", "two.png", "wide.png"})
        EXPECT_TRUE(atlas.contains(in)) << in;
    for (const char* out : {"one", "ONE.PNG", "zero.png", "neg.png", "huge.png", "broken.png", "after.png"})
        EXPECT_FALSE(atlas.contains(out)) << out;

    const auto first = atlas.extract("one.png", 0.5, 0.25);
    EXPECT_EQ(first->hotspot().x, 0.5f);
    EXPECT_EQ(first->hotspot().y, 0.25f);
    EXPECT_EQ(first->width(), 2u); // the first entry of a name wins
    const auto second = atlas.extract("one.png", 0, 0);
    EXPECT_NE(first->surface().get(), second->surface().get());

    // A region leaving the image keeps its size; what lies outside is zero.
    const auto wide = atlas.extract("wide.png", 0, 0)->surface();
    ASSERT_EQ(wide->getSize().x, 4);
    ASSERT_EQ(wide->getSize().y, 4);
    const auto* pixels = static_cast<const unsigned char*>(wide->lock());
    EXPECT_EQ(pixels[0], 9);
    EXPECT_EQ(pixels[4], 0);
    EXPECT_EQ(pixels[4 * 4 * 4 - 1], 0);
}

TEST(RasterAtlasTest, IncompleteOrUndecodableAtlasIsEmpty)
{
    AtlasStyle noIndex("");
    const tme::RasterAtlas a(noIndex.style.folder(), *noIndex.images.manager);
    EXPECT_EQ(noIndex.images.loader->loads, 0); // the image is not decoded without its index
    AtlasStyle noImage("one 0 0 1 1", false);
    EXPECT_FALSE(tme::RasterAtlas(noImage.style.folder(), *noImage.images.manager).contains("one.png"));
    AtlasStyle badImage("one 0 0 1 1");
    badImage.style.write("images_atlas.png", "not an image");
    EXPECT_FALSE(tme::RasterAtlas(badImage.style.folder(), *badImage.images.manager).contains("one.png"));
}

// Resolves the rasters of a media section the way the container does.
std::map<std::string, InternalRasterWrapper> load_rasters(AtlasStyle& a, const std::string& media)
{
    const tme::RasterAtlas atlas(a.style.folder(), *a.images.manager);
    InternalRasterFactory factory(*a.images.manager, a.style.folder(), atlas);
    const std::string text = "<style_library><media>" + media + "</media></style_library>";
    const auto document = boost::make_shared<const IO::StyleLibraryDocument>(text.data(), text.size());
    std::map<std::string, InternalRasterWrapper> items;
    DefaultSymbolsStrategy<InternalRasterWrapper>::load_items(
        IO::StyleLibraryElements(document, document->section("media")).cursor(), factory, items);
    return items;
}

std::vector<unsigned> widths(const InternalRasterWrapper& rasters)
{
    std::vector<unsigned> result;
    for (const auto& proxy : rasters)
        result.push_back(proxy->width());
    return result;
}

TEST(RasterItemsTest, SourcesSetsReferencesAndFallbacks)
{
    AtlasStyle a("one 0 0 2 2\n");
    a.style.write("b.png", image_text(5, 1)).write("c.png", image_text(6, 1));
    const std::string inline64 = "SU1HIDcgMSAx"; // "IMG 7 1 1"
    const auto items = load_rasters(
        a,
        "<raster name=\"atlas\" file=\"one.png\" hotspot=\"0 0\"/>"
        "<raster name=\"file\" file=\"own.png\" hotspot=\"1 1\"/>"
        "<raster name=\"inline\" hotspot=\"0 0\">" +
            inline64 +
            "</raster>"
            "<raster name=\"both\" file=\"own.png\" hotspot=\"0 0\">" +
            inline64 +
            "</raster>"
            "<raster_set name=\"bc\"><raster file=\"b.png\" hotspot=\"0 0\"/><raster file=\"c.png\" hotspot=\"0 0\"/>"
            "</raster_set>"
            "<raster_set name=\"abc\"><raster_ref name=\"atlas\"/><other/><raster_ref name=\"bc\"/></raster_set>"
            "<raster name=\"soft\" hotspot=\"a b\" file=\"own.png\"/><raster name=\"soft\" file=\"b.png\" hotspot=\"0 0\"/>"
            "<raster_set name=\"dangling\"><raster_ref name=\"nothing\"/></raster_set>"
            "<raster_set name=\"empty\"><other/></raster_set>");
    EXPECT_EQ(widths(items.at("atlas")), (std::vector<unsigned>{2}));
    EXPECT_EQ(widths(items.at("file")), (std::vector<unsigned>{3}));
    EXPECT_EQ(widths(items.at("inline")), (std::vector<unsigned>{7}));
    EXPECT_EQ(widths(items.at("both")), (std::vector<unsigned>{3}));
    EXPECT_EQ(widths(items.at("abc")), (std::vector<unsigned>{2, 5, 6}));
    EXPECT_EQ(items.at("abc")[1], items.at("bc")[0]); // references share the proxies built once
    EXPECT_EQ(widths(items.at("soft")), (std::vector<unsigned>{5}));
    EXPECT_EQ(items.count("dangling"), 0u);
    EXPECT_TRUE(items.at("empty").empty());
    EXPECT_THROW(wrap_rasters(items.at("empty")), EmptyRasterSetException);
}

TEST(RasterItemsTest, HardFailuresStopTheMediaLoad)
{
    const struct
    {
        std::string media;
        std::string message;
    } cases[] = {
        {"<raster name=\"r\" file=\"own.png\"/><raster name=\"r\" file=\"own.png\" hotspot=\"0 0\"/>",
         "Empty raster hotspot"},
        {"<raster name=\"r\" file=\"nowhere.png\" hotspot=\"x\"/>", "File not found: nowhere.png"},
        {"<raster name=\"r\" file=\"one.png\" hotspot=\"x\"/>", "Hotspot has value 'x' that has invalid formatting."},
        {"<raster_ref name=\"r\"/><raster name=\"r\" file=\"own.png\" hotspot=\"0 0\"/>", "r"},
    };
    for (const auto& c : cases) {
        AtlasStyle a("one 0 0 2 2\n");
        if (c.message.rfind("Hotspot", 0) == 0) {
            // Only declaration of the name: a soft failure leaves the name out instead.
            EXPECT_EQ(load_rasters(a, c.media).count("r"), 0u);
            continue;
        }
        EXPECT_EQ(message_of([&] { load_rasters(a, c.media); }), c.message) << c.media;
    }
}

TEST(RasterItemsTest, SetsNestedBeyondTheBoundFailInsteadOfExhaustingTheStack)
{
    AtlasStyle a("");
    std::string nested = "<raster file=\"own.png\" hotspot=\"0 0\"/>";
    for (int i = 0; i < 200; ++i)
        nested = "<raster_set>" + nested + "</raster_set>";
    EXPECT_THROW(load_rasters(a, "<raster_set name=\"deep\">" + nested + "</raster_set>"), std::runtime_error);
}

TEST(RasterWrapperTest, SelectionByWidth)
{
    FakeImages images;
    auto proxy = [&](unsigned width) {
        return boost::make_shared<tme::SurfaceProxy>(
            tme::TInterface<tme::tmrender::ISurface>(new tme::tmrender::CSysMemSurface(1, {int(width), 1}, 0u)), 0.0f, 0.0f);
    };
    const auto w16 = proxy(16), w24 = proxy(24), w24b = proxy(24), w32 = proxy(32);
    const auto set = wrap_rasters({w16, w24, w32, w24b});
    EXPECT_EQ(set->rasters().size(), 4u);
    const struct
    {
        unsigned width;
        int strategy;
        boost::shared_ptr<tme::SurfaceProxy> chosen;
    } cases[] = {{20, at_least, w24b}, {20, at_most, w16},  {100, at_most, w32}, {24, exact, w24b},  {20, nearest, w16},
                 {21, nearest, w24b},  {100, nearest, w32}, {1, nearest, w16},   {16, at_least, w16}};
    for (const auto& c : cases)
        EXPECT_EQ(set->select_raster(c.width, c.strategy), c.chosen) << c.width << " " << c.strategy;
    EXPECT_THROW(set->select_raster(33, at_least), RasterItemNotFoundException);
    EXPECT_THROW(set->select_raster(15, at_most), RasterItemNotFoundException);
    EXPECT_THROW(set->select_raster(25, exact), RasterItemNotFoundException);
    EXPECT_THROW(set->select_raster(20, 4), UnknownRasterSelectionStrategyException);
    EXPECT_EQ(set->rasters().size(), 4u); // selection does not empty the list

    const auto one = wrap_rasters({w16});
    EXPECT_EQ(one->select_raster(999, 7), w16);

    // Rasters without a surface have no width: they are never chosen, and a set of only such
    // rasters finds nothing instead of reading past its index.
    const auto blank = boost::make_shared<tme::SurfaceProxy>(tme::TInterface<tme::tmrender::ISurface>(), 0.0f, 0.0f);
    EXPECT_EQ(wrap_rasters({blank, w24})->select_raster(0, at_least), w24);
    const auto blanks = wrap_rasters({blank, blank});
    for (int strategy = at_least; strategy <= nearest; ++strategy)
        EXPECT_THROW(blanks->select_raster(10, strategy), RasterItemNotFoundException);
}

TEST(FontsTest, TexturesAreFoundByBaseName)
{
    const struct
    {
        const char* file;
        std::vector<const char*> present;
        const char* texture;
    } cases[] = {{"font.xml", {"font.png"}, "font.png"},
                 {"font.xml", {"font.png", "font.tga"}, "font.tga"},
                 {"font", {"font.png"}, "font.png"},
                 {".xml", {".tga"}, ".tga"},
                 {"a.b.xml", {"a.b.png"}, "a.b.png"}};
    for (const auto& c : cases) {
        DiskStyle style;
        FakeImages images;
        style.write(c.file, "<font/>");
        for (const char* name : c.present)
            style.write(name, image_text(1, 1));
        const auto font = tme::FontCreator(*images.manager, style.folder())
                              .create(element_of(std::string("<font name=\"f\" file=\"") + c.file + "\"/>"));
        EXPECT_TRUE(font->isTextureFont());
        ASSERT_EQ(images.loader->names.size(), 1u) << c.file;
        const std::string seen = images.loader->names[0];
        EXPECT_EQ(seen.substr(seen.size() - std::strlen(c.texture)), c.texture) << c.file;
    }
}

TEST(FontsTest, GlfFontsMissingFilesAndLazyFont)
{
    DiskStyle style;
    FakeImages images;
    style.write("f.GLF", "glf").write("g.xml", "<font/>").write("g.tga", image_text(2, 2));
    const tme::FontCreator creator(*images.manager, style.folder());
    for (const char* glf : {"f.GLF"}) {
        const auto font = creator.create(element_of(std::string("<font file=\"") + glf + "\"/>"));
        EXPECT_FALSE(font->isTextureFont());
        EXPECT_FALSE(font->font()); // a GLF font has no texture font to make
    }
    EXPECT_EQ(images.loader->loads, 0);
    EXPECT_EQ(message_of([&] { creator.create(element_of("<font file=\"none.xml\"/>")); }), "File not found: none");
    style.write("only.tga", image_text(1, 1));
    EXPECT_EQ(message_of([&] { creator.create(element_of("<font file=\"only.xml\"/>")); }), "File not found: only.xml");

    const auto font = creator.create(element_of("<font file=\"g.xml\"/>"));
    // Many threads asking at once get one font object, made once.
    std::vector<boost::shared_ptr<tme::tmrender::IFont>> got(8);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < got.size(); ++i)
        threads.emplace_back([&, i] { got[i] = font->font(); });
    for (auto& t : threads)
        t.join();
    ASSERT_TRUE(got[0]);
    for (const auto& f : got)
        EXPECT_EQ(f, got[0]);
    const auto* texture = dynamic_cast<tme::tmrender::CTextureFont*>(got[0].get());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getImage()->getFormat(), 8u);
}

} // namespace
