#include "MapDataFixture.h"

#include "engine/data/ReferencesSection.h"
#include "engine/data/ViewSettings.h"
#include "engine/data/ViewSettingsSection.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

using namespace map_data_test;
using namespace tme::tmrender;

namespace {

const char kPhases[] = "<drawing_phases><phase_group_2d><phase name=\"ground\"/><phase name=\"roads\"/></phase_group_2d>"
                       "<phase_group_3d><phase name=\"3d\"/><phase name=\"ignored\"/></phase_group_3d>"
                       "<phase_group_screen><phase name=\"labels\"/></phase_group_screen></drawing_phases>";

std::string document(const std::string& versions, const std::string& groups, const std::string& sublayers,
                     const std::string& rest = "")
{
    return std::string("<view_settings>") + kPhases + "<drawing_versions>" + versions +
           "</drawing_versions><drawing_version_groups>" + groups + "</drawing_version_groups><sublayers>" + sublayers +
           "</sublayers>" + rest + "</view_settings>";
}

boost::shared_ptr<ViewSettingsSection> section_of(const std::string& text)
{
    return boost::make_shared<ViewSettingsSection>(text_bytes(text));
}

const char kVersions[] =
    "<drawing_version name=\"road\" max_visible_scale=\"8000\"><lod phase=\"roads\" style=\"r1\" min_visible_scale=\"500\"/>"
    "<lod phase=\"3d\" style=\"r3\" min_visible_scale=\"2000\" heavy_drawing=\"1\"/></drawing_version>"
    "<drawing_version name=\"road\" max_visible_scale=\"1\"/>"
    "<drawing_version name=\"free\"><lod phase=\"ground\" style=\"g\"/></drawing_version>";

const char kGroups[] =
    "<drawing_version_group name=\"roads\">"
    "<entry device_type=\"screen\" drawing_version=\"road\" identifiable=\"1\" max_identify_scale=\"900\"/>"
    "<entry device_type=\"screen\" drawing_version=\"free\"/>"
    "<entry device_type=\"Screen\" drawing_version=\"missing\" identifiable=\"yes\"/></drawing_version_group>"
    "<drawing_version_group name=\"free\"><entry device_type=\"screen\" drawing_version=\"free\"/></drawing_version_group>"
    "<drawing_version_group name=\"nothing\"/>";

const char kSublayers[] =
    "<sublayer drawing_version_group=\"roads\" layer_name=\"streets\" sublayer_name=\"main\" loading_priority=\"3\"/>"
    "<sublayer drawing_version_group=\"free\" layer_name=\"streets\" sublayer_name=\"side\" heavy_loading=\"true\"/>"
    "<sublayer drawing_version_group=\"nothing\" layer_name=\"streets\" sublayer_name=\"side\"/>"
    "<sublayer drawing_version_group=\"none\"/>"
    "<sublayer drawing_version_group=\"free\" layer_name=\"nowhere\" sublayer_name=\"x\"/>";

const char kGeneralizations[] =
    "<sublayer_generalizations><sublayer_generalization>"
    "<sublayer_group min_visible_scale=\"0\"><sublayer layer_name=\"streets\" sublayer_name=\"main\"/></sublayer_group>"
    "<sublayer_group min_visible_scale=\"1000\"><sublayer layer_name=\"gone\" sublayer_name=\"x\"/></sublayer_group>"
    "<sublayer_group min_visible_scale=\"5000\"/></sublayer_generalization></sublayer_generalizations>";

boost::shared_ptr<ReferencesSection> streets()
{
    return boost::make_shared<ReferencesSection>(
        md::references_plain({{"streets", "", false, {{"main", "line"}, {"side", "line"}, {"path", "line"}}}}),
        Version(2));
}

} // namespace

