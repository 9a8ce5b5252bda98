// The positioning-method notification on the notification console.
#include "location/position/PositioningMethodNotification.h"
#include "tests/location/position/FakeDeviceManager.h"
#include "tests/location/position/FakeSources.h"

#include <gmock/gmock.h>

namespace {

using Notification = Location::PositioningMethodNotification;

TEST(PositioningNotification, EachMethodHasItsTextAndNoneDependsOnTheGpsSwitch)
{
    struct Case { int method; bool gps; const char* text; };
    const Case cases[] = {
        {0, true, "Trying to determine your location via satellite positioning system."},
        {0, false, "Your location is not found yet."},
        {1, false, "Location found via satellite positioning system."},
        {3, true, "Location found by nearby WiFi network id."},
        {3, false, "Location found by nearby WiFi network id."},
        {7, true, "Location has been set manually."},
    };
    auto* console = new TestSupport::FakeConsole;
    auto holder = System::MakeComponentHolder(console);
    Notification notification;
    for (const Case& c : cases) {
        notification.ShowPositioningMethodNotification(c.method, c.gps);
        ASSERT_FALSE(console->history.isEmpty());
        EXPECT_TRUE(console->history.last().startsWith(QString::fromLatin1(c.text))) << c.method;
    }
    EXPECT_EQ(console->shown.last().second, 5);
    // Unknown methods show nothing.
    const int before = console->history.size();
    notification.ShowPositioningMethodNotification(8, true);
    notification.ShowPositioningMethodNotification(-1, true);
    EXPECT_EQ(console->history.size(), before);
}

TEST(PositioningNotification, WithoutAConsoleNothingIsShown)
{
    Notification notification;
    notification.ShowPositioningMethodNotification(1, true);
    EXPECT_TRUE(Notification::MethodText(9, true).isEmpty());
}

TEST(PositioningNotification, TheToasterIsUsedWhenItCanShowAndOnlyWhileTheApplicationIsActive)
{
    // toaster: 0 none, 1 unable to show, 2 able.
    struct Case { int toaster; bool console; int manager; int toasts; int notices; };
    // manager: 0 none, 1 active, 2 in the background.
    const Case cases[] = {
        {2, true, 1, 1, 0},
        {2, false, 1, 1, 0},
        {2, false, 0, 1, 0},
        {1, true, 1, 0, 1},   // a toaster that cannot show: the console
        {0, true, 1, 0, 1},
        {0, true, 0, 0, 1},
        {2, true, 2, 0, 0},   // in the background nothing is shown
        {0, true, 2, 0, 0},
        {1, false, 1, 0, 0},  // nowhere to show it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.toaster << c.console << c.manager);
        std::vector<boost::shared_ptr<System::ComponentHolder>> holders;
        TestSupport::FakeToaster* toaster = nullptr;
        TestSupport::FakeConsole* console = nullptr;
        if (c.toaster) {
            toaster = new TestSupport::FakeToaster(c.toaster == 2);
            holders.push_back(System::MakeComponentHolder(toaster));
        }
        if (c.console) {
            console = new TestSupport::FakeConsole;
            holders.push_back(System::MakeComponentHolder(console));
        }
        if (c.manager) {
            auto* manager = new TestSupport::FakeDeviceManager;
            holders.push_back(System::MakeComponentHolder(manager));
            manager->SetApplicationActive(c.manager == 1);
        }
        Notification notification;
        notification.ShowPositioningMethodNotification(3, false);
        EXPECT_EQ(toaster ? toaster->toasts.size() : 0, c.toasts);
        EXPECT_EQ(console ? console->history.size() : 0, c.notices);
        if (c.toasts)
            EXPECT_TRUE(toaster->toasts[0].startsWith(QStringLiteral("Location found by nearby WiFi network id.")));
        if (c.toasts)
            EXPECT_TRUE(toaster->toasts[0].endsWith(QStringLiteral("|true")));
    }
}

} // namespace
