#include "carto/view/ViewSettings.h"

#include "engine/data/ViewSettings.h"
#include "engine/data/ViewSettingsSection.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace tr = tme::tmrender;

// Engine view settings over a parsed section, as the map data's own.
class SectionViewSettings : public tr::IViewSettings
{
public:
    explicit SectionViewSettings(const std::string& groups)
        : section_(bytes("<view_settings><drawing_phases><phase_group_2d/><phase_group_3d><phase name=\"3d\"/>"
                         "</phase_group_3d><phase_group_screen/></drawing_phases><drawing_versions>"
                         "<drawing_version name=\"own\"><lod phase=\"p\" style=\"own_style\"/></drawing_version>"
                         "</drawing_versions><drawing_version_groups>" +
                         groups + "</drawing_version_groups><sublayers/></view_settings>"))
    {
    }
    boost::shared_ptr<tr::DrawingVersionGroup> get_drawing_version_group(const std::wstring& name) const override
    {
        return section_.find_drawing_version_group(name);
    }
    boost::shared_ptr<tr::DrawingVersionGroup> get_sublayer_drawing_version_group(std::uint32_t) const override
    {
        return {};
    }
    void add_drawing_version_group(const tr::DrawingVersionGroup& group) override
    {
        section_.add_drawing_version_group(group);
    }
    boost::optional<float> get_3d_max_visible_scale(tr::DeviceType) const override { return boost::none; }

    const tr::ViewSettingsSection& section() const { return section_; }

private:
    static std::vector<unsigned char> bytes(const std::string& text)
    {
        std::vector<unsigned char> result(text.begin(), text.end());
        result.push_back(0);
        return result;
    }
    tr::ViewSettingsSection section_;
};

const wchar_t* const kBuiltinGroups[] = {
    L"dvg:public_route",          L"dvg:public_route_sel",     L"dvg:walking_arrow:left",
    L"dvg:org_single_discount_marker", L"dvg:org_multi_discount_marker", L"dvg:favor",
    L"dvg:activepoint_a",         L"dvg:activepoint_b",        L"dvg:defaultpoint_a",
    L"dvg:defaultpoint_b",        L"dvg:gps_marker",           L"dvg:accuracy_circle",
    L"dvg:car_route",             L"dvg:car_route_direction",  L"dvg:public_route_mobile",
    L"dvg:public_route_trans_mobile",
};

std::vector<std::wstring> styles(const Carto::DrawingVersion& version)
{
    std::vector<std::wstring> result;
    for (const auto& lod : version.lods)
        result.push_back(lod.style + L"@" + std::to_wstring(int(lod.min_visible_scale)));
    return result;
}

TEST(CartoViewSettings, AddsEveryBuiltinGroupTheMapLacks)
{
    auto engine = boost::make_shared<SectionViewSettings>("");
    Carto::ViewSettings settings(engine);
    EXPECT_EQ(engine->section().get_drawing_version_groups().size(), 16u);
    for (const wchar_t* name : kBuiltinGroups)
        EXPECT_TRUE(settings.get_drawing_version_group(name)) << std::string(name, name + wcslen(name));

    const auto favor = settings.get_drawing_version_group(L"dvg:favor");
    ASSERT_EQ(favor->size(), 1u);
    const Carto::DrawingVersionEntry& entry = favor->at(Carto::Screen);
    EXPECT_EQ(styles(*entry.drawing_version), (std::vector<std::wstring>{L"favor(fixed_width)@0", L"favor@4000"}));
    EXPECT_EQ(styles(*entry.selection_drawing_version),
              (std::vector<std::wstring>{L"favor(fixed_width)_sel@0", L"favor_sel@4000"}));
    EXPECT_EQ(entry.drawing_version->lods[0].phase, L"dynamic:screen:after_texts");
    ASSERT_TRUE(entry.identify_scales);
    EXPECT_EQ(*entry.identify_scales, (Carto::ScaleRange{0, 0}));

    const auto route = settings.get_drawing_version_group(L"dvg:public_route");
    ASSERT_EQ(route->size(), 2u);
    for (Carto::DeviceType device : {Carto::Screen, Carto::Printer}) {
        const Carto::DrawingVersionEntry& e = route->at(device);
        EXPECT_EQ(styles(*e.drawing_version), std::vector<std::wstring>{L"public_route@0"});
        EXPECT_FALSE(e.selection_drawing_version);
        EXPECT_FALSE(e.identify_scales);
    }
    // Versions resolve within their own text: the mobile route keeps its own selection style.
    const auto trans = settings.get_drawing_version_group(L"dvg:public_route_trans_mobile");
    EXPECT_EQ(styles(*trans->at(Carto::Screen).drawing_version), std::vector<std::wstring>{L"public_route_trans@0"});
    EXPECT_EQ(styles(*trans->at(Carto::Screen).selection_drawing_version),
              std::vector<std::wstring>{L"public_route_sel@0"});

    EXPECT_FALSE(settings.get_drawing_version_group(L"dvg:Favor"));
    EXPECT_FALSE(settings.get_drawing_version_group(L"dvg:unknown"));
}

TEST(CartoViewSettings, KeepsTheMapsOwnGroup)
{
    auto engine = boost::make_shared<SectionViewSettings>(
        "<drawing_version_group name=\"dvg:gps_marker\"><entry device_type=\"printer\" drawing_version=\"own\"/>"
        "</drawing_version_group>");
    const auto before = engine->get_drawing_version_group(L"dvg:gps_marker");
    Carto::ViewSettings settings(engine);
    EXPECT_EQ(engine->get_drawing_version_group(L"dvg:gps_marker"), before);
    const auto group = settings.get_drawing_version_group(L"dvg:gps_marker");
    ASSERT_EQ(group->size(), 1u);
    EXPECT_EQ(styles(*group->at(Carto::Printer).drawing_version), std::vector<std::wstring>{L"own_style@0"});
}

