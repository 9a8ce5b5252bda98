#include "engine/scene/ISceneNode.h"
#include "engine/style/ItemResolution.h"
#include "engine/symbols/SymbolKinds.h"
#include "engine/symbols/TrafficLineData.h"
#include "engine/symbols/TrafficLineSymbol.h"
#include "tests/engine/symbols/GeneratedLineTesting.h"
#include "tests/support/symbols/FakeStyleElement.h"
#include "tests/support/symbols/FakeSymbolResolver.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using GeneratedLineTest::failure;
using GeneratedLineTest::FakeCoordSystem;
using GeneratedLineTest::RecordedTrafficAnimator;
using SymbolTest::element;
using Attributes = std::map<std::string, std::string>;

class TrafficLineSymbolTest : public ::testing::Test
{
protected:
    TrafficLineSymbolTest()
    {
        resolver.define("slow", [](tme::SymbolResolver&) {
            return boost::make_shared<tme::TrafficMorphData>(
                morphData("1 2", {{"time", "100"}, {"delay_coeff", "3"}, {"morph_coeff", "0.5"}}));
        });
        resolver.define("fast", [](tme::SymbolResolver&) {
            return boost::make_shared<tme::TrafficMorphData>(
                morphData("4", {{"time", "50"}, {"delay_coeff", "1"}, {"morph_coeff", "2"}}));
        });
        resolver.define("blink", [](tme::SymbolResolver&) {
            auto skin = element("traffic_skin_data", {{"time", "70"}, {"delay_coeff", "9"}});
            skin->setText("0.25");
            return boost::make_shared<tme::TrafficSkinData>(skin);
        });
        resolver.add("road", boost::make_shared<tme::InvisibleSymbol>());
    }

    static SymbolTest::FakeElementPtr morphData(const std::string& text, const Attributes& attributes)
    {
        auto data = element("traffic_morph_data", attributes);
        data->setText(text);
        return data;
    }
    static Attributes traffic()
    {
        return {{"color", "#FF00FF00"},   {"border_color", "#80FFFFFF"}, {"width_map_cm", "250"},
                {"arrow_step_cm", "400"}, {"arrow_width_cm", "50"},      {"arrow_length_cm", "100"},
                {"ending_type", "arrow"}, {"starting_type", "round"}};
    }
    boost::shared_ptr<tme::TrafficLineSymbol> build(const SymbolTest::FakeElementPtr& line)
    {
        return boost::make_shared<tme::TrafficLineSymbol>(line, nullptr, resolver, &metres);
    }
    static const tme::TrafficLineAnimatorSetup& setupOf(tme::TrafficLineSymbol& symbol)
    {
        return boost::dynamic_pointer_cast<RecordedTrafficAnimator>(symbol.getMorphAnimator(tme::tmrender::switch_down))
            ->setup;
    }

    GeneratedLineTest::ScopedGeneratedLineMakers recording;
    SymbolTest::FakeSymbolResolver resolver;
    FakeCoordSystem metres{1.0f};
};

TEST_F(TrafficLineSymbolTest, DataTextIsAListOfNumbers)
{
    const struct
    {
        std::string text;
        std::vector<float> expected;
    } cases[] = {
        {"1 2.5\n3\t", {1.0f, 2.5f, 3.0f}},
        {"  \n\t ", {}},
        {"", {}},
        {"4\r\n-0.5x", {4.0f, -0.5f}}, // what follows a number is ignored
    };
    for (const auto& c : cases) {
        tme::TrafficMorphData data(morphData(c.text, {{"time", "7"}, {"delay_coeff", "2"}, {"morph_coeff", "1.5"}}));
        EXPECT_EQ(*data.values, c.expected) << c.text;
        EXPECT_EQ(data.time, 7u);
        EXPECT_EQ(data.delayCoeff, 2u);
        EXPECT_EQ(data.morphCoeff, 1.5f);
        EXPECT_EQ(data.getSymbolClass(), tme::tmrender::Invisible);
        // Drawn as an invisible symbol: a node that draws nothing.
        EXPECT_NE(dynamic_cast<tme::tmrender::CInvisibleSceneNode*>(data.createSceneNode({}).get()), nullptr);
    }
}

TEST_F(TrafficLineSymbolTest, DataFailures)
{
    const struct
    {
        std::string text;
        Attributes attributes;
        std::string expected;
    } cases[] = {
        {"1", {{"delay_coeff", "1"}, {"morph_coeff", "1"}}, "Attribute value format error."},
        {"1", {{"time", "1"}, {"morph_coeff", "1"}}, "Attribute value format error."},
        {"1", {{"time", "1"}, {"delay_coeff", "1"}}, "Attribute has value '' that has invalid formatting."},
        {"1 x2",
         {{"time", "1"}, {"delay_coeff", "1"}, {"morph_coeff", "1"}},
         "Attribute has value 'x2' that has invalid formatting."},
        {"x2", {}, "Attribute has value 'x2' that has invalid formatting."}, // the text is read first
    };
    for (const auto& c : cases)
        EXPECT_EQ(failure([&] { tme::TrafficMorphData data(morphData(c.text, c.attributes)); }), c.expected);
    EXPECT_EQ(failure([] {
                  tme::TrafficSkinData data(element("traffic_skin_data", {{"time", "1"}}));
              }),
              "Attribute value format error.");
}

