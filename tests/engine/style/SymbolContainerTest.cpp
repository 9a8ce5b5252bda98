#include "engine/style/CSymbolContainer.h"
#include "engine/style/SymbolFactory.h"
#include "engine/symbols/SymbolKinds.h"
#include "tests/engine/style/support/FakeImages.h"
#include "tests/engine/style/support/StyleWriter.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using StyleTest::FakeImages;
using StyleTest::image_text;
using StyleTest::StyleText;

// A style of two libraries with every section, and its media.
std::map<std::string, std::string> demo_style()
{
    const std::string common =
        StyleText()
            .section("attributes_sets", "<attributes_set name=\"roads\" color=\"@road\" width_screen_lmu=\"3\"/>")
            .section("consts", "<const name=\"road\" value=\"#FFAA00\"/><const name=\"w\" value=\"2\"/>")
            .section("symbols", "<line name=\"shared\" color=\"#FF000001\"/><line name=\"from_common\" color=\"#FF000000\"/>")
            .str();
    const std::string root =
        StyleText()
            .include("common.style")
            .section("dynamics", "<animations name=\"blink\"><animation type=\"first_appear\"/></animations>"
                                 "<labeling name=\"lab\" margin_top=\"1\"/>")
            .section("media",
                     "<raster name=\"pin\" file=\"pin.png\" hotspot=\"0.5 1\"/>"
                     "<raster_set name=\"pins\"><raster_ref name=\"pin\"/><raster file=\"big.png\" hotspot=\"0 0\"/>"
                     "</raster_set><font name=\"main\" file=\"main.xml\"/><texture name=\"grass\" file=\"grass.png\"/>"
                     "<font name=\"Главная\" file=\"main.xml\"/>")
            .section("symbols",
                     "<wide_line name=\"road\" attributes_ref=\"roads\" color=\"\" width_map_cm=\"@w\" "
                     "border_color=\"#80FFFFFF\" border_width_map_cm=\"1\"/>"
                     "<line name=\"shared\" color=\"#FF000002\"/>"
                     "<pseudo_bold_line name=\"pb\" color=\"@road\" width_screen_lmu=\"1\"/>"
                     "<pseudo_bold_line_real_time name=\"pbr\" color=\"@road\" width_screen_lmu=\"1\"/>"
                     "<traffic_morph_data name=\"morph\" time=\"1\" delay_coeff=\"1\" morph_coeff=\"1\"/><Line name=\"capital\"/><const name=\"notsymbol\"/>"
                     "<line name=\"main\" color=\"#FF000000\"/><line name=\"Улица\" color=\"#FF000000\"/>")
            .str();
    return {{"2d.style", root},
            {"common.style", common},
            {"pin.png", image_text(8, 8)},
            {"big.png", image_text(16, 16)},
            {"main.xml", "<font/>"},
            {"main.png", image_text(4, 4)},
            {"grass.png", image_text(2, 2)}};
}

void check_demo(const tme::CSymbolContainer& container)
{
    const auto road = container.get_symbol(L"road");
    ASSERT_TRUE(road);
    const auto* wide = dynamic_cast<tme::LineWithWidthSymbol*>(road.get());
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->colors.data[0], 0xFFFFAA00u); // inherited, then the constant
    const auto shared = boost::dynamic_pointer_cast<tme::LineSymbol>(container.get_symbol(L"shared"));
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->colors.data[0], 0xFF000001u); // included first
    EXPECT_TRUE(container.get_symbol(L"from_common"));
    EXPECT_TRUE(container.get_symbol(L"pb")->isHeavy());
    EXPECT_FALSE(container.get_symbol(L"pbr")->isHeavy());
    EXPECT_NE(dynamic_cast<tme::TrafficData*>(container.get_symbol(L"morph").get()), nullptr);
    EXPECT_FALSE(container.get_symbol(L"capital"));
    EXPECT_FALSE(container.get_symbol(L"notsymbol"));
    EXPECT_TRUE(container.get_symbol(L"\x0423\x043B\x0438\x0446\x0430"));
    // A symbol and a font of one name live apart.
    EXPECT_TRUE(container.get_symbol(L"main"));
    EXPECT_NE(container.get_font(L"main"), nullptr);
    EXPECT_EQ(container.get_font(L"main"), container.get_font(L"main"));
    EXPECT_NE(container.get_font(L"\x0413\x043B\x0430\x0432\x043D\x0430\x044F"), nullptr);
    EXPECT_EQ(container.get_font(L"none"), nullptr);
    const auto a = container.get_default_symbol(), b = container.get_default_symbol();
    EXPECT_NE(a, b);
    EXPECT_NE(dynamic_cast<tme::InvisibleSymbol*>(a.get()), nullptr);
}

TEST(SymbolContainerTest, LoadsTheSameStyleFromADiskFolderAndADataBlock)
{
    const auto parts = demo_style();
    StyleTest::DiskStyle disk;
    for (const auto& part : parts)
        disk.write(part.first, part.second);
    FakeImages images;
    check_demo(tme::CSymbolContainer(nullptr, images.manager.get(), disk.folder(), {}, L"2d.style"));
    FakeImages blockImages;
    check_demo(
        tme::CSymbolContainer(nullptr, blockImages.manager.get(), StyleTest::block_folder(parts), {}, L"2d.style"));
}

