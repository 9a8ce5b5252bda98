#include "MapDataFixture.h"

#include "engine/data/ReferencesSection.h"

#include <gtest/gtest.h>

using namespace map_data_test;
using tme::tmrender::ReferencesSection;

namespace {

ReferencesSection make(const std::string& text, int major)
{
    return ReferencesSection(text_bytes(text), Version(major));
}

std::vector<std::uint32_t> split_positions(const ReferencesSection& section)
{
    std::vector<std::uint32_t> positions;
    for (std::uint32_t i = 0; i < section.sublayerCount(); ++i)
        positions.push_back(section.splitPositionOf(i));
    return positions;
}

} // namespace

TEST(ReferencesSection, ProjectFormWorkedExample)
{
    const auto section = make("<references><project><layers>"
                              "<layer name=\"pois\" type=\"point\"><sublayer_groups><sublayer_group/><sublayer_group/>"
                              "</sublayer_groups></layer>"
                              "<layer name=\"houses\" type=\"area\" with_original=\"1\"><sublayer_groups>"
                              "<sublayer_group/><sublayer_group/><sublayer_group/></sublayer_groups></layer>"
                              "</layers></project></references>",
                              1);
    ASSERT_EQ(section.sublayerCount(), 5u);
    ASSERT_EQ(section.layerCount(), 2u);
    const wchar_t* names[] = {L"0", L"1", L"2", L"3", L"4"};
    for (std::uint32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(section.sublayerAt(i).name, names[i]);
        EXPECT_EQ(section.sublayerAt(i).index, i);
        EXPECT_EQ(section.sublayerType(i), i < 2 ? 0u : 3u);
        const auto& info = section.sublayerAt(i);
        EXPECT_EQ(section.layerAt(info.layer).sublayers[i < 2 ? i : i - 2], info);
    }
    EXPECT_EQ(section.splitSublayerCount(), 3u);
    EXPECT_EQ(section.splitSublayerAt(0), 2u);
    EXPECT_EQ(split_positions(section), (std::vector<std::uint32_t>{0xFFFFFFFF, 0xFFFFFFFF, 0, 1, 2}));
    // Names are sublayer indexes, found only within their own layer.
    EXPECT_TRUE(section.findSublayer(1, L"3") == boost::optional<std::uint32_t>(3));
    EXPECT_FALSE(section.findSublayer(0, L"3"));
}

TEST(ReferencesSection, PlainFormFlagsAndLookups)
{
    const auto section = make("<references><layers>"
                              "<layer name=\"roads\" with_original=\"true\"><sublayers>"
                              "<sublayer name=\"main\" type=\"line_with_level\"/>"
                              "<sublayer name=\"main\" type=\"area_with_level\" split=\"false\"/>"
                              "</sublayers></layer>"
                              "<layer name=\"roads\" with_original=\"yes\"><sublayers>"
                              "<sublayer name=\"x\" type=\"poi_with_text\"/></sublayers></layer>"
                              "<layer name=\"\u00e4\"><sublayers/></layer>"
                              "</layers></references>",
                              2);
    ASSERT_EQ(section.sublayerCount(), 3u);
    EXPECT_EQ(section.sublayerType(0), 2u);
    EXPECT_EQ(section.sublayerType(1), 4u);
    EXPECT_EQ(section.sublayerType(2), 11u);
    EXPECT_TRUE(section.layerAt(0).with_original);
    EXPECT_FALSE(section.layerAt(1).with_original); // "yes" is not true
    EXPECT_EQ(split_positions(section), (std::vector<std::uint32_t>{0, 0xFFFFFFFF, 0xFFFFFFFF}));
    EXPECT_TRUE(section.findLayer(L"roads") == boost::optional<std::uint32_t>(0));
    EXPECT_TRUE(section.findLayer(L"\u00e4") == boost::optional<std::uint32_t>(2));
    EXPECT_FALSE(section.findLayer(L"road"));
    EXPECT_TRUE(section.findSublayer(0, L"main") == boost::optional<std::uint32_t>(0));
    EXPECT_FALSE(section.findSublayer(2, L"main"));

    // Text after the first zero byte is not parsed.
    bytes withJunk = text_bytes("<references><layers/></references>");
    withJunk.insert(withJunk.end(), {'<', 'j', 0});
    const ReferencesSection empty(withJunk, Version(2));
    EXPECT_EQ(empty.layerCount(), 0u);
    EXPECT_EQ(empty.sublayerCount(), 0u);
}

TEST(ReferencesSection, RefusesBadText)
{
    const struct
    {
        bytes text;
        int major;
        const char* message;
    } cases[] = {
        {bytes{}, 2, "References section content must be null-terminated"},
        {bytes{'<', 'a', 0, '>'}, 2, "References section content must be null-terminated"},
        {bytes{0}, 2, "References section xml parsing failed"},
        {text_bytes("<references><layers>"), 2, "References section xml parsing failed"},
        {text_bytes("<other/>"), 2, "No root element is found in references section"},
        {text_bytes("<references><layers><layer name=\"a\"><sublayers><sublayer name=\"b\" type=\"Area\"/>"
                    "</sublayers></layer></layers></references>"),
         2, "Unknown geometry type"},
        {text_bytes("<references><project><layers><layer name=\"a\" type=\"pointy\"/></layers></project></references>"),
         1, "Unknown geometry type"},
    };
    for (const auto& c : cases) {
        try {
            ReferencesSection section(c.text, Version(c.major));
            ADD_FAILURE() << "accepted; expected " << c.message;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // A layer without its name is refused too.
    EXPECT_THROW(make("<references><layers><layer/></layers></references>", 2), std::runtime_error);
}

TEST(ReferencesSection, GeometryTypeWords)
{
    const struct
    {
        const char* word;
        std::uint32_t code;
    } words[] = {{"point", 0}, {"line", 1}, {"line_with_level", 2}, {"area", 3}, {"area_with_level", 4},
                 {"area_with_height", 5}, {"text", 6}, {"poi", 10}, {"poi_with_text", 11}};
    for (const auto& w : words)
        EXPECT_EQ(ReferencesSection::geometryTypeFromName(w.word), w.code) << w.word;
}
