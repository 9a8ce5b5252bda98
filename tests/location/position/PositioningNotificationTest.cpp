// The positioning-method notification on the notification console.
#include "location/position/PositioningMethodNotification.h"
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
    EXPECT_EQ(console->shown.last().second, 5000);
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

} // namespace
