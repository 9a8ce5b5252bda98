#include "tests/data/container/DataFileBytes.h"

#include "data/container/options.h"

#include <gtest/gtest.h>

using datafile_builder::bytes;
using datafile_builder::options_block;

namespace {

VortData::options parse(const options_block& block)
{
    return VortData::options(view_of(block.build()));
}

TEST(Options, DefaultsWithoutAndWithAnEmptyBlock)
{
    const VortData::options none;
    EXPECT_EQ(none.address_format_kind, 0);
    EXPECT_EQ(none.tr_route_change_cost, 5000u);
    EXPECT_EQ(none.start_splash_auto_close_time, -1);
    EXPECT_TRUE(none.hiding_phone_contacts);
    EXPECT_EQ(none.rule_of_the_road, 1);
    EXPECT_EQ(none.city_transport_walk_speed, 56u);
    EXPECT_EQ(none.radius_of_parking_autoroute_search_in_meters, 500u);
    EXPECT_EQ(none.texts.size(), VortData::options::text_options_names_.size());
    EXPECT_EQ(none.texts.at("rnprj"), "UMLRULIC");
    EXPECT_EQ(none.texts.at("dcw"), "3D");
    EXPECT_EQ(none.texts.at("mmins"), "2000");
    EXPECT_EQ(none.texts.at("midms"), "2000");
    EXPECT_EQ(none.texts.at("addrformat"), "type:normal");
    EXPECT_EQ(none.texts.at("adcop"), "");

    const VortData::options empty(view_of({0}));
    EXPECT_EQ(empty.address_format_kind, 1);
    EXPECT_EQ(empty.tr_route_change_cost, 5000u);
}

TEST(Options, EveryNumericAndFlagKey)
{
    options_block block;
    block.set_bool("maaon", true).set_uint("maalc", 3).set_bool("mp3d", true).set_bool("aaao", true)
        .set_uint("abtct", 30).set_uint("trchc", 7000).set_bool("fbon", true).set_bool("rubon", true)
        .set_uint("ssact", 4294967295u).set_bool("p_hide", false).set_bool("rtrl", true).set_uint("ctrws", 120)
        .set_uint("m3dss", 11).set_uint("m3dps", 12).set_bool("lettersinphnum", true).set_uint("wwformat", 1)
        .set_uint("parksearchr", 800).set_bounding_box({1, 2, 3, 4}).set_spatial_reference("EPSG", {5, 6, 7, 8})
        .set_raw("rotr", datafile_builder::byte_string("l")).set_raw("unknown", bytes{1});
    const VortData::options o = parse(block);
    EXPECT_TRUE(o.map_aa_default_on);
    EXPECT_EQ(o.map_aa_laycount, 3u);
    EXPECT_TRUE(o.map_pseudo3d_available);
    EXPECT_TRUE(o.ad_article_autoopen);
    EXPECT_EQ(o.ad_banner_toolbar_changetimer, 30u);
    EXPECT_EQ(o.tr_route_change_cost, 7000u);
    EXPECT_TRUE(o.feedback_enabled);
    EXPECT_TRUE(o.rubrics_on_startup);
    EXPECT_EQ(o.start_splash_auto_close_time, -1);
    EXPECT_FALSE(o.hiding_phone_contacts);
    EXPECT_TRUE(o.route_graph_release);
    EXPECT_EQ(o.city_transport_walk_speed, 120u);
    EXPECT_EQ(o.map_3d_screen_scale, 11u);
    EXPECT_EQ(o.map_3d_printer_scale, 12u);
    EXPECT_TRUE(o.enable_lettes_in_phone_number);
    EXPECT_EQ(o.work_week_format, 1u);
    EXPECT_EQ(o.radius_of_parking_autoroute_search_in_meters, 800u);
    EXPECT_EQ(o.map_project_bounding_box[3], 4u);
    EXPECT_EQ(o.map_spatial_reference.name, "EPSG");
    EXPECT_EQ(o.map_spatial_reference.values[0], 5u);
    EXPECT_EQ(o.map_spatial_reference.values[3], 8u);
    EXPECT_EQ(o.rule_of_the_road, 0);
}

TEST(Options, SpecialValueRules)
{
    struct Case { const char* what; options_block block; std::uint32_t wwformat; int rule; int kind; } cases[] = {
        {"wwformat 2 ignored", options_block().set_uint("wwformat", 2), 0, 1, 1},
        {"rotr x ignored", options_block().set_text("rotr", "x"), 0, 1, 1},
        {"rotr r", options_block().set_text("rotr", "r"), 0, 1, 1},
        {"dubai", options_block().set_text("addrformat", "type:dubai"), 0, 1, 2},
        {"other format", options_block().set_text("addrformat", "type:other"), 0, 1, 1},
    };
    for (const auto& c : cases) {
        const VortData::options o = parse(c.block);
        EXPECT_EQ(o.work_week_format, c.wwformat) << c.what;
        EXPECT_EQ(o.rule_of_the_road, c.rule) << c.what;
        EXPECT_EQ(o.address_format_kind, c.kind) << c.what;
    }
}

TEST(Options, EveryTextKey)
{
    options_block block;
    for (const std::string& key : VortData::options::text_options_names_) {
        block.set_text(key, "value of " + key);
    }
    const VortData::options o = parse(block);
    for (const std::string& key : VortData::options::text_options_names_) {
        EXPECT_EQ(o.texts.at(key), "value of " + key);
    }
}

TEST(Options, PairListsAndTheirDamage)
{
    options_block block;
    block.set_pairs("dphcr", {{L"8", L"+7"}, {L"\u0416", L"x"}}).set_pairs("dphsb", {{L"a", L"b"}});
    const VortData::options o = parse(block);
    ASSERT_EQ(o.dir_phone_callrules.size(), 2u);
    EXPECT_EQ(o.dir_phone_callrules[1].first, L"\u0416");
    ASSERT_EQ(o.dir_phone_substitutes.size(), 1u);

    // The second pair's first text is malformed: the list keeps its default, the rest parses.
    options_block damaged;
    damaged.set_raw("dphcr", datafile_builder::concat({datafile_builder::wide_string(L"8"), datafile_builder::wide_string(L"+7"),
                                                       bytes{2, 5, 'a'}}))
        .set_uint("trchc", 9);
    const VortData::options d = parse(damaged);
    EXPECT_TRUE(d.dir_phone_callrules.empty());
    EXPECT_EQ(d.tr_route_change_cost, 9u);
}

TEST(Options, MalformedBlocksFailTheParse)
{
    struct Case { const char* what; options_block block; std::string message; } cases[] = {
        {"msref with only a name", options_block().set_raw("msref", datafile_builder::byte_string("n")),
         "Read beyond end of file (probably truncated)."},
        {"prjbx short", options_block().set_raw("prjbx", bytes(15, 0)), "Read beyond end of file (probably truncated)."},
        {"bad integer", options_block().set_raw("maalc", bytes{0xFC}), "invalid compressed integral format"},
        {"text longer than its block", options_block().set_raw("dcw", bytes{9, 'a'}),
         "Read beyond end of file (probably truncated)."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(thrown_message([&] { parse(c.block); }), c.message) << c.what;
    }
}

} // namespace
