#include "E3DFixture.h"

#include "cartography/e3d/PreferencesMakeuper.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using Group = tme::tmrender::DrawingVersionGroup;

// The styles of the levels of a drawing version, in order.
std::vector<std::wstring> Styles(const boost::optional<tme::tmrender::DrawingVersion>& version)
{
    std::vector<std::wstring> styles;
    if (version)
        for (const auto& lod : version->lods)
            styles.push_back(lod.style);
    return styles;
}

TEST(PreferencesMakeuperTest, NamesWithoutAMakerGoToTheMapsOwnGroup)
{
    const auto holder = System::MakeComponentHolder(new E3DTest::FakePreferences);
    const struct
    {
        const char* name;
        bool made;
    } cases[] = {
        {"dvg:walking_arrow:left", true},
        {"walking_arrow:left", true},
        {"DVG:walking_arrow:left", false},  // the prefix is case-sensitive
        {"dvg:", false},
        {"org_single_marker", false},  // without the blank
        {"org_multi_marker 2", true},
        {"line:route", true},
        {"Event:Complex1", true},
        {"Event:Other", true},
        {"Graph:SpeedLimit60", true},
        {"track:aux", true},
        {"track:other", false},
        {"GeoObject:house", true},
        {"ilvan_tuvo_vorwand", true},
        {"ilvan_entrance_a", true},
        {"car_route", false},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromLatin1(c.name);
        EXPECT_EQ(Cartography::CanMakeupPreferences(name), c.made) << c.name;
        const Group group = Cartography::MakeupPreferences(name);
        // The map's own group keeps the name exactly as given.
        EXPECT_EQ(group.name == name.toStdWString(), !c.made) << c.name;
    }
}

TEST(PreferencesMakeuperTest, GroupsOfTheFamilies)
{
    const Group arrow = Cartography::MakeupPreferences(QStringLiteral("dvg:walking_arrow:left"));
    ASSERT_EQ(arrow.entries.size(), 1u);
    const Group::Entry& entry = arrow.entries.at(tme::tmrender::screen);
    ASSERT_TRUE(entry.identify);
    EXPECT_EQ(*entry.identify, std::make_pair(0.0f, 0.0f));
    EXPECT_FALSE(entry.model_drawing_version);
    ASSERT_TRUE(entry.drawing_version);
    EXPECT_EQ(entry.drawing_version->lods.at(0).phase, L"dynamic:screen:after_markers");
    EXPECT_EQ(Styles(entry.drawing_version), std::vector<std::wstring>{L"walking_arrow:left"});
    EXPECT_EQ(Styles(entry.selection_drawing_version), std::vector<std::wstring>{L"walking_arrow:left"});

    const Group geo = Cartography::MakeupPreferences(QStringLiteral("GeoObject:house"));
    EXPECT_EQ(Styles(geo.entries.at(tme::tmrender::screen).selection_drawing_version),
              std::vector<std::wstring>{L"GeoObject:house_sel"});

    const Group ilvan = Cartography::MakeupPreferences(QStringLiteral("ilvan_ssi_vorwand"));
    const Group::Entry& ilvanEntry = ilvan.entries.at(tme::tmrender::screen);
    EXPECT_EQ(Styles(ilvanEntry.drawing_version),
              (std::vector<std::wstring>{L"ilvan_ssi_vorwand(fixed_width)", L"ilvan_ssi_vorwand"}));
    EXPECT_EQ(ilvanEntry.drawing_version->lods.at(1).min_visible_scale, 8000.0f);
    EXPECT_EQ(Styles(ilvanEntry.selection_drawing_version),
              (std::vector<std::wstring>{L"ilvan_ssi_vorwand_sel(fixed_width)", L"ilvan_ssi_vorwand_sel"}));
}

TEST(PreferencesMakeuperTest, OrganizationMarkersWithoutStoredScales)
{
    // No settings: no maximum visible scale and no shadow level; further parts are ignored.
    for (const char* name : {"org_single_marker 3", "org_single_marker x", "org_single_marker 3 extra"}) {
        const Group group = Cartography::MakeupPreferences(QString::fromLatin1(name));
        const Group::Entry& entry = group.entries.at(tme::tmrender::screen);
        EXPECT_EQ(entry.drawing_version->max_visible_scale, 0.0f) << name;
        EXPECT_EQ(Styles(entry.drawing_version),
                  (std::vector<std::wstring>{L"org_single_marker(fixed_width)", L"org_single_marker"}))
            << name;
        EXPECT_EQ(Styles(entry.selection_drawing_version),
                  (std::vector<std::wstring>{L"org_single_marker_sel(fixed_width)", L"org_single_marker_sel"}))
            << name;
    }
}

TEST(PreferencesMakeuperTest, TrafficLinesNeedATrafficEngine)
{
    EXPECT_TRUE(Cartography::CanMakeupPreferences(QStringLiteral("traffic_line:jam")));
    try {
        Cartography::MakeupPreferences(QStringLiteral("traffic_line:jam"));
        FAIL() << "no traffic engine serves the city";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Cannot get Jam manager");
    }
}

} // namespace
