#include "engine/symbols/SymbolAnimatorSet.h"
#include "tests/support/symbols/RecordingSymbolMakers.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using SymbolTest::CloningSkinAnimator;
using tme::tmrender::AnimationType;
using tme::tmrender::CustomColor;

const CustomColor kRed = tmmath::CPremultipliedColor{0xFFFF0000u};
const CustomColor kBlue = tmmath::CPremultipliedColor{0xFF0000FFu};

TEST(SymbolAnimatorSet, EntriesWinOverDefaultsEvenWhenEmpty)
{
    tme::SymbolAnimatorSet set;
    const auto fallback = boost::make_shared<CloningSkinAnimator>();
    const auto appear = boost::make_shared<CloningSkinAnimator>();
    set.setDefaultSkinAnimator(fallback);
    set.setSkinAnimator(tme::tmrender::first_appear, appear);
    set.setSkinAnimator(tme::tmrender::switch_down, nullptr);

    EXPECT_EQ(set.findSkinAnimator(tme::tmrender::first_appear), appear);
    EXPECT_EQ(set.findSkinAnimator(tme::tmrender::switch_up), fallback);
    EXPECT_EQ(set.findSkinAnimator(tme::tmrender::switch_down), nullptr);
    EXPECT_EQ(set.getSkinAnimator(tme::tmrender::switch_up, CustomColor()), fallback);

    const auto replacement = boost::make_shared<CloningSkinAnimator>();
    set.setSkinAnimator(tme::tmrender::first_appear, replacement);
    EXPECT_EQ(set.findSkinAnimator(tme::tmrender::first_appear), replacement);

    const auto morph = boost::make_shared<SymbolTest::IdleAnimator<tme::tmrender::IMorphAnimator>>();
    EXPECT_EQ(set.getMorphAnimator(tme::tmrender::switch_up), nullptr);
    set.setDefaultMorphAnimator(morph);
    EXPECT_EQ(set.getMorphAnimator(tme::tmrender::switch_up), morph);
    set.setMorphAnimator(tme::tmrender::switch_up, nullptr);
    EXPECT_EQ(set.getMorphAnimator(tme::tmrender::switch_up), nullptr);
    EXPECT_EQ(set.getTransformAnimator(tme::tmrender::first_appear), nullptr);
}

TEST(SymbolAnimatorSet, CustomColoursAreClonedOncePerTypeAndColour)
{
    tme::SymbolAnimatorSet set;
    const auto base = boost::make_shared<CloningSkinAnimator>();
    set.setDefaultSkinAnimator(base);

    const auto red = set.getSkinAnimator(tme::tmrender::first_appear, kRed);
    ASSERT_NE(red, nullptr);
    EXPECT_NE(red, base);
    EXPECT_TRUE(boost::dynamic_pointer_cast<CloningSkinAnimator>(red)->clonedFor == 0xFFFF0000u);
    EXPECT_EQ(set.getSkinAnimator(tme::tmrender::first_appear, kRed), red);
    EXPECT_EQ(base->clones, 1);

    EXPECT_NE(set.getSkinAnimator(tme::tmrender::first_appear, kBlue), red);
    EXPECT_NE(set.getSkinAnimator(tme::tmrender::switch_up, kRed), red);
    EXPECT_EQ(base->clones, 3);

    // Without a colour the cache is never touched.
    EXPECT_EQ(set.getSkinAnimator(tme::tmrender::first_appear, CustomColor()), base);
    EXPECT_EQ(base->clones, 3);
}

TEST(SymbolAnimatorSet, NoBaseAnimatorCachesNothing)
{
    tme::SymbolAnimatorSet set;
    EXPECT_EQ(set.getSkinAnimator(tme::tmrender::switch_down, kRed), nullptr);
    EXPECT_TRUE(set.customColorSkinAnimators.empty());
    // An animator installed afterwards is cloned then.
    set.setDefaultSkinAnimator(boost::make_shared<CloningSkinAnimator>());
    EXPECT_NE(set.getSkinAnimator(tme::tmrender::switch_down, kRed), nullptr);
}

TEST(SymbolAnimatorSet, ConcurrentLookupsShareOneClone)
{
    tme::SymbolAnimatorSet set;
    const auto base = boost::make_shared<CloningSkinAnimator>();
    set.setDefaultSkinAnimator(base);
    std::vector<boost::shared_ptr<tme::tmrender::ISkinAnimator>> seen(8);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&set, &seen, i] {
            for (int round = 0; round < 50; ++round)
                seen[i] = set.getSkinAnimator(tme::tmrender::first_appear, kRed);
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(base->clones, 1);
    for (const auto& animator : seen)
        EXPECT_EQ(animator, seen[0]);
}

} // namespace
