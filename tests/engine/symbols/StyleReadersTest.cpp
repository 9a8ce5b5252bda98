#include "engine/symbols/LineGeometry.h"
#include "engine/symbols/StyleLibraryCheck.h"
#include "engine/symbols/StyleReaders.h"
#include "engine/style/TypedValues.h"
#include "tests/support/symbols/FakeStyleElement.h"
#include "tools/datafile_builder/style_writer.h"

#include <boost/bind/bind.hpp>
#include <boost/function.hpp>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using SymbolTest::element;

std::string failureOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "<no failure>";
}

TEST(StyleReaders, AnimationTypesAreTheThreeExactNames)
{
    EXPECT_EQ(tme::parseAnimationType("first_appear"), tme::tmrender::first_appear);
    EXPECT_EQ(tme::parseAnimationType("switch_up"), tme::tmrender::switch_up);
    EXPECT_EQ(tme::parseAnimationType("switch_down"), tme::tmrender::switch_down);
    for (const char* bad : {"Switch_up", "", "switch_up ", "appear"}) {
        EXPECT_THROW(tme::parseAnimationType(bad), MapSymbol::WrongValueFormatException) << bad;
        EXPECT_EQ(failureOf([&] { tme::parseAnimationType(bad); }), "Animation type value format error.");
    }
}

TEST(StyleReaders, LabelingMarginsScaleTheMarginsOnly)
{
    auto margins = tme::readLabelingMargins(*element("x", {{"margin_top", "25"}}));
    EXPECT_FLOAT_EQ(margins.relative[0], 0.25f);
    EXPECT_EQ(margins.relative[1], 0.0f);
    EXPECT_EQ(margins.relative[2], 0.0f);
    EXPECT_EQ(margins.relative[3], 0.0f);
    EXPECT_EQ(margins.absolute[0] + margins.absolute[1] + margins.absolute[2] + margins.absolute[3], 0);

    margins = tme::readLabelingMargins(*element("x", {{"margin_bottom", "150"},
                                                      {"margin_left", "1"},
                                                      {"margin_right", "0"},
                                                      {"max_margin_top_lmu", "7"},
                                                      {"max_margin_bottom_lmu", "8"},
                                                      {"max_margin_left_lmu", "9"},
                                                      {"max_margin_right_lmu", "10"}}));
    EXPECT_FLOAT_EQ(margins.relative[1], 1.5f);
    EXPECT_FLOAT_EQ(margins.relative[2], 0.01f);
    EXPECT_EQ(margins.absolute[0], 7);
    EXPECT_EQ(margins.absolute[1], 8);
    EXPECT_EQ(margins.absolute[2], 9);
    EXPECT_EQ(margins.absolute[3], 10);

    EXPECT_EQ(failureOf([] { tme::readLabelingMargins(*element("x", {{"max_margin_left_lmu", "-1"}})); }),
              "Attribute value format error.");
}

TEST(StyleReaders, LineEndings)
{
    const struct
    {
        const char* text;
        tme::LineEndingType expected;
    } cases[] = {{"", tme::NotGiven}, {"round", tme::Round}, {"arrow", tme::Arrow},
                 {"flat", tme::Flat}, {"square", tme::Flat}, {"Round", tme::Flat}};
    for (const auto& c : cases)
        EXPECT_EQ(tme::readLineEndingType(*element("x", {{"ending_type", c.text}}), "ending_type"), c.expected)
            << c.text;
    EXPECT_EQ(tme::makeColorAttributeNames(), (std::vector<std::string>{"color", "border_color"}));
}

TEST(StyleReaders, AnimationElementsComeFromTheNamedGroupOrTheElement)
{
    const auto own = element("animation", {{"time", "1"}});
    const auto grouped = element("animation", {{"time", "2"}});
    tme::DynamicsTable table;
    table["fade"] = SymbolTest::animationGroup({element("labeling"), grouped});

    auto symbol = element("line", {}, {element("labeling"), own});
    auto found = tme::animationElements(*symbol, &table);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], own);

    symbol->set("animation_ref", "fade");
    found = tme::animationElements(*symbol, &table);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->attribute("time"), "2"); // the group's child, not the element's own
    // Asked again, and for another kind of child, the group answers alike.
    EXPECT_EQ(tme::animationElements(*symbol, &table), found);
    const auto labelings = tme::referencedChildren(*symbol, "animation_ref", &table, "labeling");
    ASSERT_EQ(labelings.size(), 1u);
    EXPECT_EQ(labelings[0]->name(), "labeling");
    EXPECT_EQ(tme::animationElements(*symbol, &table), found);

    symbol->set("animation_ref", "unknown");
    EXPECT_TRUE(tme::animationElements(*symbol, &table).empty());
    EXPECT_TRUE(tme::animationElements(*symbol, nullptr).empty());
}

