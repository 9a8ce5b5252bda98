#include "engine/animators/LinesColorSetAnimator.h"
#include "engine/scene/CSysMemSurface.h"
#include "engine/style/TypedValues.h"
#include "engine/symbols/SymbolKinds.h"
#include "tests/support/symbols/FakeStyleElement.h"
#include "tests/support/symbols/FakeSymbolResolver.h"
#include "tests/support/symbols/RecordingSymbolMakers.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using SymbolTest::element;
using SymbolTest::FakeSymbolResolver;
using SymbolTest::RecordedAppearAnimator;
using SymbolTest::RecordedHideAnimator;
using SymbolTest::RecordedMaterialNode;
using tme::tmrender::CustomColor;
using Colours = std::vector<std::uint32_t>;

class AreaSymbolTest : public ::testing::Test
{
protected:
    // A "line" border of the given colour, with the given animation children.
    tme::SymbolPtr border(const std::string& colour, std::initializer_list<MapSymbol::IO::ElementPtr> animations = {})
    {
        return boost::make_shared<tme::LineSymbol>(element("line", {{"color", colour}}, animations), nullptr,
                                                   tme::tmrender::screen);
    }
    boost::shared_ptr<tme::AreaSymbol> area(const SymbolTest::FakeElementPtr& definition,
                                            tme::tmrender::DeviceType device = tme::tmrender::screen)
    {
        return boost::make_shared<tme::AreaSymbol>(definition, &animations, &textures, resolver, device);
    }
    std::string failure(const SymbolTest::FakeElementPtr& definition, tme::tmrender::DeviceType device)
    {
        try {
            area(definition, device);
        } catch (const std::exception& e) {
            return e.what();
        }
        return "<built>";
    }

    SymbolTest::ScopedRecordingMakers recording;
    tme::DynamicsTable animations;
    tme::TexturesTable textures;
    FakeSymbolResolver resolver;
};

boost::shared_ptr<RecordedAppearAnimator> appear(const boost::shared_ptr<tme::tmrender::ISkinAnimator>& animator)
{
    return boost::dynamic_pointer_cast<RecordedAppearAnimator>(animator);
}

TEST_F(AreaSymbolTest, FillColourIsPremultiplied)
{
    const auto symbol = area(element("area", {{"color", "#80FF0000"}}));
    EXPECT_EQ(tme::colorValues(symbol->colors), Colours{0x80800000u});
    EXPECT_EQ(symbol->getSymbolClass(), tme::tmrender::Area);
    EXPECT_FALSE(symbol->isHeavy());
    const auto hide = boost::dynamic_pointer_cast<RecordedHideAnimator>(symbol->animators.defaultMorphAnimator);
    ASSERT_NE(hide, nullptr);
    EXPECT_FALSE(hide->showLines);
    EXPECT_TRUE(hide->showTriangles);
}

TEST_F(AreaSymbolTest, BorderMergeRules)
{
    resolver.add("invisible", boost::make_shared<tme::InvisibleSymbol>());
    resolver.add("clear", border("#00FFFFFF"));
    resolver.add("same", border("#FF336699"));
    resolver.add("blue", border("#FF0000FF"));

    const struct
    {
        std::string fill, border;
        tme::tmrender::DeviceType device;
        bool holdsBorder;
        Colours colours;
        bool linesColourSet; // else a hide animator (showLines, showTriangles)
        bool showLines, showTriangles;
    } cases[] = {
        {"#FF336699", "invisible", tme::tmrender::screen, false, {0xFF336699u}, false, false, true},
        {"#FF336699", "clear", tme::tmrender::screen, true, {0xFF336699u}, false, false, true},
        {"#FF336699", "same", tme::tmrender::printer, true, {0xFF336699u}, false, false, true},
        {"#FF336699", "same", tme::tmrender::screen, true, {0xFF336699u, 0xFF336699u}, true, false, false},
        {"#FF336699", "blue", tme::tmrender::printer, true, {0xFF336699u, 0xFF0000FFu}, true, false, false},
        {"#00336699", "blue", tme::tmrender::screen, true, {0xFF0000FFu}, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fill + " " + c.border);
        const auto symbol = area(element("area", {{"color", c.fill}, {"border_ref", c.border}}), c.device);
        EXPECT_EQ(symbol->borderSymbol != nullptr, c.holdsBorder);
        EXPECT_EQ(tme::colorValues(symbol->colors), c.colours);
        const auto morph = symbol->getMorphAnimator(tme::tmrender::first_appear);
        if (c.linesColourSet) {
            const auto set = boost::dynamic_pointer_cast<tme::LinesColorSetAnimator>(morph);
            ASSERT_NE(set, nullptr);
            EXPECT_EQ(set->lineColourIndex, 1);
        } else {
            const auto hide = boost::dynamic_pointer_cast<RecordedHideAnimator>(morph);
            ASSERT_NE(hide, nullptr);
            EXPECT_EQ(hide->showLines, c.showLines);
            EXPECT_EQ(hide->showTriangles, c.showTriangles);
        }
    }
}

