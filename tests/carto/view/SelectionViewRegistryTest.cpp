#include "carto/layers/SelectionViewRegistry.h"

#include "tests/carto/support/FakeSelectionView.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct RegistryFixture : ::testing::Test
{
    CartoTest::FakeSelectionView a, b;
    std::string log;
    Carto::SelectionViewRegistry registry{
        [this](unsigned o, const Carto::ISelectionView* v) { log += "show" + std::to_string(o) + name(v) + " "; },
        [this](unsigned o, const Carto::ISelectionView* v) { log += "switch" + std::to_string(o) + name(v) + " "; },
        [this](unsigned o) { log += "clear" + std::to_string(o) + " "; }};
    std::string name(const Carto::ISelectionView* v) const { return v == &a ? "A" : v == &b ? "B" : "?"; }
};

TEST_F(RegistryFixture, FirstMarkStaysInForceUntilItLetsGo)
{
    registry.add(&a, 7);
    registry.add(&b, 7);
    EXPECT_EQ(log, "show7A ");
    EXPECT_EQ(registry.shown_view(7), &a);
    registry.update(&b); // not in force: nothing
    registry.update(&a);
    EXPECT_EQ(log, "show7A switch7A ");
    registry.remove(&a, 7);
    EXPECT_EQ(log, "show7A switch7A switch7B ");
    registry.remove(&b, 7);
    EXPECT_EQ(log, "show7A switch7A switch7B clear7 ");
    EXPECT_EQ(registry.shown_view(7), nullptr);
}

TEST_F(RegistryFixture, WaitingViewsLeaveQuietly)
{
    registry.add(&a, 7);
    registry.add(&b, 7);
    log.clear();
    registry.remove(&b, 7);
    EXPECT_EQ(log, "");
    EXPECT_EQ(registry.shown_view(7), &a);
}

TEST_F(RegistryFixture, RemoveViewClearsAllItsObjects)
{
    registry.add(&a, 1);
    registry.add(&a, 2);
    log.clear();
    registry.remove_all(&a);
    EXPECT_TRUE(log == "clear1 clear2 " || log == "clear2 clear1 ") << log;
    EXPECT_EQ(registry.shown_view(1), nullptr);
    registry.remove_all(&a); // no longer registered: ignored
    registry.update(&a);
    EXPECT_EQ(registry.shown_view(99), nullptr);
}

TEST_F(RegistryFixture, RepeatedAndUnknownPairs)
{
    registry.add(&a, 3);
    registry.add(&a, 3); // counts once
    registry.remove(&a, 3);
    EXPECT_EQ(registry.shown_view(3), nullptr); // nothing left behind
    EXPECT_EQ(log, "show3A clear3 ");
    registry.remove(&b, 3); // never added: nothing
    registry.remove(&a, 3);
    EXPECT_EQ(log, "show3A clear3 ");
}

} // namespace