TEST(CartoViewSettings, SetReplacesInPlaceOrAdds)
{
    auto engine = boost::make_shared<SectionViewSettings>("");
    Carto::ViewSettings settings(engine);
    const auto held = engine->get_drawing_version_group(L"dvg:car_route");
    Carto::DrawingVersionGroup group;
    Carto::DrawingVersion version;
    version.max_visible_scale = 9000;
    version.lods.push_back({L"phase", L"mine", 100, true});
    group[Carto::Printer].drawing_version = version;
    group[Carto::Printer].identify_scales = Carto::ScaleRange{1, 2};

    settings.set_drawing_version_group(L"dvg:car_route", group);
    ASSERT_EQ(held->entries.size(), 1u); // the same engine object sees the change
    EXPECT_EQ(held->entries.at(tr::printer).drawing_version->name, L"");
    EXPECT_TRUE(held->entries.at(tr::printer).drawing_version->lods[0].heavy_drawing);

    settings.set_drawing_version_group(L"mine", group);
    const auto added = settings.get_drawing_version_group(L"mine");
    ASSERT_TRUE(added);
    EXPECT_EQ(added->at(Carto::Printer).drawing_version->max_visible_scale, 9000.0f);
    EXPECT_EQ(*added->at(Carto::Printer).identify_scales, (Carto::ScaleRange{1, 2}));
}

TEST(CartoViewSettings, WithoutEngineSettingsNothingHappens)
{
    Carto::ViewSettings settings{boost::shared_ptr<tr::IViewSettings>()};
    settings.set_drawing_version_group(L"dvg:favor", Carto::DrawingVersionGroup());
    EXPECT_FALSE(settings.get_drawing_version_group(L"dvg:favor"));
    EXPECT_FALSE(settings.impl()->engine_view_settings());
}

TEST(CartoViewSettings, BuiltinTextReader)
{
    const std::string versions =
        "<drawing_versions><drawing_version name=\"a\"><lod phase=\"p\" style=\"first\" min_visible_scale=\"5\"/>"
        "<lod phase=\"p\" style=\"second\"/></drawing_version>"
        "<drawing_version name=\"a\"><lod phase=\"p\" style=\"duplicate\"/></drawing_version></drawing_versions>";
    const std::string text = "<view_settings>" + versions +
                             "<drawing_version_groups><drawing_version_group name=\"g\">"
                             "<entry device_type=\"Screen\" drawing_version=\"a\" identifiable=\"yes\"/>"
                             "<entry device_type=\"screen\" drawing_version=\"a\" selection_drawing_version=\"none\" "
                             "identifiable=\"1\" max_identify_scale=\"70\"/>"
                             "<entry device_type=\"screen\" drawing_version=\"b\"/>"
                             "</drawing_version_group><drawing_version_group name=\"second\"/>"
                             "</drawing_version_groups></view_settings>";
    const tr::DrawingVersionGroup group = Carto::parse_drawing_version_group(text);
    EXPECT_EQ(group.name, L"g");
    ASSERT_EQ(group.entries.size(), 2u);
    const auto& printer = group.entries.at(tr::printer); // "Screen" is not "screen"
    EXPECT_FALSE(printer.identify);
    const auto& screen = group.entries.at(tr::screen);
    ASSERT_TRUE(screen.identify);
    EXPECT_EQ(*screen.identify, std::make_pair(0.0f, 70.0f));
    EXPECT_FALSE(screen.selection_drawing_version);
    ASSERT_EQ(screen.drawing_version->lods.size(), 2u);
    EXPECT_EQ(screen.drawing_version->lods[0].style, L"first");
    EXPECT_EQ(screen.drawing_version->lods[1].min_visible_scale, 0.0f); // not the earlier level's 5

    const char* const bad[] = {
        "not xml <",
        "<other/>",
        "<view_settings><drawing_version_groups><drawing_version_group/></drawing_version_groups></view_settings>",
        "<view_settings><drawing_versions><drawing_version><lod phase=\"p\" style=\"s\"/></drawing_version>"
        "</drawing_versions><drawing_version_groups><drawing_version_group name=\"g\"/></drawing_version_groups>"
        "</view_settings>",
        "<view_settings><drawing_version_groups><drawing_version_group name=\"g\"><entry/></drawing_version_group>"
        "</drawing_version_groups></view_settings>",
        "<view_settings><drawing_versions><drawing_version name=\"a\"><lod style=\"s\"/></drawing_version>"
        "</drawing_versions></view_settings>",
    };
    for (const char* text : bad)
        EXPECT_THROW(Carto::parse_drawing_version_group(text), std::runtime_error) << text;
}

} // namespace

TEST(DeviceTypes, EveryCodeButThePrintersIsTheScreen)
{
    EXPECT_EQ(Carto::to_tme_device_type(1), tme::tmrender::printer);
    for (int code : {0, 2, -1})
        EXPECT_EQ(Carto::to_tme_device_type(code), tme::tmrender::screen) << code;
    EXPECT_EQ(Carto::to_carto_device_type(tme::tmrender::printer), Carto::Printer);
    EXPECT_EQ(Carto::to_carto_device_type(tme::tmrender::screen), Carto::Screen);
}