TEST(ViewSettingsSection, ReadsTheViewSettingsLayout)
{
    const auto section = section_of(document(kVersions, kGroups, kSublayers, kGeneralizations));
    EXPECT_EQ(section->get_phases_2d(), (std::vector<std::wstring>{L"ground", L"roads"}));
    EXPECT_EQ(section->get_phase_3d(), L"3d");
    EXPECT_EQ(section->get_phases_screen(), std::vector<std::wstring>{L"labels"});

    const auto& versions = section->get_drawing_versions();
    ASSERT_EQ(versions.size(), 2u);
    const DrawingVersion& road = versions.at(L"road");
    EXPECT_EQ(road.max_visible_scale, 8000.0f); // the first of a repeated name
    ASSERT_EQ(road.lods.size(), 2u);
    EXPECT_TRUE(road.lods[1].heavy_drawing);
    EXPECT_EQ(versions.at(L"free").max_visible_scale, 0.0f);
    // A lod without a scale repeats the last one read.
    EXPECT_EQ(versions.at(L"free").lods[0].min_visible_scale, 2000.0f);

    const auto roads = section->find_drawing_version_group(L"roads");
    ASSERT_TRUE(roads);
    ASSERT_EQ(roads->entries.size(), 2u);
    const auto& screenEntry = roads->entries.at(screen);
    EXPECT_EQ(screenEntry.drawing_version->name, L"road"); // the first screen entry counts
    EXPECT_TRUE(screenEntry.identify == boost::make_optional(std::make_pair(0.0f, 900.0f)));
    const auto& printerEntry = roads->entries.at(printer); // "Screen" is not "screen"
    EXPECT_FALSE(printerEntry.drawing_version);
    EXPECT_FALSE(printerEntry.identify);

    const auto& descriptions = section->get_sublayer_descriptions();
    ASSERT_EQ(descriptions.size(), 4u);
    EXPECT_EQ(descriptions[0].loading_priority, 3);
    EXPECT_TRUE(descriptions[1].heavy_loading);

    ASSERT_EQ(section->get_sublayer_generalizations().size(), 1u);
    const auto& generalization = section->get_sublayer_generalizations()[0];
    EXPECT_EQ(generalization.groups.size(), 3u);
    EXPECT_EQ(generalization.min_visible_scales, (std::vector<float>{1000, 5000}));
}

