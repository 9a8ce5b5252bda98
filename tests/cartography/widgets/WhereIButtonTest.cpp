// The where-am-I button: its picture per follow mode and its click through the follow driver.

#include "cartography/widgets/WhereIButton.h"

#include "system/registry/ComponentRegistry.h"

#include <gtest/gtest.h>

namespace WhereIButtonTest {

using Location::IFollowDriver;

// A follow driver that records its listeners and toggles.
class Driver : public System::QZComponentBase, public IFollowDriver
{
public:
    Driver() : QZComponentBase("FollowModeDriver") {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<IFollowDriver>(this);
    }
    bool IsFollowing() override { return false; }
    bool IsAutoScaling() override { return false; }
    bool IsFollowingDirection() override { return false; }
    FollowMode GetFollowMode() override { return FollowModeNone; }
    FollowMode GetNextFollowMode() override { return FollowModeLocation; }
    void ToggleFollowMode() override { ++toggles; }
    void SetFollowMode(FollowMode) override {}
    void StopFollowingDirection() override {}
    void AddListener(Location::IFollowDriverListener* listener) override { listeners.insert(listener); }
    void RemoveListener(Location::IFollowDriverListener* listener) override { listeners.erase(listener); }

    std::set<Location::IFollowDriverListener*> listeners;
    int toggles = 0;
};

TEST(WhereIButton, StateNamesOfTheFollowModes)
{
    const std::pair<int, const char*> cases[] = {{0, "no_follow"},         {1, "no_follow"},
                                                 {2, "follow_no_rotate"},  {3, "follow_and_rotate"},
                                                 {4, "follow_and_rotate"}, {5, "no_follow"},
                                                 {-1, "no_follow"}};
    for (const auto& c : cases)
        EXPECT_EQ(Cartography::WhereIButton::StateName(c.first), QString::fromLatin1(c.second)) << c.first;
}

TEST(WhereIButton, FollowsTheDriverAndAsksItOnClick)
{
    auto* driver = new Driver;
    auto holder = System::MakeComponentHolder(driver);
    {
        Cartography::WhereIButton button;
        EXPECT_EQ(button.State(), "no_follow");
        ASSERT_EQ(driver->listeners.count(&button), 1u);
        button.OnFollowModeChanged(IFollowDriver::FollowModeLocationAndDirectionNoScaling);
        EXPECT_EQ(button.State(), "follow_and_rotate");
        button.Click();
        EXPECT_EQ(driver->toggles, 1);
        EXPECT_EQ(button.State(), "follow_and_rotate"); // the driver reports the next mode
    }
    EXPECT_TRUE(driver->listeners.empty());
}

TEST(WhereIButton, WithoutADriverClicksDoNothing)
{
    Cartography::WhereIButton button;
    button.Click();
    EXPECT_EQ(button.State(), "no_follow");
}

} // namespace WhereIButtonTest
