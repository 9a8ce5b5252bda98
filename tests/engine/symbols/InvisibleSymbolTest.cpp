#include "engine/symbols/SymbolKinds.h"
#include "tests/support/symbols/FakeStyleElement.h"

#include <gtest/gtest.h>

namespace {

using tme::tmrender::CustomColor;

// The invisible kind and the traffic data kinds behave alike: an invisible flat node whatever
// the colour, no animators, class Invisible.
TEST(InvisibleSymbol, DrawsAnInvisibleFlatNodeAndHasNoAnimators)
{
    const auto data = SymbolTest::element(
        "traffic_morph_data", {{"time", "1"}, {"delay_coeff", "1"}, {"morph_coeff", "1"}});
    const boost::shared_ptr<tme::tmrender::ISymbol> symbols[] = {
        boost::make_shared<tme::InvisibleSymbol>(),
        boost::make_shared<tme::TrafficMorphData>(data),
        boost::make_shared<tme::TrafficSkinData>(data),
    };
    for (const auto& symbol : symbols) {
        EXPECT_EQ(symbol->getSymbolClass(), tme::tmrender::Invisible);
        EXPECT_FALSE(symbol->isHeavy());
        for (const CustomColor& colour : {CustomColor(), CustomColor(tmmath::CPremultipliedColor{0xFF00FF00u})}) {
            const auto node = symbol->createSceneNode(colour);
            ASSERT_NE(dynamic_cast<tme::tmrender::CInvisibleSceneNode*>(node.get()), nullptr);
            EXPECT_EQ(node->flags, 0x100u);
            for (auto type : {tme::tmrender::first_appear, tme::tmrender::switch_up, tme::tmrender::switch_down}) {
                EXPECT_FALSE(symbol->getSkinAnimator(type, colour));
                EXPECT_FALSE(symbol->getMorphAnimator(type));
                EXPECT_FALSE(symbol->getTransformAnimator(type));
            }
        }
        EXPECT_FALSE(symbol->createTransformSceneNode());
    }
    EXPECT_NE(symbols[0]->createSceneNode(CustomColor()), symbols[0]->createSceneNode(CustomColor()));
}

} // namespace