TEST(ViewSettingsSection, RefusesBadDocuments)
{
    const struct
    {
        bytes text;
        const char* message;
    } cases[] = {
        {bytes{}, "References section content must be null-terminated"},
        {bytes{'<', 'a', '/', '>'}, "References section content must be null-terminated"},
        {text_bytes("<view_settings>"), "References section xml parsing failed"},
        {text_bytes("<references/>"), "No root element is found in view_settings section"},
        {text_bytes("<view_settings/>"), "View settings element \"drawing_phases\" is missing"},
    };
    for (const auto& c : cases) {
        try {
            ViewSettingsSection section(c.text);
            ADD_FAILURE() << "accepted; expected " << c.message;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    EXPECT_THROW(section_of(document("<drawing_version/>", "", "")), std::runtime_error);
}

TEST(ViewSettingsSection, AddGroupAndThreeDimensionalScale)
{
    const char versions[] =
        "<drawing_version name=\"a\" max_visible_scale=\"2000\"><lod phase=\"3d\" style=\"s\"/></drawing_version>"
        "<drawing_version name=\"b\" max_visible_scale=\"9000\"><lod phase=\"3d\" style=\"s\"/>"
        "<lod phase=\"roads\" style=\"s\" min_visible_scale=\"5000\"/></drawing_version>"
        "<drawing_version name=\"open\"><lod phase=\"3d\" style=\"s\"/></drawing_version>"
        "<drawing_version name=\"flat\"><lod phase=\"roads\" style=\"s\"/></drawing_version>";
    const std::string twoGroups = "<drawing_version_group name=\"g\"><entry device_type=\"screen\" drawing_version=\"a\"/>"
                                  "</drawing_version_group><drawing_version_group name=\"h\">"
                                  "<entry device_type=\"screen\" drawing_version=\"b\"/></drawing_version_group>";
    auto section = section_of(document(versions, twoGroups, ""));
    EXPECT_TRUE(section->get_3d_max_visible_scale(screen) == boost::make_optional(5000.0f));
    EXPECT_FALSE(section->get_3d_max_visible_scale(printer));
    section = section_of(document(versions, twoGroups + "<drawing_version_group name=\"o\"><entry device_type=\"screen\" "
                                                        "drawing_version=\"open\"/></drawing_version_group>",
                                  ""));
    EXPECT_TRUE(section->get_3d_max_visible_scale(screen) == boost::make_optional(0.0f));
    section = section_of(document(versions, "<drawing_version_group name=\"f\"><entry device_type=\"screen\" "
                                            "drawing_version=\"flat\"/></drawing_version_group>",
                                  ""));
    EXPECT_FALSE(section->get_3d_max_visible_scale(screen));

    section = section_of(document(versions, twoGroups + "<drawing_version_group name=\"g\"/>", ""));
    DrawingVersionGroup replacement;
    replacement.name = L"g";
    replacement.entries[printer] = DrawingVersionGroup::Entry();
    section->add_drawing_version_group(replacement);
    EXPECT_EQ(section->get_drawing_version_groups().size(), 3u);
    EXPECT_EQ(section->get_drawing_version_groups()[0]->entries.count(printer), 1u);
    EXPECT_EQ(section->get_drawing_version_groups()[2]->entries.count(printer), 1u);
    replacement.name = L"new";
    section->add_drawing_version_group(replacement);
    EXPECT_EQ(section->get_drawing_version_groups().size(), 4u);
}

TEST(ViewSettingsSection, ReferencesLayout)
{
    const std::string common = std::string("<common>") + kPhases + "</common>";
    const std::string project =
        "<drawing_version_groups>"
        "<drawing_version_group name=\"road\" max_visible_scale=\"0\"><drawing_version phase=\"roads\" style=\"a\" "
        "min_visible_scale=\"0\"/><drawing_version phase=\"roads\" style=\"b\" min_visible_scale=\"2000\"/>"
        "<drawing_version phase=\"3d\" style=\"c\" min_visible_scale=\"8000\"/></drawing_version_group>"
        "<drawing_version_group name=\"quiet\" identifiable=\"false\"/>"
        "</drawing_version_groups>"
        "<layer_generalizations><layer_generalization><layer_group><layer name=\"streets\"/></layer_group>"
        "<layer_group min_visible_scale=\"3000\"><layer name=\"parks\"/></layer_group></layer_generalization>"
        "</layer_generalizations>";
    const std::string layers =
        "<layers><layer name=\"streets\" type=\"line\" heavy_drawing=\"1\" heavy_loading=\"true\"><sublayer_groups>"
        "<sublayer_group><output_type device_type=\"screen\" drawing_version_group=\"road\"/></sublayer_group>"
        "<sublayer_group><output_type device_type=\"printer\" drawing_version_group=\"unknown\"/></sublayer_group>"
        "<sublayer_group/></sublayer_groups></layer>"
        "<layer name=\"parks\" type=\"area\"><sublayer_groups><sublayer_group/></sublayer_groups></layer></layers>";
    const bytes text = text_bytes("<references>" + common + "<project>" + layers + project + "</project></references>");

    EXPECT_TRUE(ViewSettingsSection(text, Version(2)).get_sublayer_descriptions().empty());

    const ViewSettingsSection section(text, Version(1));
    const auto& groups = section.get_drawing_version_groups();
    ASSERT_EQ(groups.size(), 4u);
    EXPECT_EQ(groups[0]->name, L"dvg:road");
    EXPECT_EQ(groups[1]->name, L"1");
    EXPECT_EQ(groups[3]->name, L"3");
    const auto& road = groups[0]->entries.at(screen);
    ASSERT_TRUE(road.drawing_version);
    EXPECT_TRUE(road.drawing_version->lods[0].heavy_drawing);
    EXPECT_TRUE(road.identify == boost::make_optional(std::make_pair(0.0f, 0.0f)));
    const auto& unknown = groups[1]->entries.at(printer);
    ASSERT_TRUE(unknown.drawing_version);
    EXPECT_TRUE(unknown.drawing_version->lods.empty());
    EXPECT_FALSE(unknown.identify);

    const auto& descriptions = section.get_sublayer_descriptions();
    ASSERT_EQ(descriptions.size(), 4u);
    EXPECT_EQ(descriptions[2].sublayer_name, L"2");
    EXPECT_EQ(descriptions[2].group, groups[2]);
    EXPECT_TRUE(descriptions[0].heavy_loading);
    EXPECT_EQ(descriptions[3].layer_name, L"parks");

    ASSERT_EQ(section.get_sublayer_generalizations().size(), 1u);
    const auto& generalization = section.get_sublayer_generalizations()[0];
    ASSERT_EQ(generalization.groups.size(), 2u);
    EXPECT_EQ(generalization.groups[0].size(), 3u);
    EXPECT_EQ(generalization.groups[0][2].sublayer_name, L"2");
    EXPECT_EQ(generalization.min_visible_scales, std::vector<float>{3000});
}

TEST(ViewSettings, VisibilityByScaleAndDevice)
{
    const char versions[] =
        "<drawing_version name=\"mid\" max_visible_scale=\"8000\"><lod phase=\"roads\" style=\"s\" min_visible_scale=\"500\"/>"
        "</drawing_version><drawing_version name=\"bare\"/>";
    const char groups[] = "<drawing_version_group name=\"mid\"><entry device_type=\"screen\" drawing_version=\"mid\"/>"
                          "</drawing_version_group><drawing_version_group name=\"bare\">"
                          "<entry device_type=\"screen\" drawing_version=\"bare\"/></drawing_version_group>"
                          "<drawing_version_group name=\"none\"/>";
    const char sublayers[] =
        "<sublayer drawing_version_group=\"bare\" layer_name=\"streets\" sublayer_name=\"main\"/>"
        "<sublayer drawing_version_group=\"mid\" layer_name=\"streets\" sublayer_name=\"main\" loading_priority=\"4\"/>"
        "<sublayer drawing_version_group=\"none\" layer_name=\"streets\" sublayer_name=\"side\"/>";
    const ViewSettings settings(section_of(document(versions, groups, sublayers, kGeneralizations)), streets());

    const struct
    {
        float lo, hi;
        unsigned sublayer;
        DeviceType device;
        bool visible;
    } cases[] = {
        {8000, 8000, 0, screen, true},  {8000.5f, 8000.5f, 0, screen, false}, {500, 500, 0, screen, true},
        {499.9f, 499.9f, 0, screen, false}, {100, 9000, 0, screen, true},   {1e9f, 1e9f, 0, printer, true},
        {1, 1, 1, screen, false},          {1, 1, 2, screen, false},         {1, 1, 99, screen, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(settings.get_sublayer_visibility(c.lo, c.hi, c.sublayer, c.device), c.visible)
            << c.lo << " " << c.sublayer;

    EXPECT_EQ(settings.get_sublayer_min_visible_scale(0, screen), 500.0f);
    EXPECT_EQ(settings.get_sublayer_max_visible_scale(0, screen), 8000.0f);
    EXPECT_EQ(settings.get_sublayer_min_visible_scale(0, printer), 0.0f);
    EXPECT_EQ(settings.get_sublayer_max_visible_scale(0, printer), -1.0f);
    EXPECT_EQ(settings.get_sublayer_max_visible_scale(2, screen), -1.0f);
    EXPECT_EQ(settings.get_sublayer_loading_priority(0), 4);
    EXPECT_EQ(settings.get_sublayer_loading_priority(2), 0); // not present
    EXPECT_FALSE(settings.is_sublayer_heavy_loading(77));
    EXPECT_FALSE(settings.get_sublayer_drawing_version_group(2));
    EXPECT_EQ(settings.get_sublayer_drawing_version_group(0)->name, L"mid");

    ASSERT_EQ(settings.get_generalizations().size(), 1u);
    const auto& generalization = settings.get_generalizations()[0];
    EXPECT_EQ(generalization.groups, (std::vector<std::vector<std::uint32_t>>{{0}, {}, {}}));
}

TEST(ViewSettings, DrawingVersionWithoutLodsIsVisibleEverywhere)
{
    const char versions[] = "<drawing_version name=\"bare\"/>";
    const char groups[] = "<drawing_version_group name=\"bare\"><entry device_type=\"screen\" drawing_version=\"bare\"/>"
                          "</drawing_version_group>";
    const char sublayers[] = "<sublayer drawing_version_group=\"bare\" layer_name=\"streets\" sublayer_name=\"path\"/>";
    const ViewSettings settings(section_of(document(versions, groups, sublayers)), streets());
    EXPECT_TRUE(settings.get_sublayer_visibility(123, 123, 2, screen));
    EXPECT_EQ(settings.get_sublayer_min_visible_scale(2, screen), 0.0f);
}