TEST(StyleReaders, AnimationTypeIsReadBeforeTheMandatoryTime)
{
    tme::AnimationDescription description;
    tme::readAnimationTypeAndTime(*element("animation", {{"type", "switch_down"}, {"time", "300"}}), description);
    EXPECT_TRUE(description.type == tme::tmrender::switch_down);
    EXPECT_EQ(description.time, 300u);

    tme::AnimationDescription untyped;
    tme::readAnimationTypeAndTime(*element("animation", {{"time", "5"}}), untyped);
    EXPECT_FALSE(untyped.type);

    EXPECT_EQ(failureOf([] {
                  tme::AnimationDescription d;
                  tme::readAnimationTypeAndTime(*element("animation", {{"type", "bad"}}), d);
              }),
              "Animation type value format error.");
    EXPECT_EQ(failureOf([] {
                  tme::AnimationDescription d;
                  tme::readAnimationTypeAndTime(*element("animation", {{"type", "switch_up"}}), d);
              }),
              "Attribute value format error.");
}

TEST(StyleReaders, LineLengths)
{
    const std::vector<tmmath::vector2r> points{{0, 0}, {3, 4}, {3, 10}};
    EXPECT_EQ(tme::polylineLength(points), 11.0f);
    EXPECT_EQ(tme::polylineLength({{1, 1}}), 0.0f);
    EXPECT_EQ(tme::polylineLength({}), 0.0f);

    const tme::PointAccessor plain = boost::bind(&tme::sequence_line, points.data(), boost::placeholders::_1);
    EXPECT_EQ(tme::lineLength(plain, 3), 11.0f);
    EXPECT_EQ(tme::lineLength(plain, 1), 0.0f);
    EXPECT_EQ(tme::lineLength(plain, 0), 0.0f);

    const std::uint16_t indices[] = {2, 1, 0};
    const tme::PointAccessor indexed =
        boost::bind(&tme::indeced_line, points.data(), static_cast<const std::uint16_t*>(indices), boost::placeholders::_1);
    EXPECT_EQ(tme::lineLength(indexed, 3), 11.0f);
    EXPECT_EQ(indexed(0), (tmmath::vector2r{3, 10}));

    EXPECT_THROW(tme::lineLength(tme::PointAccessor(), 2), boost::bad_function_call);
}

tme::StyleLibraryOpener openerOf(const std::string& content)
{
    return [content](const std::string& name) {
        if (name != "Day.xml")
            throw Map::IO::FileNotFoundException(name);
        return Map::IO::create_memory_file(std::vector<char>(content.begin(), content.end()));
    };
}

TEST(StyleLibraryCheck, AnswersWhetherTheFileOpensAndParses)
{
    datafile_builder::style_text style;
    style.section("symbols", "<line name=\"a\" color=\"#FF0000\"/>");
    EXPECT_TRUE(tme::canLoadStyleLibrary(openerOf(style.str()), L"Day.xml"));

    EXPECT_FALSE(tme::canLoadStyleLibrary(tme::StyleLibraryOpener(), L"Day.xml"));
    EXPECT_FALSE(tme::canLoadStyleLibrary(openerOf(style.str()), L"Night.xml"));
    EXPECT_FALSE(tme::canLoadStyleLibrary(openerOf("<not a style"), L"Day.xml"));
    EXPECT_FALSE(tme::canLoadStyleLibrary(openerOf(""), L"Day.xml"));
    EXPECT_FALSE(tme::canLoadStyleLibrary([](const std::string&) { return boost::shared_ptr<Map::IO::IFile>(); },
                                          L"Day.xml"));
}

} // namespace