TEST_F(AreaSymbolTest, FailuresAndTheirOrder)
{
    textures["brick"] = nullptr;
    const struct
    {
        std::map<std::string, std::string> attributes;
        tme::tmrender::DeviceType device;
        std::string expected;
    } cases[] = {
        {{{"texture_ref", "none"}}, tme::tmrender::screen, "Attribute value format error."},
        {{{"color", "#FF000000"}, {"texture_ref", "none"}}, tme::tmrender::screen,
         "Reference 'texture_ref=\"none\"' to unexisting item."},
        {{{"color", "#FF000000"}, {"texture_ref", "none"}, {"texture_use_alpha", "yes"}}, tme::tmrender::printer,
         "Boolean value format error."},
        {{{"color", "#FF000000"}, {"texture_ref", "brick"}, {"texture_scale_step", "1.5"}}, tme::tmrender::printer,
         "Attribute value format error."},
        {{{"color", "#FF000000"}, {"border_ref", "missing"}}, tme::tmrender::screen, "missing"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(failure(element("area", c.attributes), c.device), c.expected);
    EXPECT_THROW(area(element("area", {{"color", "#FF000000"}, {"texture_ref", "none"}})),
                 tme::InvalidElementReferenceException);
}

TEST_F(AreaSymbolTest, TexturedAreaOnThePrinterHasOnlyTheTextureAnimator)
{
    textures["brick"] = nullptr;
    const struct
    {
        std::string step;
        float expected;
    } cases[] = {{"", 1.5f}, {"0", 1.0f}, {"50", 1.5f}, {"200", 3.0f}};
    for (const auto& c : cases) {
        auto definition = element("area", {{"color", "#FF000000"}, {"texture_ref", "brick"}, {"texture_use_alpha", "true"}},
                                  {element("animation", {{"time", "10"}, {"type", "switch_up"}})});
        if (!c.step.empty())
            definition->set("texture_scale_step", c.step);
        const auto printer = area(definition, tme::tmrender::printer);
        const auto textured =
            boost::dynamic_pointer_cast<SymbolTest::RecordedTexturedAreaAnimator>(printer->animators.defaultSkinAnimator);
        ASSERT_NE(textured, nullptr);
        EXPECT_EQ(textured->scaleStep, c.expected) << c.step;
        EXPECT_TRUE(printer->animators.skinAnimators.empty());
        EXPECT_TRUE(printer->textureUseAlpha);

        const auto screen = area(definition, tme::tmrender::screen);
        EXPECT_NE(appear(screen->getSkinAnimator(tme::tmrender::switch_up, CustomColor())), nullptr);
    }
}

TEST_F(AreaSymbolTest, AnimationsStartFromTheirFillColour)
{
    const auto symbol = area(element("area", {{"color", "#FF00FF00"}},
                                     {element("animation", {{"time", "10"}, {"type", "switch_up"}}),
                                      element("animation", {{"time", "20"}, {"type", "switch_up"}, {"color", "#00000000"}}),
                                      element("animation", {{"time", "30"}})}));
    const auto up = appear(symbol->getSkinAnimator(tme::tmrender::switch_up, CustomColor()));
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->setup.duration, 20u);
    EXPECT_EQ(up->from(), Colours{0u});
    EXPECT_EQ(up->to(), Colours{0xFF00FF00u});
    EXPECT_TRUE(up->setup.colorIndex == 0u);
    EXPECT_EQ(appear(symbol->animators.defaultSkinAnimator)->setup.duration, 30u);
}

TEST_F(AreaSymbolTest, BorderAnimationsJoinTheFillsAtTheBordersOffset)
{
    // A two-colour border whose appearance starts from two colours of its own.
    const auto twoColourBorder = boost::make_shared<tme::LineSymbol>(
        element("wide_line", {{"color", "#FF0000FF"}, {"border_color", "#FF00FFFF"}},
                {element("animation", {{"time", "50"}, {"type", "first_appear"}, {"color", "#00000000"},
                                       {"border_color", "#00000000"}})}),
        nullptr, tme::makeColorAttributeNames(), tme::tmrender::screen);
    resolver.add("wide", twoColourBorder);

    // Visible fill: fill, then the border's start colours from entry 1 on; the fill's own
    // animation gives entry 0 and the timing.
    const auto filled = area(element("area", {{"color", "#FFFF0000"}, {"border_ref", "wide"}},
                                     {element("animation", {{"time", "70"}, {"type", "first_appear"}, {"color", "#80FF0000"}})}));
    EXPECT_EQ(tme::colorValues(filled->colors), (Colours{0xFFFF0000u, 0xFF0000FFu, 0xFF00FFFFu}));
    auto combined = appear(filled->getSkinAnimator(tme::tmrender::first_appear, CustomColor()));
    ASSERT_NE(combined, nullptr);
    EXPECT_EQ(combined->setup.duration, 70u);
    EXPECT_EQ(combined->from(), (Colours{0x80800000u, 0u, 0u}));
    EXPECT_EQ(combined->to(), tme::colorValues(filled->colors));
    // Types that neither side animates are left alone.
    EXPECT_EQ(filled->getSkinAnimator(tme::tmrender::switch_down, CustomColor()), nullptr);

    // Transparent fill: the colours are the border's alone and its start colours fill the
    // whole stream from entry 0, nothing written past its end.
    const auto hollow = area(element("area", {{"color", "#00FF0000"}, {"border_ref", "wide"}}));
    EXPECT_EQ(tme::colorValues(hollow->colors), (Colours{0xFF0000FFu, 0xFF00FFFFu}));
    combined = appear(hollow->getSkinAnimator(tme::tmrender::first_appear, CustomColor()));
    ASSERT_NE(combined, nullptr);
    EXPECT_EQ(combined->setup.duration, 50u);
    EXPECT_EQ(combined->from(), (Colours{0u, 0u}));
    EXPECT_EQ(combined->to(), (Colours{0xFF0000FFu, 0xFF00FFFFu}));
}

TEST_F(AreaSymbolTest, SceneNodesPerDevice)
{
    const tme::TInterface<tme::tmrender::ISurface> brick(new tme::tmrender::CSysMemSurface(1, {3, 2}, 0u));
    textures["brick"] = brick;
    resolver.add("blue", border("#FF0000FF"));
    const auto definition = element("area", {{"color", "#FFFFFFFF"}, {"border_ref", "blue"}, {"texture_ref", "brick"}});

    const auto screen = area(definition, tme::tmrender::screen);
    const auto node = screen->createSceneNode(CustomColor());
    auto* recorded = dynamic_cast<RecordedMaterialNode*>(node.get());
    ASSERT_NE(recorded, nullptr);
    EXPECT_FALSE(recorded->setup.tilingTexture);
    EXPECT_EQ(recorded->setup.materialCode, 0x101u);
    EXPECT_EQ(recorded->setup.flags, 0x100u);
    EXPECT_FALSE(recorded->setup.trianglesMergeLinker);
    EXPECT_EQ(recorded->colors(), (Colours{0xFFFFFFFFu, 0xFF0000FFu}));

    // A custom colour takes the fill's place; the border keeps its brightness relative to it.
    const auto custom = screen->createSceneNode(CustomColor(tmmath::CPremultipliedColor{0xFF00FF00u}));
    EXPECT_EQ(dynamic_cast<RecordedMaterialNode*>(custom.get())->colors(), (Colours{0xFF00FF00u, 0xFF001200u}));

    const auto printer = area(definition, tme::tmrender::printer);
    const auto tiled = printer->createSceneNode(CustomColor());
    recorded = dynamic_cast<RecordedMaterialNode*>(tiled.get());
    ASSERT_NE(recorded, nullptr);
    EXPECT_TRUE(recorded->setup.tilingTexture);
    EXPECT_EQ(recorded->setup.materialCode, 0x200u);
    EXPECT_EQ(recorded->setup.texture, brick);
    EXPECT_TRUE(recorded->setup.trianglesMergeLinker);
}

TEST_F(AreaSymbolTest, SelfReferencingBorderIsRefused)
{
    resolver.define("loop", [this](tme::SymbolResolver& r) -> tme::SymbolPtr {
        return boost::make_shared<tme::AreaSymbol>(element("area", {{"color", "#FF000000"}, {"border_ref", "loop"}}),
                                                   &animations, &textures, r, tme::tmrender::screen);
    });
    EXPECT_THROW(resolver.resolve("loop"), MapSymbol::CyclicItemReferenceException);
    EXPECT_EQ(resolver.asked, (std::vector<std::string>{"loop", "loop"}));
}

TEST_F(AreaSymbolTest, ProgramMadeAreasCopyTheirColours)
{
    tme::tmrender::SColorStream colours({0xFF102030u});
    tme::AreaSymbol symbol(colours, tme::tmrender::screen);
    EXPECT_EQ(tme::colorValues(symbol.colors), Colours{0xFF102030u});
    EXPECT_EQ(symbol.getMorphAnimator(tme::tmrender::first_appear), nullptr);
    EXPECT_EQ(symbol.getSkinAnimator(tme::tmrender::first_appear, CustomColor(tmmath::CPremultipliedColor{1})), nullptr);
    EXPECT_EQ(symbol.borderSymbol, nullptr);
}

} // namespace
