#include "core/datafiles/FakeMapDataVersion.h"
#include "engine/io/CMemoryFile.h"
#include "engine/style/MapVersion.h"

#include <gtest/gtest.h>

#include <boost/weak_ptr.hpp>

#include <array>
#include <string>

namespace {

using Values = std::array<int, 4>;

Values ValuesOf(const MapDataVersion::IMapVersion& version)
{
    return {version.format_major(), version.format_minor(), version.labeling_type(),
            version.road_style_update_support()};
}

TEST(FakeMapDataVersionTest, PlaceholderIsFormatOneWithStaticLabelsAndNoRoadRestyling)
{
    const auto version = Core::MakeFakeMapDataVersion();
    ASSERT_TRUE(version);
    for (int asked = 0; asked < 3; ++asked)
        EXPECT_EQ(ValuesOf(*version), (Values{1, 0, 0, 0}));
    EXPECT_EQ(ValuesOf(Core::FakeMapDataVersion(-2, 7, 1, 5)), (Values{-2, 7, 1, 1}));   // any non-zero support is "supported"
}

TEST(FakeMapDataVersionTest, EachPlaceholderIsItsOwnObjectFreedWithItsLastOwner)
{
    auto first = Core::MakeFakeMapDataVersion();
    auto second = Core::MakeFakeMapDataVersion();
    EXPECT_NE(first.get(), second.get());
    const boost::weak_ptr<MapDataVersion::IMapVersion> watched = first;
    auto copy = first;
    first.reset();
    EXPECT_FALSE(watched.expired());
    copy.reset();
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(ValuesOf(*second), (Values{1, 0, 0, 0}));
}

TEST(MapVersionTest, ReadsTheMetaInformationWithDefaultsForWhatIsMissingOrUnusable)
{
    const struct
    {
        const char* document;
        Values expected;
    } cases[] = {
        {"", {1, 0, 0, 0}},
        {"<map_3d_meta_info><format_version major=\"2\" minor=\"5\"/><labeling type=\"dynamic\"/>"
         "<traffic road_style_update_support=\"true\"/></map_3d_meta_info>",
         {2, 5, 1, 1}},
        {"<other><format_version major=\"2\"/></other>", {1, 0, 0, 0}},
        {"<map_3d_meta_info><format_version minor=\"3\"/></map_3d_meta_info>", {1, 3, 0, 0}},
        {"<map_3d_meta_info><labeling type=\"Dynamic\"/><traffic/></map_3d_meta_info>", {1, 0, 0, 0}},
        {"<map_3d_meta_info><labeling type=\"static\"/><traffic road_style_update_support=\"7\"/>"
         "</map_3d_meta_info>",
         {1, 0, 0, 1}},
        {"<map_3d_meta_info><format_version major=\"x\" minor=\"-1\"/>"
         "<traffic road_style_update_support=\"yes\"/></map_3d_meta_info>",
         {1, 0, 0, 0}},
        {"<map_3d_meta_info><labeling type=\"dynamic\"/><labeling type=\"static\"/></map_3d_meta_info>", {1, 0, 1, 0}},
        {"<map_3d_meta_info><format_version major=\"4\"/>", {1, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const std::string text = c.document;
        tme::tml::CMemoryFile file(text.data(), static_cast<std::int32_t>(text.size()), "");
        EXPECT_EQ(ValuesOf(MapDataVersion::MapVersion(&file)), c.expected) << c.document;
    }
    EXPECT_EQ(ValuesOf(MapDataVersion::MapVersion(nullptr)), (Values{1, 0, 0, 0}));

    // A zero byte ends the document; what follows it is not read.
    const std::string padded = std::string("<map_3d_meta_info><labeling type=\"dynamic\"/></map_3d_meta_info>") +
                               std::string(1, '\0') + "<junk";
    tme::tml::CMemoryFile file(padded.data(), static_cast<std::int32_t>(padded.size()), "");
    EXPECT_EQ(ValuesOf(MapDataVersion::MapVersion(&file)), (Values{1, 0, 1, 0}));
}

} // namespace
