#include "engine/animators/IAnimator.h"
#include "engine/scene/CTransformSceneNode.h"
#include "engine/symbols/ModelSymbol.h"
#include "tests/support/symbols/FakeStyleElement.h"
#include "tests/support/symbols/RecordingSymbolMakers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

using SymbolTest::element;
using SymbolTest::RecordedAppearAnimator;
using tme::tmrender::CustomColor;
using Colours = std::vector<std::uint32_t>;
using Attributes = std::map<std::string, std::string>;

// The height animator the makers below make: what it was made of.
class RecordedHeightAnimator : public SymbolTest::IdleAnimator<tme::tmrender::ITransformAnimator>
{
public:
    RecordedHeightAnimator(std::uint64_t time, float from, float to) : duration(time), start(from), factor(to) {}
    std::uint64_t duration;
    float start;
    float factor;
};

class HeightRecordingMakers : public SymbolTest::RecordingSymbolMakers
{
public:
    boost::shared_ptr<tme::tmrender::ITransformAnimator> makeHeightTransformAnimator(std::uint64_t duration, float start,
                                                                                     float factor) override
    {
        return boost::make_shared<RecordedHeightAnimator>(duration, start, factor);
    }
};

boost::shared_ptr<RecordedHeightAnimator> modelHeightOf(const boost::shared_ptr<tme::tmrender::ITransformAnimator>& animator)
{
    return boost::dynamic_pointer_cast<RecordedHeightAnimator>(animator);
}

boost::shared_ptr<RecordedAppearAnimator> modelFadeOf(const boost::shared_ptr<tme::tmrender::ISkinAnimator>& animator)
{
    return boost::dynamic_pointer_cast<RecordedAppearAnimator>(animator);
}

Attributes modelColours()
{
    return {{"texture_color", "#80FFFFFF"}, {"contour_color", "#FF102030"}};
}

class ModelSymbolTest : public ::testing::Test
{
protected:
    ModelSymbolTest() { tme::installSymbolMakers(boost::make_shared<HeightRecordingMakers>()); }
    ~ModelSymbolTest() override { tme::installSymbolMakers(nullptr); }

    tme::DynamicsTable animations;
};

TEST_F(ModelSymbolTest, ModelsWithoutEntriesGetUntimedDefaults)
{
    const struct
    {
        bool volumetric;
        float factor;
    } cases[] = {{false, 0.1f}, {true, 1.0f}};
    for (const auto& c : cases) {
        const auto definition = element(c.volumetric ? "model_volumetric" : "model_flat", modelColours());
        boost::shared_ptr<tme::ModelSymbol> symbol;
        if (c.volumetric)
            symbol = boost::make_shared<tme::ModelSymbolVolumetric>(definition, &animations);
        else
            symbol = boost::make_shared<tme::ModelSymbolFlat>(definition, &animations);
        EXPECT_EQ(tme::colorValues(symbol->colors), (Colours{0x80808080u, 0xFF102030u}));
        EXPECT_EQ(symbol->getSymbolClass(), tme::tmrender::Model);
        EXPECT_FALSE(symbol->isHeavy());
        const auto height = modelHeightOf(symbol->getTransformAnimator(tme::tmrender::switch_up));
        ASSERT_TRUE(height);
        EXPECT_EQ(height->duration, 0u);
        EXPECT_EQ(height->start, 0.1f);
        EXPECT_EQ(height->factor, c.factor);
        const auto fade = modelFadeOf(symbol->getSkinAnimator(tme::tmrender::first_appear, CustomColor()));
        ASSERT_TRUE(fade);
        EXPECT_EQ(fade->setup.duration, 0u);
        EXPECT_EQ(fade->from(), tme::colorValues(symbol->colors));
        EXPECT_EQ(fade->to(), tme::colorValues(symbol->colors));
        EXPECT_FALSE(fade->setup.colorIndex);
        EXPECT_FALSE(fade->setup.scaleThreshold);
        EXPECT_FALSE(symbol->getMorphAnimator(tme::tmrender::first_appear));

        // Models hang under a transform node of their own, holding the identity.
        EXPECT_FALSE(symbol->createSceneNode(CustomColor()));
        const auto node = symbol->createTransformSceneNode();
        const auto* transform = dynamic_cast<tme::tmrender::CTransformSceneNode*>(node.get());
        ASSERT_NE(transform, nullptr);
        ASSERT_NE(transform->getTransform(), nullptr);
        EXPECT_EQ(std::memcmp(transform->getTransform(), &tmmath::IdentityMatrix, sizeof(tmmath::matrix4r)), 0);
    }
}