TEST(SymbolContainerTest, MissingStyleGivesAnEmptyContainer)
{
    FakeImages images;
    const auto folder = StyleTest::block_folder(demo_style());
    for (const auto& container : {tme::CSymbolContainer(nullptr, images.manager.get(), folder, {}, L"3d.style"),
                                  tme::CSymbolContainer(nullptr, images.manager.get(), nullptr, {}, L"2d.style")}) {
        EXPECT_FALSE(container.get_symbol(L"road"));
        EXPECT_EQ(container.get_font(L"main"), nullptr);
        EXPECT_TRUE(container.get_default_symbol());
    }
    EXPECT_FALSE(tme::is_style_library_available(StyleTest::block_folder({{"e.style", ""}}), L"e.style"));
    EXPECT_TRUE(tme::is_style_library_available(StyleTest::block_folder({{"x.style", "junk"}}), L"x.style"));
}

// Names are looked up in their wide form, whatever order the declarations came in; a name that
// reads like another once decoded (a leading byte-order mark is dropped) loses to the other.
TEST(SymbolContainerTest, FindsNamesDeclaredOutOfOrder)
{
    FakeImages images;
    const std::string symbols = "<line name=\"zeta\" color=\"#FF000003\"/>"
                                "<line name=\"\xEF\xBB\xBF" "alpha\" color=\"#FF000002\"/>"
                                "<line name=\"alpha\" color=\"#FF000001\"/><line name=\"mid\" color=\"#FF000004\"/>";
    const tme::CSymbolContainer container(
        nullptr, images.manager.get(), StyleTest::block_folder({{"2d.style", StyleText().section("symbols", symbols).str()}}),
        {}, L"2d.style");
    const struct
    {
        const wchar_t* name;
        std::uint32_t colour;
    } cases[] = {{L"alpha", 0xFF000001u}, {L"mid", 0xFF000004u}, {L"zeta", 0xFF000003u}};
    for (const auto& c : cases) {
        const auto line = boost::dynamic_pointer_cast<tme::LineSymbol>(container.get_symbol(c.name));
        ASSERT_TRUE(line) << c.colour;
        EXPECT_EQ(line->colors.data[0], c.colour);
    }
    EXPECT_FALSE(container.get_symbol(L"beta"));
    EXPECT_FALSE(container.get_symbol(L""));
}

std::string load_failure(std::map<std::string, std::string> parts)
{
    FakeImages images;
    try {
        tme::CSymbolContainer(nullptr, images.manager.get(), StyleTest::block_folder(parts), {}, L"2d.style");
    } catch (const std::exception& e) {
        return e.what();
    }
    return "<none>";
}

TEST(SymbolContainerTest, HardFailuresAbortTheLoad)
{
    EXPECT_EQ(load_failure(
                  {{"2d.style", StyleText().section("media", "<texture name=\"t\" file=\"gone.png\"/>").str()}}),
              "File not found: gone.png");
    EXPECT_EQ(load_failure({{"2d.style", "<style_library><broken></style_library>"}})
                  .rfind("Invalid style library file: 2d.style. XML Parse Error: ", 0),
              0u);
    EXPECT_EQ(load_failure(
                  {{"2d.style", StyleText()
                                    .section("attributes_sets", "<attributes_set name=\"a\" attributes_ref=\"b\"/>"
                                                                "<attributes_set name=\"b\" attributes_ref=\"a\"/>")
                                    .str()}}),
              "a");
    EXPECT_EQ(load_failure({{"2d.style", StyleText().section("media", "<raster_set name=\"e\"/>").str()}}), "");
}

TEST(SymbolFactoryTest, KindsAndUnknownTags)
{
    const tme::SymbolFactory factory(nullptr, {}, {}, {}, {}, {}, {}, {}, {});
    EXPECT_TRUE(factory.is_supported("pseudo_bold_point_real_time"));
    EXPECT_FALSE(factory.is_supported("Line"));
    EXPECT_FALSE(factory.is_supported("const"));
    const std::string text = "<style_library><s><const name=\"c\"/><invisible name=\"l\" attributes_ref=\"@x\"/></s>"
                             "</style_library>";
    const auto document = boost::make_shared<const MapSymbol::IO::StyleLibraryDocument>(text.data(), text.size());
    const auto cursor = MapSymbol::IO::StyleLibraryElements(document, document->section("s")).cursor();
    struct NoSymbols : tme::SymbolResolver
    {
        tme::SymbolPtr resolve(const std::string& name) override
        {
            throw MapSymbol::UnresolvedItemReferenceException(name);
        }
    } resolver;
    try {
        factory.create(cursor->current(), resolver);
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Tried to construct unknown item type on the factory");
    }
    cursor->next();
    // "@x" names neither a set nor a constant: the element is built as it stands.
    const auto invisible = factory.create(cursor->current(), resolver);
    ASSERT_TRUE(invisible);
    EXPECT_EQ(invisible->getSymbolClass(), tme::tmrender::Invisible);
}

} // namespace