TEST_F(TrafficLineSymbolTest, LineWithoutAnimationsHasEmptySettings)
{
    const auto symbol = build(element("traffic_line", traffic()));
    const tme::TrafficLineAnimatorSetup& setup = setupOf(*symbol);
    ASSERT_NE(setup.morphValues, nullptr);
    ASSERT_NE(setup.skinValues, nullptr);
    EXPECT_TRUE(setup.morphValues->empty());
    EXPECT_TRUE(setup.skinValues->empty());
    EXPECT_EQ(setup.morphTime + setup.skinTime + setup.morphDelayCoeff + setup.skinDelayCoeff, 0u);
    EXPECT_EQ(setup.morphCoeff, 0.0f);
    EXPECT_EQ(tme::colorValues(*setup.from), (std::vector<std::uint32_t>{0u, 0u}));
    EXPECT_EQ(tme::colorValues(*setup.to), (std::vector<std::uint32_t>{0xFF00FF00u, 0x80808080u}));

    const tme::ArrowLineAttributes& arrows = *setup.arrows;
    EXPECT_EQ(arrows.width, 2.5f);
    EXPECT_EQ(arrows.step, 4.0f);
    EXPECT_EQ(arrows.arrowWidth, 0.5f);
    EXPECT_EQ(arrows.length, 1.0f);
    EXPECT_EQ(arrows.delta, 0.0f);
    EXPECT_EQ(arrows.endingType, tme::Arrow);
    EXPECT_EQ(arrows.startingType, tme::Round);

    // One animator serves as morph and skin animator for every type.
    const auto skin = symbol->getSkinAnimator(tme::tmrender::first_appear, tme::tmrender::CustomColor());
    EXPECT_EQ(dynamic_cast<RecordedTrafficAnimator*>(skin.get()),
              dynamic_cast<RecordedTrafficAnimator*>(symbol->getMorphAnimator(tme::tmrender::first_appear).get()));
    EXPECT_NE(skin, nullptr);
}

TEST_F(TrafficLineSymbolTest, AnimationEntriesPickColoursAndData)
{
    Attributes attributes = traffic();
    attributes["arrow_delta_cm"] = "150";
    const auto symbol = build(element(
        "traffic_line", attributes,
        {element("animation", {{"color", "#00000000"}, {"morph_data_ref", "slow"}, {"skin_data_ref", "blink"}}),
         element("labeling", {{"morph_data_ref", "nowhere"}}),
         element("animation", {{"border_color", "#FF0000FF"}, {"morph_data_ref", "fast"}, {"skin_data_ref", "road"}}),
         element("animation", {{"morph_data_ref", "blink"}})}));
    const tme::TrafficLineAnimatorSetup& setup = setupOf(*symbol);
    // The last entry's colours, the symbol's own where it gives none.
    EXPECT_EQ(tme::colorValues(*setup.from), (std::vector<std::uint32_t>{0xFF00FF00u, 0x80808080u}));
    // The later morph data wins; skin data named where morph data belongs, or an invisible symbol, is ignored.
    EXPECT_EQ(*setup.morphValues, std::vector<float>{4.0f});
    EXPECT_EQ(setup.morphTime, 50u);
    EXPECT_EQ(setup.morphDelayCoeff, 1u);
    EXPECT_EQ(setup.morphCoeff, 2.0f);
    EXPECT_EQ(*setup.skinValues, std::vector<float>{0.25f});
    EXPECT_EQ(setup.skinTime, 70u);
    EXPECT_EQ(setup.skinDelayCoeff, 9u);
    EXPECT_EQ(setup.arrows->delta, 1.5f);

    // Data elements and their lists are shared by every line that names them.
    const auto other = build(element("traffic_line", traffic(), {element("animation", {{"morph_data_ref", "fast"}})}));
    EXPECT_EQ(setupOf(*other).morphValues, setup.morphValues);
}

TEST_F(TrafficLineSymbolTest, FailuresFollowTheReadingOrder)
{
    const struct
    {
        std::vector<std::string> removed;
        std::vector<MapSymbol::IO::ElementPtr> children;
        std::string expected;
    } cases[] = {
        {{"width_map_cm", "arrow_step_cm"}, {}, "Missed mandatory attribute with name :width_map_cm"},
        {{"arrow_length_cm", "arrow_width_cm"}, {}, "Missed mandatory attribute with name :arrow_width_cm"},
        {{"arrow_length_cm", "color"}, {}, "Missed mandatory attribute with name :arrow_length_cm"},
        {{"border_color"}, {}, "Attribute value format error."},
        {{}, {element("animation", {{"color", "green"}})}, "Attribute value format error."},
        {{}, {element("animation", {{"skin_data_ref", "nowhere"}})}, "nowhere"},
    };
    for (const auto& c : cases) {
        Attributes attributes = traffic();
        for (const std::string& name : c.removed)
            attributes.erase(name);
        auto line = element("traffic_line", attributes);
        for (const auto& child : c.children)
            line->add(child);
        EXPECT_EQ(failure([&] { build(line); }), c.expected);
    }
}

TEST_F(TrafficLineSymbolTest, ALineNamingItselfIsRefused)
{
    const auto loop = element("traffic_line", traffic(), {element("animation", {{"morph_data_ref", "loop"}})});
    resolver.define("loop", [&](tme::SymbolResolver& r) {
        return boost::make_shared<tme::TrafficLineSymbol>(loop, nullptr, r, &metres);
    });
    try {
        resolver.resolve("loop");
        FAIL() << "built";
    } catch (const MapSymbol::CyclicItemReferenceException& e) {
        EXPECT_STREQ(e.what(), "loop");
    }
}

TEST_F(TrafficLineSymbolTest, NodesHaveNoFlagWidthOrLinker)
{
    const auto symbol = build(element("traffic_line", traffic()));
    GeneratedLineTest::expectGeneratedNodes(*symbol, {0xFF00FF00u, 0x80808080u}, 0u);
    EXPECT_TRUE(symbol->isHeavy());
    EXPECT_EQ(symbol->getSymbolClass(), tme::tmrender::Line);
}

} // namespace