TEST_F(ModelSymbolTest, EntriesMakeFadesAndVolumetricHeightsByType)
{
    animations["models"] = SymbolTest::animationGroup(
        {element("animation", {{"type", "first_appear"}, {"time", "300"}, {"contour_color", "#FF000000"}}),
         element("animation", {{"type", "switch_up"}, {"time", "400"}}),
         element("animation", {{"time", "500"}, {"texture_color", "#FFFFFFFF"}})});
    auto definition = element("model_flat", modelColours());
    definition->set("animation_ref", "models");

    const tme::ModelSymbolFlat flat(definition, &animations);
    const auto appear = modelFadeOf(flat.animators.findSkinAnimator(tme::tmrender::first_appear));
    ASSERT_TRUE(appear);
    EXPECT_EQ(appear->setup.duration, 300u);
    EXPECT_EQ(appear->from(), (Colours{0x80808080u, 0xFF000000u}));
    EXPECT_EQ(flat.animators.skinAnimators.count(tme::tmrender::switch_up), 0u); // no colour: no fade
    const auto fallback = modelFadeOf(flat.animators.defaultSkinAnimator);
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->setup.duration, 500u);
    EXPECT_EQ(fallback->from(), (Colours{0xFFFFFFFFu, 0xFF102030u}));
    // A flat model keeps its flat height for every type.
    EXPECT_TRUE(flat.animators.transformAnimators.empty());
    EXPECT_EQ(modelHeightOf(flat.animators.defaultTransformAnimator)->factor, 0.1f);

    tme::ModelSymbolVolumetric volumetric(definition, &animations);
    const struct
    {
        tme::tmrender::AnimationType type;
        std::uint64_t duration;
    } heights[] = {{tme::tmrender::first_appear, 300}, {tme::tmrender::switch_up, 400}, {tme::tmrender::switch_down, 500}};
    for (const auto& h : heights) {
        const auto height = modelHeightOf(volumetric.getTransformAnimator(h.type));
        ASSERT_TRUE(height);
        EXPECT_EQ(height->duration, h.duration);
        EXPECT_EQ(height->factor, 1.0f);
    }
}

TEST_F(ModelSymbolTest, FailuresFollowTheReadingOrder)
{
    const auto failure = [this](const SymbolTest::FakeElementPtr& definition) -> std::string {
        try {
            tme::ModelSymbolVolumetric(definition, &animations);
        } catch (const std::exception& e) {
            return e.what();
        }
        return "<built>";
    };
    const std::string format = "Attribute value format error.";
    const struct
    {
        SymbolTest::FakeElementPtr definition;
        std::string expected;
    } cases[] = {
        {element("model_volumetric", {{"contour_color", "#FF000000"}}), format},
        {element("model_volumetric", {{"texture_color", "#FF000000"}}), format},
        {element("model_volumetric", modelColours(), {element("animation", {{"texture_color", "#FF000000"}})}), format},
        {element("model_volumetric", modelColours(), {element("animation", {{"type", "grow"}, {"time", "1"}})}),
         "Animation type value format error."},
        {element("model_volumetric", {{"texture_color", "#FF000000"}, {"contour_color", "#FF000000"},
                                      {"animation_ref", "unknown"}}),
         "<built>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(failure(c.definition), c.expected);
}

} // namespace
